#pragma once

#include <QHash>
#include <QString>

#include <chrono>
#include <mutex>
#include <vector>

// Slows down password guessing without locking anyone out. Failed sign-ins are
// counted per client address and per gym; beyond a few free failures the answer
// to each further attempt is held back before it goes out (AnswerHold), doubling
// up to a few seconds. The attempt is decided at once and the wait holds no worker
// and no slot shared with other gyms: only answers that are being held count, per
// address and per gym, and an attempt beyond those few is refused at once (429),
// so the refusals fall on the address and the gym being guessed, never on a gym
// nobody guesses. A success clears its address; counts are forgotten a quarter of
// an hour after their last failure. The right password gets in once its wait is over.
class SignInGuard
{
public:
    using Clock = std::chrono::steady_clock;
    using Ms = std::chrono::milliseconds;

    struct Policy
    {
        int freeAddressFailures = 5;
        int freeGymFailures = 20;
        Ms firstDelay{250};
        Ms maxDelay{4000};
        std::chrono::minutes forgetAfter{15};
        // Answers held back at once for one address, and for one gym.
        int maxHeldPerAddress = 1;
        int maxHeldPerGym = 2;
    };

    SignInGuard();
    explicit SignInGuard(Policy policy);

    // Lets a sign-in from this address on this gym be decided, its answer held back as long as
    // the failures ask for (AnswerHold). Throws ApiError 429 when this address or this gym already
    // has as many answers held back as it may.
    void admit(const QString& address, const QString& gymId, Clock::time_point now = Clock::now());
    void failed(const QString& address, const QString& gymId, Clock::time_point now = Clock::now());
    void succeeded(const QString& address);

    // The wait a sign-in from this address on this gym gets now.
    Ms delayFor(const QString& address, const QString& gymId, Clock::time_point now = Clock::now());

private:
    struct Failures
    {
        int count = 0;
        Clock::time_point last;
        // When the answers held back for this address or gym go out.
        std::vector<Clock::time_point> held;
    };
    Ms delayOf(const QHash<QString, Failures>& table, const QString& key, int free, Clock::time_point now) const;
    static int heldAt(QHash<QString, Failures>& table, const QString& key, Clock::time_point now);
    void forgetOld(QHash<QString, Failures>& table, Clock::time_point now);

    const Policy m_policy;
    std::mutex m_mutex;
    QHash<QString, Failures> m_byAddress;
    QHash<QString, Failures> m_byGym;
};
