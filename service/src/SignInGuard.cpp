/*
 * Keeps failure records per address and per gym in two tables under one mutex. admit takes the
 * larger of the two delays. If either key already has as many held answers as it may, admit
 * refuses with 429. Otherwise it records the release time under both keys and holds the answer
 * through AnswerHold. failed and succeeded move the counts, and forgetOld keeps the tables
 * bounded.
 */
#include "SignInGuard.h"

#include "AnswerHold.h"
#include "ApiError.h"

#include <algorithm>
#include <vector>

SignInGuard::SignInGuard()
    : SignInGuard(Policy{})
{}

SignInGuard::SignInGuard(Policy policy)
    : m_policy(policy)
{}

void SignInGuard::admit(const QString& address, const QString& gymId, Clock::time_point now)
{
    std::lock_guard lock(m_mutex);
    // The stricter key decides. With the default policy, an address past 5 failures or a gym past
    // 20 failures gets a wait.
    const Ms delay = std::max(delayOf(m_byAddress, address, m_policy.freeAddressFailures, now),
                              delayOf(m_byGym, gymId, m_policy.freeGymFailures, now));
    if (delay.count() == 0)
        return;
    // heldAt first prunes release times already past, so only answers still held count against the
    // default limits of 1 per address and 2 per gym.
    if (heldAt(m_byAddress, address, now) >= m_policy.maxHeldPerAddress
        || heldAt(m_byGym, gymId, now) >= m_policy.maxHeldPerGym)
        throw ApiError(429, QStringLiteral("Too many sign-in attempts, try again in a few seconds"));
    // The same release time goes into both tables, so each limit counts this answer until it goes
    // out.
    const auto release = now + delay;
    m_byAddress[address].held.push_back(release);
    m_byGym[gymId].held.push_back(release);
    AnswerHold::until(release);
}

int SignInGuard::heldAt(QHash<QString, Failures>& table, const QString& key, Clock::time_point now)
{
    const auto found = table.find(key);
    if (found == table.end())
        return 0;
    auto& held = found->held;
    held.erase(std::remove_if(held.begin(), held.end(), [now](Clock::time_point t) { return t <= now; }), held.end());
    return int(held.size());
}

SignInGuard::Ms SignInGuard::delayOf(const QHash<QString, Failures>& table, const QString& key, int free,
                                     Clock::time_point now) const
{
    const auto found = table.constFind(key);
    // A record idle longer than forgetAfter (15 minutes by default) gives no delay, even before
    // failed() resets its count.
    if (found == table.constEnd() || now - found->last > m_policy.forgetAfter)
        return Ms{0};
    // Example with the default policy: 7 address failures give beyond = 2, so the 250 ms first
    // delay doubles once to 500 ms. At 10 failures, beyond = 5 and the delay reaches the 4000 ms
    // cap. The loop stops at the cap, so a large count cannot overflow it.
    const int beyond = found->count - free;
    if (beyond <= 0)
        return Ms{0};
    Ms delay = m_policy.firstDelay;
    for (int i = 1; i < beyond && delay < m_policy.maxDelay; ++i)
        delay *= 2;
    return std::min(delay, m_policy.maxDelay);
}

SignInGuard::Ms SignInGuard::delayFor(const QString& address, const QString& gymId, Clock::time_point now)
{
    std::lock_guard lock(m_mutex);
    return std::max(delayOf(m_byAddress, address, m_policy.freeAddressFailures, now),
                    delayOf(m_byGym, gymId, m_policy.freeGymFailures, now));
}

void SignInGuard::failed(const QString& address, const QString& gymId, Clock::time_point now)
{
    std::lock_guard lock(m_mutex);
    for (auto [table, key] : {std::pair{&m_byAddress, &address}, std::pair{&m_byGym, &gymId}}) {
        // Guessers with ever new addresses or gym ids must not grow the tables without end.
        if (table->size() > 10000)
            forgetOld(*table, now);
        Failures& f = (*table)[*key];
        // A count whose last failure is older than forgetAfter starts over, so old failures do not
        // add to new ones.
        if (now - f.last > m_policy.forgetAfter)
            f.count = 0;
        ++f.count;
        f.last = now;
    }
}

void SignInGuard::succeeded(const QString& address)
{
    std::lock_guard lock(m_mutex);
    // Answers of this address still held back stay counted until they are out.
    const auto found = m_byAddress.find(address);
    if (found == m_byAddress.end())
        return;
    // The record is kept while it still has held answers, so heldAt keeps counting them against
    // the address's limit.
    found->count = 0;
    if (found->held.empty())
        m_byAddress.erase(found);
}

void SignInGuard::forgetOld(QHash<QString, Failures>& table, Clock::time_point now)
{
    // First drops every record that has been idle past forgetAfter.
    for (auto it = table.begin(); it != table.end();)
        it = now - it->last > m_policy.forgetAfter ? table.erase(it) : std::next(it);
    // Still full: under a wide attack keep the newest half only.
    if (table.size() > 10000) {
        std::vector<Clock::time_point> times;
        for (const Failures& f : std::as_const(table))
            times.push_back(f.last);
        // nth_element finds the median last-failure time without a full sort, and records older
        // than it are dropped. Records equal to the median stay, so ties can leave more than half.
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        const auto median = times[times.size() / 2];
        for (auto it = table.begin(); it != table.end();)
            it = it->last < median ? table.erase(it) : std::next(it);
    }
}
