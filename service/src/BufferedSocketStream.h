#pragma once

#include "BufferBudget.h"
#include "SocketEnds.h"

#include <httplib.h>

#include <string>

// One request's view of a client connection for httplib. The request, head and
// body, has been read whole by the waiting room: reads come from those bytes only
// and never wait for the client. Writes never wait either: small writes (an
// answer's head, a short body) are collected and go out together, in one packet;
// what the socket does not take at once (a client that reads slowly or not at all),
// and every byte of an answer held back (AnswerHold), stays collected, within the
// shared budget, for the waiting room to send.
class BufferedSocketStream final : public httplib::Stream
{
public:
    // pending: the bytes read from the client; the request is its first requestEnd bytes.
    // ends: the connection's addresses, filled in here when first asked for.
    BufferedSocketStream(int fd, std::string pending, size_t requestEnd, SocketEnds& ends, BufferBudget& budget);
    ~BufferedSocketStream() override = default;

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return m_fd; }

    // Sends what was collected, as far as the socket takes it now; false when sending failed.
    bool flush();
    // True once sending failed or the budget had no room: the connection cannot serve another request.
    bool failed() const { return m_failed; }
    // Collected bytes not sent yet (an answer for the waiting room to send), with their budget share.
    bool hasUnsent() const { return m_collected.size() > m_collectedSent; }
    std::string takeUnsent(BufferBudget::Share& share);
    // The bytes read but not part of this request (the start of the next request on this connection).
    std::string takeLeftover();

private:
    void lookUpEnds() const;
    // Collects bytes that are not to be sent now; false when the budget has no room for them.
    bool keep(const char* ptr, size_t size);
    // Sends what was collected, then as much of ptr as the socket takes now, keeping the rest;
    // size, or -1 (and failed()) when sending failed.
    ssize_t sendCollectedAnd(const char* ptr, size_t size);

    // Writes smaller than this together are collected before they are sent.
    static constexpr size_t collectLimit = 16 * 1024;

    int m_fd;
    std::string m_pending;
    size_t m_requestEnd;
    size_t m_offset = 0;
    SocketEnds& m_ends;
    BufferBudget::Share m_share;
    std::string m_collected;
    size_t m_collectedSent = 0;
    // The socket took less than it was given (or the answer is held back): everything from here
    // on is collected for the waiting room.
    bool m_keeping = false;
    bool m_failed = false;
};
