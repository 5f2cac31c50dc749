#include "BufferedSocketStream.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>

namespace {

void addressOf(const sockaddr_storage &addr, std::string &ip, int &port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        const auto *in = reinterpret_cast<const sockaddr_in *>(&addr);
        inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        port = ntohs(in->sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto *in6 = reinterpret_cast<const sockaddr_in6 *>(&addr);
        inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
        port = ntohs(in6->sin6_port);
    }
    ip = text;
}

} // namespace

BufferedSocketStream::BufferedSocketStream(int fd, std::string pending, Clock::time_point deadline, SocketEnds &ends)
    : m_fd(fd), m_pending(std::move(pending)), m_deadline(deadline), m_ends(ends)
{
}

BufferedSocketStream::~BufferedSocketStream()
{
    flush();
}

bool BufferedSocketStream::waitFor(short events) const
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{m_fd, events, 0};
        const int n = ::poll(&p, 1, int(std::min<long long>(left, 1000)));
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
    }
}

bool BufferedSocketStream::is_readable() const
{
    if (m_offset < m_pending.size())
        return true;
    // The client may be waiting for what was collected ("100 Continue") before it sends more.
    const_cast<BufferedSocketStream *>(this)->flush();
    return !m_failed && waitFor(POLLIN);
}

bool BufferedSocketStream::is_writable() const
{
    // write() itself waits, until the deadline, for room to send.
    return !m_failed && Clock::now() < m_deadline;
}

ssize_t BufferedSocketStream::read(char *ptr, size_t size)
{
    if (m_offset < m_pending.size()) {
        const size_t n = std::min(size, m_pending.size() - m_offset);
        std::memcpy(ptr, m_pending.data() + m_offset, n);
        m_offset += n;
        return ssize_t(n);
    }
    if (!flush())
        return -1;
    for (;;) {
        const ssize_t n = ::recv(m_fd, ptr, size, MSG_DONTWAIT);
        if (n > 0)
            return n;
        if (n == 0) {
            m_failed = true;
            return 0;
        }
        if (errno == EINTR)
            continue;
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || !waitFor(POLLIN)) {
            m_failed = true;
            return -1;
        }
    }
}

ssize_t BufferedSocketStream::write(const char *ptr, size_t size)
{
    if (m_failed)
        return -1;
    if (m_collected.size() + size <= collectLimit) {
        m_collected.append(ptr, size);
        return ssize_t(size);
    }
    return sendCollectedAnd(ptr, size);
}

bool BufferedSocketStream::flush()
{
    return !m_failed && sendCollectedAnd(nullptr, 0) >= 0;
}

ssize_t BufferedSocketStream::sendCollectedAnd(const char *ptr, size_t size)
{
    // What was collected goes out first, in the same call as the start of ptr.
    for (;;) {
        const size_t waiting = m_collected.size() - m_collectedSent;
        if (waiting == 0 && size == 0) {
            m_collected.clear();
            m_collectedSent = 0;
            return 0;
        }
        iovec parts[2] = {{m_collected.data() + m_collectedSent, waiting}, {const_cast<char *>(ptr), size}};
        msghdr message{};
        message.msg_iov = waiting > 0 ? parts : parts + 1;
        message.msg_iovlen = waiting > 0 ? 2 : 1;
        const ssize_t n = ::sendmsg(m_fd, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n >= 0) {
            if (size_t(n) <= waiting) {
                m_collectedSent += size_t(n);
                continue;
            }
            m_collected.clear();
            m_collectedSent = 0;
            return n - ssize_t(waiting);
        }
        if (errno == EINTR)
            continue;
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || !waitFor(POLLOUT)) {
            m_failed = true;
            return -1;
        }
    }
}

void BufferedSocketStream::lookUpEnds() const
{
    if (m_ends.known)
        return;
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getpeername(m_fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
        addressOf(addr, m_ends.remoteIp, m_ends.remotePort);
    addr = {};
    len = sizeof addr;
    if (::getsockname(m_fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
        addressOf(addr, m_ends.localIp, m_ends.localPort);
    m_ends.known = true;
}

void BufferedSocketStream::get_remote_ip_and_port(std::string &ip, int &port) const
{
    lookUpEnds();
    ip = m_ends.remoteIp;
    port = m_ends.remotePort;
}

void BufferedSocketStream::get_local_ip_and_port(std::string &ip, int &port) const
{
    lookUpEnds();
    ip = m_ends.localIp;
    port = m_ends.localPort;
}

std::string BufferedSocketStream::takeLeftover()
{
    std::string rest = m_pending.substr(std::min(m_offset, m_pending.size()));
    m_pending.clear();
    m_offset = 0;
    return rest;
}
