#pragma once

#include "SocketEnds.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

// The waiting room of client connections between requests. One thread watches
// them all (epoll) and reads each request head as it arrives; only a connection
// whose head is complete is handed to a worker. An idle or slow client therefore
// holds a file descriptor here, never a worker. Limits: a connection may stay idle
// (no byte of its next request) for idleLimit, its request head must be complete
// within headLimit of its first byte and may be at most maxHeadBytes long, and at
// most capacity connections wait (a new one pushes out the longest-idle one).
class IdleConnections
{
public:
    using Clock = std::chrono::steady_clock;

    struct Connection
    {
        int fd = -1;
        // Bytes read from the client and not yet served: the next request head, perhaps more.
        std::string pending;
        // Requests served on this connection so far.
        int served = 0;
        SocketEnds ends;
    };
    struct Limits
    {
        std::chrono::milliseconds idleLimit{5000};
        std::chrono::milliseconds headLimit{10000};
        size_t maxHeadBytes = 64 * 1024;
        size_t capacity = 4096;
    };
    // Called (on the room's thread, or on the caller's of add()) with a connection whose head is complete.
    using Ready = std::function<void(Connection)>;

    IdleConnections(Limits limits, Ready ready);
    ~IdleConnections();
    IdleConnections(const IdleConnections &) = delete;
    IdleConnections &operator=(const IdleConnections &) = delete;

    // Takes the connection over: it waits here for its next request head (or is closed).
    void add(Connection connection);
    // Closes every waiting connection and every one added later.
    void stop();
    // Sends a short JSON refusal ("Connection: close") and ends the sending side; the caller closes the socket.
    static void refuse(int fd, int status, const char *message);
    static void close(int fd);
    // Whether the bytes hold a whole request head.
    static bool headComplete(std::string_view bytes);

private:
    struct Entry
    {
        Connection connection;
        Clock::time_point deadline;
        bool started = false;
    };

    void run();
    // Reads what arrived; true when the entry is finished with (handed on or closed).
    bool readInto(Entry &entry, bool &ready);
    void expire(Clock::time_point now);
    void pushOutOldest();

    const Limits m_limits;
    const Ready m_ready;
    int m_epoll = -1;
    int m_wake = -1;
    std::mutex m_mutex;
    std::unordered_map<int, Entry> m_entries;
    bool m_stopped = false;
    std::thread m_thread;
};
