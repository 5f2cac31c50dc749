#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// While it lives, hands the allocator's free memory back to the system every period. The service
// keeps freed memory for its next answers (see main) and returns it after large frees
// (FreedMemory); what a burst of requests leaves free in between would otherwise stay resident
// after the load is gone.
class MemoryReturnTimer
{
public:
    explicit MemoryReturnTimer(std::chrono::milliseconds period);
    ~MemoryReturnTimer();
    MemoryReturnTimer(const MemoryReturnTimer&) = delete;
    MemoryReturnTimer& operator=(const MemoryReturnTimer&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopping = false;
    std::thread m_thread;
};
