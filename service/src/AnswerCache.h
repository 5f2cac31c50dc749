#pragma once

#include "AnswerBytes.h"
#include "GymVersion.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <list>
#include <memory>
#include <mutex>

// List answers kept per gym and per query, each with the data versions of the tables
// it was read from (GymVersion). An answer is handed out only for the gym it was made
// for, and only while those versions are the current ones; the least recently used
// answers go first once the byte budget is spent. Thread-safe.
class AnswerCache
{
public:
    using Answer = std::shared_ptr<const AnswerBytes>;

    explicit AnswerCache(qsizetype budgetBytes = 256 * 1024 * 1024);

    // The answer kept for this gym and query if it is still valid under `current`, else nullptr.
    Answer find(const QString &gymId, const QByteArray &query, const GymVersion::Versions &current);
    void store(const QString &gymId, const QByteArray &query, GymVersion::Dependencies dependencies, Answer answer);

    qsizetype bytes() const;
    int size() const;

private:
    struct Key
    {
        QString gymId;
        QByteArray query;
        bool operator==(const Key &other) const { return gymId == other.gymId && query == other.query; }
    };
    friend size_t qHash(const Key &key, size_t seed) { return qHashMulti(seed, key.gymId, key.query); }

    using Lru = std::list<Key>;
    struct Entry
    {
        Answer answer;
        GymVersion::Dependencies dependencies;
        qsizetype cost;
        Lru::iterator used;
    };

    static qsizetype costOf(const QByteArray &query, const AnswerBytes &answer);
    void remove(QHash<Key, Entry>::iterator entry);

    const qsizetype m_budget;
    mutable std::mutex m_mutex;
    QHash<Key, Entry> m_entries;
    Lru m_lru; // front: most recently used
    qsizetype m_bytes = 0;
};
