#pragma once

#include "GymQuery.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

// Requests that need the same read at the same time share one instead of each running it:
// the same long list read whole, or a gym's data versions. A request joins the read that has
// not begun yet, so what it gets was read after it arrived; otherwise it starts the next one,
// which begins once the read under way has ended. Thread-safe.
template <typename Result>
class SharedReads
{
public:
    // The result of `read`, run by this request or by one that came at the same time for the
    // same gym and query. A failure of the shared read is thrown to every request that shared it.
    Result run(const QString &gymId, const QByteArray &query, const std::function<Result()> &read)
    {
        const GymQuery key{gymId, query};
        std::unique_lock lock(m_mutex);
        if (const std::shared_ptr<Read> joined = m_waiting.value(key)) {
            m_changed.wait(lock, [&] { return joined->done; });
            if (joined->failure)
                std::rethrow_exception(joined->failure);
            return joined->result;
        }
        const auto mine = std::make_shared<Read>();
        m_waiting.insert(key, mine);
        m_changed.wait(lock, [&] { return !m_running.contains(key); });
        m_waiting.remove(key);
        m_running.insert(key, mine);
        lock.unlock();

        try {
            mine->result = read();
        } catch (...) {
            mine->failure = std::current_exception();
        }

        lock.lock();
        mine->done = true;
        m_running.remove(key);
        lock.unlock();
        m_changed.notify_all();
        if (mine->failure)
            std::rethrow_exception(mine->failure);
        return mine->result;
    }

private:
    struct Read
    {
        bool done = false;
        Result result{};
        std::exception_ptr failure;
    };

    std::mutex m_mutex;
    std::condition_variable m_changed;
    QHash<GymQuery, std::shared_ptr<Read>> m_waiting; // not begun: others may still join
    QHash<GymQuery, std::shared_ptr<Read>> m_running;
};
