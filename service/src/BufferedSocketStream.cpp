/*
 * Serves one request to httplib from bytes already read, and sends its answer without ever
 * blocking. Reads copy from m_pending up to m_requestEnd. Writes that together stay within
 * collectLimit are collected; a larger one goes out with what was collected through one sendmsg.
 * Whatever the socket refuses, and every byte written while AnswerHold is active, stays in
 * m_collected and is charged to the budget share. The owner then takes the unsent bytes with their
 * share through takeUnsent, and the next request's start through takeLeftover.
 */
#include "BufferedSocketStream.h"

#include "AnswerHold.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/uio.h>

namespace {

// For a family other than IPv4 or IPv6, ip becomes empty and port is left as it was.
void addressOf(const sockaddr_storage& addr, std::string& ip, int& port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&addr);
        inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        port = ntohs(in->sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&addr);
        inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
        port = ntohs(in6->sin6_port);
    }
    ip = text;
}

} // namespace

// requestEnd is clamped to the size of pending, so read can never copy past the buffer.
BufferedSocketStream::BufferedSocketStream(int fd, std::string pending, size_t requestEnd, SocketEnds& ends,
                                           BufferBudget& budget)
    : m_fd(fd)
    , m_pending(std::move(pending))
    , m_requestEnd(std::min(requestEnd, m_pending.size()))
    , m_ends(ends)
    , m_share(budget.share())
{}

bool BufferedSocketStream::is_readable() const
{
    return m_offset < m_requestEnd;
}

bool BufferedSocketStream::is_writable() const
{
    return !m_failed;
}

ssize_t BufferedSocketStream::read(char* ptr, size_t size)
{
    // The end of the request is the end of what this request may read.
    const size_t n = std::min(size, m_requestEnd - m_offset);
    // Once the request is used up, n is 0 and read returns 0, the end of input.
    std::memcpy(ptr, m_pending.data() + m_offset, n);
    m_offset += n;
    return ssize_t(n);
}

ssize_t BufferedSocketStream::write(const char* ptr, size_t size)
{
    if (m_failed)
        return -1;
    // Once a hold is seen, keeping stays on for this stream even after the hold ends, so later
    // bytes stay behind the held ones in order.
    if (!m_keeping && AnswerHold::active())
        m_keeping = true;
    // Example: a 300-byte head and then a 2000-byte body are both collected (2300 bytes); a
    // further 20000-byte write would go past 16384, so the head, the body and that write go out in
    // one sendmsg.
    if (m_keeping || m_collected.size() + size <= collectLimit)
        return keep(ptr, size) ? ssize_t(size) : -1;
    return sendCollectedAnd(ptr, size);
}

bool BufferedSocketStream::keep(const char* ptr, size_t size)
{
    // Only kept bytes are charged to the share: it must cover the unsent part of m_collected plus
    // the new bytes.
    if (m_keeping && !m_share.holdAtLeast(m_collected.size() - m_collectedSent + size)) {
        m_failed = true;
        return false;
    }
    m_collected.append(ptr, size);
    return true;
}

bool BufferedSocketStream::flush()
{
    if (m_failed)
        return false;
    // While bytes are kept or held back, nothing is sent here; the waiting room sends them later.
    if (m_keeping || AnswerHold::active())
        return true;
    return sendCollectedAnd(nullptr, 0) >= 0;
}

ssize_t BufferedSocketStream::sendCollectedAnd(const char* ptr, size_t size)
{
    // What was collected goes out first, in the same call as the start of ptr.
    size_t taken = 0;
    for (;;) {
        const size_t waiting = m_collected.size() - m_collectedSent;
        // Done once nothing collected is waiting and all of ptr is out; the emptied buffer is
        // reused.
        if (waiting == 0 && taken == size) {
            m_collected.clear();
            m_collectedSent = 0;
            return ssize_t(size);
        }
        iovec parts[2]
            = {{m_collected.data() + m_collectedSent, waiting}, {const_cast<char*>(ptr) + taken, size - taken}};
        msghdr message{};
        // With nothing collected waiting, the empty first part is skipped.
        message.msg_iov = waiting > 0 ? parts : parts + 1;
        message.msg_iovlen = waiting > 0 ? 2 : 1;
        // MSG_DONTWAIT stops a slow client from holding the worker; MSG_NOSIGNAL reports a closed
        // peer as an error instead of raising SIGPIPE.
        const ssize_t n = ::sendmsg(m_fd, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n >= 0) {
            // The socket takes bytes in order, so the collected ones count first. Example: waiting
            // 100, size 500, n 350 gives 100 from collected and taken 250.
            const size_t fromCollected = std::min(size_t(n), waiting);
            m_collectedSent += fromCollected;
            taken += size_t(n) - fromCollected;
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            m_failed = true;
            return -1;
        }
        // The client does not take more now: the rest is kept for the waiting room to send.
        m_collected.erase(0, m_collectedSent);
        m_collectedSent = 0;
        m_keeping = true;
        if (!m_share.holdAtLeast(m_collected.size()) || !keep(ptr + taken, size - taken))
            return m_failed = true, -1;
        return ssize_t(size);
    }
}

std::string BufferedSocketStream::takeUnsent(BufferBudget::Share& share)
{
    std::string rest = m_collected.substr(m_collectedSent);
    m_collected.clear();
    m_collectedSent = 0;
    // The share moves with the bytes, so the budget stays charged until the waiting room has sent
    // or dropped them.
    share = std::move(m_share);
    return rest;
}

void BufferedSocketStream::lookUpEnds() const
{
    // The addresses are looked up at most once per connection; known is set even when both calls
    // fail, so a failure is not retried.
    if (m_ends.known)
        return;
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getpeername(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        addressOf(addr, m_ends.remoteIp, m_ends.remotePort);
    addr = {};
    len = sizeof addr;
    if (::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        addressOf(addr, m_ends.localIp, m_ends.localPort);
    m_ends.known = true;
}

void BufferedSocketStream::get_remote_ip_and_port(std::string& ip, int& port) const
{
    lookUpEnds();
    ip = m_ends.remoteIp;
    port = m_ends.remotePort;
}

void BufferedSocketStream::get_local_ip_and_port(std::string& ip, int& port) const
{
    lookUpEnds();
    ip = m_ends.localIp;
    port = m_ends.localPort;
}

std::string BufferedSocketStream::takeLeftover()
{
    // The bytes after requestEnd are the start of the next request; m_pending is then cleared and
    // the read position reset.
    std::string rest = m_pending.substr(m_requestEnd);
    m_pending.clear();
    m_offset = 0;
    return rest;
}
