#pragma once

#include "AnswerBytes.h"
#include "GymQuery.h"
#include "GymVersion.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// List answers kept per gym and per query, each with the data versions of the tables
// it was read from (GymVersion). An answer is handed out only for the gym it was made
// for, and only while those versions are the current ones; the least recently used
// answers go first once the byte budget is spent: the budget counts the memory the kept answers
// hold, their compressed copies included (AnswerBytes::heldBytes). Thread-safe.
//
// A list of one table's rows in id order may be kept with that table's name and the highest
// id it holds: when only rows were added to the table since (GymVersion::changedName), the
// kept answer is not thrown away but handed out by extendable() to be brought up to date.
class AnswerCache
{
public:
    using Answer = std::shared_ptr<const AnswerBytes>;

    explicit AnswerCache(qsizetype budgetBytes = 256 * 1024 * 1024);

    // The answer kept for this gym and query if it is still valid under `current`, else nullptr.
    Answer find(const QString& gymId, const QByteArray& query, const GymVersion::Versions& current);
    // A list answer kept for this gym and query that lacks only the rows added to its table since.
    struct Extension
    {
        Answer answer;
        qint64 lastId; // read the rows after this id
    };
    std::optional<Extension> extendable(const QString& gymId, const QByteArray& query,
                                        const GymVersion::Versions& current);
    // listTable and lastId: the answer is a list of that table's rows in id order, up to lastId.
    void store(const QString& gymId, const QByteArray& query, GymVersion::Dependencies dependencies, Answer answer,
               const QString& listTable = {}, qint64 lastId = 0);

    qsizetype bytes() const;
    int size() const;

private:
    using Key = GymQuery;
    using Lru = std::list<Key>;
    struct Entry
    {
        Answer answer;
        GymVersion::Dependencies dependencies;
        QString listTable;
        qint64 lastId;
        qsizetype cost;
        Lru::iterator used;
    };

    // Answers pushed out of the cache, to be freed once the lock is let go.
    struct PushedOut
    {
        std::vector<Answer> answers;
        size_t freed = 0;
    };

    static qsizetype costOf(const QByteArray& query, const AnswerBytes& answer);
    // Drops the least recently used answers while the bytes held are over the budget.
    PushedOut keepWithinBudget();
    void freeAfter(std::unique_lock<std::mutex>& lock, PushedOut pushedOut);
    // Whether the entry lacks only rows added to its list table since it was kept.
    static bool onlyRowsAdded(const Entry& entry, const GymVersion::Versions& current);
    void remove(QHash<Key, Entry>::iterator entry);

    const qsizetype m_budget;
    mutable std::mutex m_mutex;
    QHash<Key, Entry> m_entries;
    Lru m_lru; // front: most recently used
    qsizetype m_bytes = 0;
};
