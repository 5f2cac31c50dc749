#pragma once

#include "AnswerBytes.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <list>
#include <memory>
#include <mutex>

// List answers kept per gym and per query, valid for one data version of the gym
// (GymVersion). A gym's answers are only ever found under that gym's id, and a
// newer version of a gym drops every answer kept for an older one. The least
// recently used answers go first once the byte budget is spent. Thread-safe.
class AnswerCache
{
public:
    using Answer = std::shared_ptr<const AnswerBytes>;

    explicit AnswerCache(qsizetype budgetBytes = 256 * 1024 * 1024);

    // The answer kept for this gym, version and query, or nullptr.
    Answer find(const QString &gymId, qint64 version, const QByteArray &query);
    // Keeps the answer; ignored when the gym is known at a newer version already
    // (the answer was read before a write this process has seen since).
    void store(const QString &gymId, qint64 version, const QByteArray &query, Answer answer);

    qsizetype bytes() const;
    int size() const;

private:
    using Lru = std::list<std::pair<QString, QByteArray>>;
    struct Entry
    {
        Answer answer;
        qsizetype cost;
        Lru::iterator used;
    };
    struct Gym
    {
        qint64 version = 0;
        QHash<QByteArray, Entry> entries;
    };

    static qsizetype costOf(const QByteArray &query, const AnswerBytes &answer);
    void dropEntries(Gym &gym);
    void evict();

    const qsizetype m_budget;
    mutable std::mutex m_mutex;
    QHash<QString, Gym> m_gyms;
    Lru m_lru; // front: most recently used
    qsizetype m_bytes = 0;
};
