#include "SignInGuard.h"

#include "ApiError.h"

#include <algorithm>
#include <thread>
#include <vector>

SignInGuard::SignInGuard() : SignInGuard(Policy{}) {}

SignInGuard::SignInGuard(Policy policy) : m_policy(policy) {}

SignInGuard::Turn::~Turn()
{
    if (!m_guard)
        return;
    std::lock_guard lock(m_guard->m_mutex);
    --m_guard->m_waiting;
}

SignInGuard::Turn SignInGuard::wait(const QString &address, const QString &gymId)
{
    Ms delay{0};
    {
        std::lock_guard lock(m_mutex);
        if (m_waiting >= m_policy.maxWaiting)
            throw ApiError(503, QStringLiteral("Too many sign-ins at once, try again shortly"));
        ++m_waiting;
    }
    Turn turn(this);
    delay = delayFor(address, gymId);
    if (delay.count() > 0)
        std::this_thread::sleep_for(delay);
    return turn;
}

SignInGuard::Ms SignInGuard::delayOf(QHash<QString, Failures> &table, const QString &key, int free,
                                     Clock::time_point now)
{
    const auto found = table.constFind(key);
    if (found == table.constEnd() || now - found->last > m_policy.forgetAfter)
        return Ms{0};
    const int beyond = found->count - free;
    if (beyond <= 0)
        return Ms{0};
    Ms delay = m_policy.firstDelay;
    for (int i = 1; i < beyond && delay < m_policy.maxDelay; ++i)
        delay *= 2;
    return std::min(delay, m_policy.maxDelay);
}

SignInGuard::Ms SignInGuard::delayFor(const QString &address, const QString &gymId, Clock::time_point now)
{
    std::lock_guard lock(m_mutex);
    return std::max(delayOf(m_byAddress, address, m_policy.freeAddressFailures, now),
                    delayOf(m_byGym, gymId, m_policy.freeGymFailures, now));
}

void SignInGuard::failed(const QString &address, const QString &gymId, Clock::time_point now)
{
    std::lock_guard lock(m_mutex);
    for (auto [table, key] : {std::pair{&m_byAddress, &address}, std::pair{&m_byGym, &gymId}}) {
        // Guessers with ever new addresses or gym ids must not grow the tables without end.
        if (table->size() > 10000)
            forgetOld(*table, now);
        Failures &f = (*table)[*key];
        if (now - f.last > m_policy.forgetAfter)
            f.count = 0;
        ++f.count;
        f.last = now;
    }
}

void SignInGuard::succeeded(const QString &address)
{
    std::lock_guard lock(m_mutex);
    m_byAddress.remove(address);
}

void SignInGuard::forgetOld(QHash<QString, Failures> &table, Clock::time_point now)
{
    for (auto it = table.begin(); it != table.end();)
        it = now - it->last > m_policy.forgetAfter ? table.erase(it) : std::next(it);
    // Still full: under a wide attack keep the newest half only.
    if (table.size() > 10000) {
        std::vector<Clock::time_point> times;
        for (const Failures &f : std::as_const(table))
            times.push_back(f.last);
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        const auto median = times[times.size() / 2];
        for (auto it = table.begin(); it != table.end();)
            it = it->last < median ? table.erase(it) : std::next(it);
    }
}
