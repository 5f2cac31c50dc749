/*
 * Keeps answers per gym and query, within a byte budget, and evicts the least recently used first.
 * Each entry records the versions it depends on. find() returns an entry only while those versions
 * still match, and drops a stale entry unless the only change is rows added to its list table.
 * extendable() then returns that answer and its last id so it can be extended. Costs are measured
 * again on each hit, because the gzip copy is made later. Evicted answers are released after the
 * mutex is unlocked, and the freed size is reported to FreedMemory.
 */
#include "AnswerCache.h"

#include "FreedMemory.h"

#include <iterator>
#include <vector>

AnswerCache::AnswerCache(qsizetype budgetBytes)
    : m_budget(budgetBytes)
{}

// For example, a 40-byte query and an answer holding 10,000 bytes cost 10,296.
qsizetype AnswerCache::costOf(const QByteArray& query, const AnswerBytes& answer)
{
    return query.size() + answer.heldBytes() + 256;
}

AnswerCache::Answer AnswerCache::find(const QString& gymId, const QByteArray& query,
                                      const GymVersion::Versions& current)
{
    std::unique_lock lock(m_mutex);
    const auto entry = m_entries.find(Key{gymId, query});
    if (entry == m_entries.end())
        return nullptr;
    if (!GymVersion::stillValid(entry->dependencies, current)) {
        // A stale entry where only rows were added is kept for extendable(), but find() still
        // reports a miss.
        if (!onlyRowsAdded(*entry, current)) {
            PushedOut stale;
            stale.freed = size_t(entry->cost);
            stale.answers.push_back(std::move(entry->answer));
            remove(entry);
            freeAfter(lock, std::move(stale));
        }
        return nullptr;
    }
    m_lru.splice(m_lru.begin(), m_lru, entry->used);
    Answer found = entry->answer;
    // The gzip copy is made after an answer is kept, when it is first sent: counted as it is now.
    const qsizetype cost = costOf(query, *found);
    // If the entry has grown, other entries may be evicted. found holds its own reference, so the
    // caller gets the answer even if this entry itself is pushed out.
    if (cost != entry->cost) {
        m_bytes += cost - entry->cost;
        entry->cost = cost;
        freeAfter(lock, keepWithinBudget());
    }
    return found;
}

std::optional<AnswerCache::Extension> AnswerCache::extendable(const QString& gymId, const QByteArray& query,
                                                              const GymVersion::Versions& current)
{
    std::lock_guard lock(m_mutex);
    const auto entry = m_entries.find(Key{gymId, query});
    if (entry == m_entries.end() || !onlyRowsAdded(*entry, current))
        return std::nullopt;
    return Extension{entry->answer, entry->lastId};
}

// Every dependency other than the list table must equal the current version, with a missing one
// counting as 0. The table's "changed" number must also be among the dependencies, so the list
// table's own version may have moved while its "changed" number has not.
bool AnswerCache::onlyRowsAdded(const Entry& entry, const GymVersion::Versions& current)
{
    if (entry.listTable.isEmpty())
        return false;
    // The table's "changed" number must be among the dependencies, unchanged like every other.
    const QString changed = GymVersion::changedName(entry.listTable);
    bool changedKnown = false;
    for (const auto& [name, version] : entry.dependencies) {
        changedKnown = changedKnown || name == changed;
        if (name != entry.listTable && current.value(name, 0) != version)
            return false;
    }
    return changedKnown;
}

void AnswerCache::store(const QString& gymId, const QByteArray& query, GymVersion::Dependencies dependencies,
                        Answer answer, const QString& listTable, qint64 lastId)
{
    if (!answer)
        return;
    const qsizetype cost = costOf(query, *answer);
    // An answer costing more than the whole budget is never stored.
    if (cost > m_budget)
        return;
    std::unique_lock lock(m_mutex);
    Key key{gymId, query};
    PushedOut replaced;
    const auto old = m_entries.find(key);
    if (old != m_entries.end()) {
        replaced.freed = size_t(old->cost);
        replaced.answers.push_back(std::move(old->answer));
        remove(old);
    }
    m_lru.push_front(key);
    m_entries.insert(std::move(key),
                     Entry{std::move(answer), std::move(dependencies), listTable, lastId, cost, m_lru.begin()});
    m_bytes += cost;
    PushedOut pushedOut = keepWithinBudget();
    pushedOut.freed += replaced.freed;
    std::move(replaced.answers.begin(), replaced.answers.end(), std::back_inserter(pushedOut.answers));
    freeAfter(lock, std::move(pushedOut));
}

AnswerCache::PushedOut AnswerCache::keepWithinBudget()
{
    PushedOut pushedOut;
    // The new entry sits at the front and costs no more than the budget, so it is never evicted by
    // its own store.
    while (m_bytes > m_budget && !m_lru.empty()) {
        const auto oldest = m_entries.find(m_lru.back());
        pushedOut.freed += size_t(oldest->cost);
        pushedOut.answers.push_back(std::move(oldest->answer));
        remove(oldest);
    }
    return pushedOut;
}

void AnswerCache::freeAfter(std::unique_lock<std::mutex>& lock, PushedOut pushedOut)
{
    // Freed after the lock is let go (if nobody is sending them just then); the memory goes back
    // to the system now and then.
    lock.unlock();
    pushedOut.answers.clear();
    if (pushedOut.freed > 0)
        FreedMemory::note(pushedOut.freed);
}

void AnswerCache::remove(QHash<Key, Entry>::iterator entry)
{
    // The LRU node is erased through the iterator held by the entry, before the entry holding that
    // iterator is removed.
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
