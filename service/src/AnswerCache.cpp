#include "AnswerCache.h"

AnswerCache::AnswerCache(qsizetype budgetBytes) : m_budget(budgetBytes) {}

qsizetype AnswerCache::costOf(const QByteArray &query, const AnswerBytes &answer)
{
    // The gzip copy, made on demand, is counted ahead at a quarter of the plain bytes.
    return query.size() + answer.json().size() + answer.json().size() / 4 + 256;
}

AnswerCache::Answer AnswerCache::find(const QString &gymId, qint64 version, const QByteArray &query)
{
    std::lock_guard lock(m_mutex);
    const auto gym = m_gyms.find(gymId);
    if (gym == m_gyms.end())
        return nullptr;
    if (gym->version != version) {
        if (version > gym->version) {
            dropEntries(*gym);
            gym->version = version;
        }
        return nullptr;
    }
    const auto entry = gym->entries.find(query);
    if (entry == gym->entries.end())
        return nullptr;
    m_lru.splice(m_lru.begin(), m_lru, entry->used);
    return entry->answer;
}

void AnswerCache::store(const QString &gymId, qint64 version, const QByteArray &query, Answer answer)
{
    if (!answer)
        return;
    const qsizetype cost = costOf(query, *answer);
    if (cost > m_budget)
        return;
    std::lock_guard lock(m_mutex);
    Gym &gym = m_gyms[gymId];
    if (gym.version > version)
        return;
    if (gym.version < version) {
        dropEntries(gym);
        gym.version = version;
    }
    const auto old = gym.entries.find(query);
    if (old != gym.entries.end()) {
        m_bytes -= old->cost;
        m_lru.erase(old->used);
        gym.entries.erase(old);
    }
    m_lru.emplace_front(gymId, query);
    gym.entries.insert(query, Entry{std::move(answer), cost, m_lru.begin()});
    m_bytes += cost;
    evict();
}

void AnswerCache::dropEntries(Gym &gym)
{
    for (const Entry &entry : std::as_const(gym.entries)) {
        m_bytes -= entry.cost;
        m_lru.erase(entry.used);
    }
    gym.entries.clear();
}

void AnswerCache::evict()
{
    while (m_bytes > m_budget && !m_lru.empty()) {
        const auto &[gymId, query] = m_lru.back();
        Gym &gym = m_gyms[gymId];
        const auto entry = gym.entries.find(query);
        m_bytes -= entry->cost;
        gym.entries.erase(entry);
        m_lru.pop_back();
    }
}

qsizetype AnswerCache::bytes() const
{
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

int AnswerCache::size() const
{
    std::lock_guard lock(m_mutex);
    return int(m_lru.size());
}
