/*
 * Makes concurrent requests for the same gym and query share one read. For each key, at most one
 * read waits to start and one runs, and later arrivals join the waiting one.
 */
#include "SharedReads.h"

SharedReads::Answer SharedReads::run(const QString& gymId, const QByteArray& query, const std::function<Answer()>& read)
{
    const Key key{gymId, query};
    std::unique_lock lock(m_mutex);
    // A queued read has not started yet, so its answer was read after this request arrived. Wait
    // until it is done, then share its answer or its failure.
    if (const std::shared_ptr<Read> joined = m_waiting.value(key)) {
        m_changed.wait(lock, [&] { return joined->done; });
        if (joined->failure)
            std::rethrow_exception(joined->failure);
        return joined->answer;
    }
    const auto mine = std::make_shared<Read>();
    m_waiting.insert(key, mine);
    m_changed.wait(lock, [&] { return !m_running.contains(key); });
    m_waiting.remove(key);
    m_running.insert(key, mine);
    lock.unlock();

    try {
        mine->answer = read();
    } catch (...) {
        mine->failure = std::current_exception();
    }

    // done is set under the lock. notify_all then wakes both the joiners and the next queued read,
    // which waits for this key to leave m_running.
    lock.lock();
    mine->done = true;
    m_running.remove(key);
    lock.unlock();
    m_changed.notify_all();
    if (mine->failure)
        std::rethrow_exception(mine->failure);
    return mine->answer;
}
