#pragma once

#include <QHash>
#include <QString>

#include <chrono>
#include <utility>
#include <mutex>

// Slows down password guessing without locking anyone out. Failed sign-ins are
// counted per client address and per gym; beyond a few free failures each
// further attempt waits before its password is even checked, doubling up to a
// few seconds. A success clears its address; counts are forgotten a quarter of
// an hour after their last failure. The right password always gets in, after
// the wait. Only a few sign-ins may wait at once: a flood is refused with 503
// instead of tying up the service's workers.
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
        int maxWaiting = 8;
    };

    // A place among the sign-ins being handled; released when it goes out of scope.
    class Turn
    {
    public:
        explicit Turn(SignInGuard *guard) : m_guard(guard) {}
        Turn(Turn &&other) noexcept : m_guard(std::exchange(other.m_guard, nullptr)) {}
        Turn(const Turn &) = delete;
        Turn &operator=(const Turn &) = delete;
        Turn &operator=(Turn &&) = delete;
        ~Turn();

    private:
        SignInGuard *m_guard;
    };

    SignInGuard();
    explicit SignInGuard(Policy policy);

    // Waits as long as the address's and the gym's failures ask for. Throws ApiError 503
    // when too many sign-ins are already waiting.
    Turn wait(const QString &address, const QString &gymId);
    void failed(const QString &address, const QString &gymId, Clock::time_point now = Clock::now());
    void succeeded(const QString &address);

    // The wait a sign-in from this address on this gym gets now.
    Ms delayFor(const QString &address, const QString &gymId, Clock::time_point now = Clock::now());

private:
    struct Failures
    {
        int count = 0;
        Clock::time_point last;
    };
    Ms delayOf(QHash<QString, Failures> &table, const QString &key, int free, Clock::time_point now);
    void forgetOld(QHash<QString, Failures> &table, Clock::time_point now);

    const Policy m_policy;
    std::mutex m_mutex;
    QHash<QString, Failures> m_byAddress;
    QHash<QString, Failures> m_byGym;
    int m_waiting = 0;
};
