#pragma once

#include "SocketEnds.h"

#include <httplib.h>

#include <chrono>
#include <string>

// One request's view of a client connection for httplib: first the bytes the
// waiting room already read (the request head, perhaps more), then the socket.
// Every read and write waits at most until the request's deadline, however
// slowly the client sends, so a worker is never held longer than that.
// Small writes (an answer's head, a short body) are collected and go out together
// with what follows, in one packet, once flush() is called or more is written.
class BufferedSocketStream final : public httplib::Stream
{
public:
    using Clock = std::chrono::steady_clock;

    // ends: the connection's addresses, filled in here when first asked for.
    BufferedSocketStream(int fd, std::string pending, Clock::time_point deadline, SocketEnds &ends);
    ~BufferedSocketStream() override;

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char *ptr, size_t size) override;
    ssize_t write(const char *ptr, size_t size) override;
    void get_remote_ip_and_port(std::string &ip, int &port) const override;
    void get_local_ip_and_port(std::string &ip, int &port) const override;
    socket_t socket() const override { return m_fd; }

    // Sends what was collected; false when that failed.
    bool flush();
    // True once a read or write failed or ran out of time: the connection cannot serve another request.
    bool failed() const { return m_failed; }
    // The bytes read but not consumed (the start of the next request on this connection).
    std::string takeLeftover();

private:
    bool waitFor(short events) const;
    void lookUpEnds() const;
    // Sends what was collected, then as much of ptr as the socket takes, waiting for room until the
    // deadline; the bytes of ptr sent, or -1 (and failed()) when sending failed.
    ssize_t sendCollectedAnd(const char *ptr, size_t size);

    // Writes smaller than this together are collected before they are sent.
    static constexpr size_t collectLimit = 16 * 1024;

    int m_fd;
    std::string m_pending;
    size_t m_offset = 0;
    Clock::time_point m_deadline;
    SocketEnds &m_ends;
    std::string m_collected;
    size_t m_collectedSent = 0;
    bool m_failed = false;
};
