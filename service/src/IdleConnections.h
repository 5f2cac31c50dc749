#pragma once

#include "BufferBudget.h"
#include "RequestFraming.h"
#include "SocketEnds.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

// The waiting room of client connections between requests. One thread watches
// them all (epoll), reads each request as it arrives, head and body, and sends
// the answers that could not go out at once; only a connection whose whole request
// is here is handed to a worker. An idle or slow client (one that sends a head and
// then no body, or never reads its answer) therefore holds a file descriptor and a
// bounded share of memory here, never a worker. Limits: a connection may stay idle
// (no byte of its next request) for idleLimit, its request head must be complete
// within headLimit of its first byte and may be at most maxHeadBytes long, a body
// at most maxBodyBytes (413 at once when announced larger), and a body or an answer
// must move at least every progressLimit and be done within transferLimit. At most
// capacity connections wait (a new one pushes out the longest-idle one).
class IdleConnections
{
public:
    using Clock = std::chrono::steady_clock;

    struct Connection
    {
        int fd = -1;
        // Bytes read from the client and not yet served: the next request, perhaps more.
        std::string pending;
        // Requests served on this connection so far.
        int served = 0;
        SocketEnds ends;
        // Handed to a worker: where the request ends within pending.
        size_t requestEnd = 0;
        // Handed to the waiting room: answer bytes still to send (not before releaseAt), and
        // whether the connection closes once they are sent.
        std::string outbox;
        Clock::time_point releaseAt{};
        bool closeAfterSending = false;
        // The memory budget this connection's bytes take.
        BufferBudget::Share share;
    };
    struct Limits
    {
        std::chrono::milliseconds idleLimit{5000};
        std::chrono::milliseconds headLimit{10000};
        std::chrono::milliseconds progressLimit{10000};
        std::chrono::milliseconds transferLimit{60000};
        // How long what a refused client still sends is read and dropped.
        std::chrono::milliseconds drainLimit{10000};
        size_t maxHeadBytes = 64 * 1024;
        size_t maxBodyBytes = 8 * 1024 * 1024;
        size_t capacity = 4096;
    };
    // Called (on the room's thread, or on the caller's of add()) with a connection whose request is complete.
    using Ready = std::function<void(Connection)>;

    IdleConnections(Limits limits, BufferBudget& budget, Ready ready);
    ~IdleConnections();
    IdleConnections(const IdleConnections&) = delete;
    IdleConnections& operator=(const IdleConnections&) = delete;

    // Takes the connection over: it sends what is left of its answer, then waits here for its
    // next request (or is closed).
    void add(Connection connection);
    // Closes every waiting connection and every one added later.
    void stop();
    // Sends a short JSON refusal ("Connection: close") and ends the sending side; the caller closes the socket.
    static void refuse(int fd, int status, const char* message);
    static void close(int fd);
    // Whether the bytes hold a whole request head.
    static bool headComplete(std::string_view bytes);
    // Whether the connection's pending bytes hold a whole request that can be served now
    // (sets requestEnd); false when more must be read or the request is to be refused.
    bool requestComplete(Connection& connection) const;

private:
    // Draining: refused while the client may still be sending; what it sends is dropped.
    enum class Phase { Head, Body, Sending, Draining };
    struct Entry
    {
        Connection connection;
        Phase phase = Phase::Head;
        RequestFraming framing;
        Clock::time_point deadline;
        // Bodies and answers: the end of the whole transfer.
        Clock::time_point transferEnd;
        bool started = false;
        // Bodies: "100 Continue" sent. Answers: bytes sent, and whether the room waits for room to send.
        bool continued = false;
        size_t sent = 0;
        bool armed = false;
        bool registered = false;
    };
    enum class Step { Wait, Ready, Closed };

    void run();
    // Reads what arrived and moves the entry on.
    Step readInto(Entry& entry, Clock::time_point now);
    // Looks at what was read: the head, then the body; refuses what cannot be served.
    Step advance(Entry& entry, Clock::time_point now);
    // Sends a refusal; the connection then drains until the client stops sending or drainLimit.
    Step refuseAndDrain(Entry& entry, Clock::time_point now, int status, const char* message);
    // Sends what is left of the answer once its time has come; then waits for the next request.
    Step sendFrom(int fd, Entry& entry, Clock::time_point now);
    // Sets what epoll reports for the entry's phase; false when it cannot.
    bool watch(int fd, Entry& entry);
    // Closes what ran out of time and sends the answers whose time has come.
    void expire(Clock::time_point now, std::vector<Connection>& ready);
    void wake();
    void pushOutOldest();
    std::chrono::milliseconds nextTimeout(Clock::time_point now) const;

    const Limits m_limits;
    BufferBudget& m_budget;
    const Ready m_ready;
    int m_epoll = -1;
    int m_wake = -1;
    std::mutex m_mutex;
    std::unordered_map<int, Entry> m_entries;
    bool m_stopped = false;
    Clock::time_point m_nextRelease = Clock::time_point::max();
    // Only the room's thread reads into it.
    std::vector<char> m_readBuffer;
    std::thread m_thread;
};
