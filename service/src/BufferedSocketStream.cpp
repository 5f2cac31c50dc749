#include "BufferedSocketStream.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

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

BufferedSocketStream::BufferedSocketStream(int fd, std::string pending, Clock::time_point deadline)
    : m_fd(fd), m_pending(std::move(pending)), m_deadline(deadline)
{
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
    return m_offset < m_pending.size() || waitFor(POLLIN);
}

bool BufferedSocketStream::is_writable() const
{
    return waitFor(POLLOUT);
}

ssize_t BufferedSocketStream::read(char *ptr, size_t size)
{
    if (m_offset < m_pending.size()) {
        const size_t n = std::min(size, m_pending.size() - m_offset);
        std::memcpy(ptr, m_pending.data() + m_offset, n);
        m_offset += n;
        return ssize_t(n);
    }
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
    for (;;) {
        const ssize_t n = ::send(m_fd, ptr, size, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n >= 0)
            return n;
        if (errno == EINTR)
            continue;
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || !waitFor(POLLOUT)) {
            m_failed = true;
            return -1;
        }
    }
}

void BufferedSocketStream::get_remote_ip_and_port(std::string &ip, int &port) const
{
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getpeername(m_fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
        addressOf(addr, ip, port);
}

void BufferedSocketStream::get_local_ip_and_port(std::string &ip, int &port) const
{
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getsockname(m_fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
        addressOf(addr, ip, port);
}

std::string BufferedSocketStream::takeLeftover()
{
    std::string rest = m_pending.substr(std::min(m_offset, m_pending.size()));
    m_pending.clear();
    m_offset = 0;
    return rest;
}
