#pragma once

#include "AnswerCache.h"
#include "GymQuery.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

// Requests that need the same answer read whole at the same time share one read instead of
// each reading (and compressing) the same long list at once. A request joins the read that has
// not begun yet, so what it gets was read after it arrived; otherwise it starts the next one,
// which begins once the read under way has ended. Thread-safe.
class SharedReads
{
public:
    using Answer = AnswerCache::Answer;

    // The answer of `read`, run by this request or by one that came at the same time for the
    // same gym and query. A failure of the shared read is thrown to every request that shared it.
    Answer run(const QString& gymId, const QByteArray& query, const std::function<Answer()>& read);

private:
    using Key = GymQuery;

    struct Read
    {
        bool done = false;
        Answer answer;
        std::exception_ptr failure;
    };

    std::mutex m_mutex;
    std::condition_variable m_changed;
    QHash<Key, std::shared_ptr<Read>> m_waiting; // not begun: others may still join
    QHash<Key, std::shared_ptr<Read>> m_running;
};
