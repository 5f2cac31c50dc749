/*
 * Runs one background thread that wakes every period to hand free memory back, until the
 * destructor stops it.
 */
#include "MemoryReturnTimer.h"

#include "FreedMemory.h"

MemoryReturnTimer::MemoryReturnTimer(std::chrono::milliseconds period)
{
    m_thread = std::thread([this, period] {
        std::unique_lock lock(m_mutex);
        // Waiting with the predicate returns true only once m_stopping is set, which ends the
        // loop. A timeout returns false and triggers one return of memory.
        while (!m_stop.wait_for(lock, period, [this] { return m_stopping; }))
            FreedMemory::returnNow();
    });
}

MemoryReturnTimer::~MemoryReturnTimer()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so the thread cannot miss the notify between its check and its wait.
        m_stopping = true;
    }
    m_stop.notify_all();
    m_thread.join();
}
