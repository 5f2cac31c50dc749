#include "AnswerCache.h"

#include "FreedMemory.h"

#include <vector>

AnswerCache::AnswerCache(qsizetype budgetBytes) : m_budget(budgetBytes) {}

qsizetype AnswerCache::costOf(const QByteArray &query, const AnswerBytes &answer)
{
    // The gzip copy, made on demand, is counted ahead at a quarter of the plain bytes.
    return query.size() + answer.json().size() + answer.json().size() / 4 + 256;
}

AnswerCache::Answer AnswerCache::find(const QString &gymId, const QByteArray &query,
                                      const GymVersion::Versions &current)
{
    std::lock_guard lock(m_mutex);
    const auto entry = m_entries.find(Key{gymId, query});
    if (entry == m_entries.end())
        return nullptr;
    if (!GymVersion::stillValid(entry->dependencies, current)) {
        if (!onlyRowsAdded(*entry, current))
            remove(entry);
        return nullptr;
    }
    m_lru.splice(m_lru.begin(), m_lru, entry->used);
    return entry->answer;
}

std::optional<AnswerCache::Extension> AnswerCache::extendable(const QString &gymId, const QByteArray &query,
                                                              const GymVersion::Versions &current)
{
    std::lock_guard lock(m_mutex);
    const auto entry = m_entries.find(Key{gymId, query});
    if (entry == m_entries.end() || !onlyRowsAdded(*entry, current))
        return std::nullopt;
    return Extension{entry->answer, entry->lastId};
}

bool AnswerCache::onlyRowsAdded(const Entry &entry, const GymVersion::Versions &current)
{
    if (entry.listTable.isEmpty())
        return false;
    // The table's "changed" number must be among the dependencies, unchanged like every other.
    const QString changed = GymVersion::changedName(entry.listTable);
    bool changedKnown = false;
    for (const auto &[name, version] : entry.dependencies) {
        changedKnown = changedKnown || name == changed;
        if (name != entry.listTable && current.value(name, 0) != version)
            return false;
    }
    return changedKnown;
}

void AnswerCache::store(const QString &gymId, const QByteArray &query, GymVersion::Dependencies dependencies,
                        Answer answer, const QString &listTable, qint64 lastId)
{
    if (!answer)
        return;
    const qsizetype cost = costOf(query, *answer);
    if (cost > m_budget)
        return;
    // Answers pushed out are freed after the lock is let go (if nobody is sending them just then).
    std::vector<Answer> pushedOut;
    size_t freed = 0;
    {
        std::lock_guard lock(m_mutex);
        Key key{gymId, query};
        const auto old = m_entries.find(key);
        if (old != m_entries.end())
            remove(old);
        m_lru.push_front(key);
        m_entries.insert(std::move(key),
                         Entry{std::move(answer), std::move(dependencies), listTable, lastId, cost, m_lru.begin()});
        m_bytes += cost;
        while (m_bytes > m_budget && !m_lru.empty()) {
            const auto oldest = m_entries.find(m_lru.back());
            freed += size_t(oldest->cost);
            pushedOut.push_back(std::move(oldest->answer));
            remove(oldest);
        }
    }
    pushedOut.clear();
    if (freed > 0)
        FreedMemory::note(freed);
}

void AnswerCache::remove(QHash<Key, Entry>::iterator entry)
{
    m_bytes -= entry->cost;
    m_lru.erase(entry->used);
    m_entries.erase(entry);
}

qsizetype AnswerCache::bytes() const
{
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

int AnswerCache::size() const
{
    std::lock_guard lock(m_mutex);
    return int(m_entries.size());
}
