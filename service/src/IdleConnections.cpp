#include "IdleConnections.h"

#include <cstdio>
#include <cstring>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

IdleConnections::IdleConnections(Limits limits, Ready ready) : m_limits(limits), m_ready(std::move(ready))
{
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = m_wake;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &ev);
    m_thread = std::thread([this] { run(); });
}

IdleConnections::~IdleConnections()
{
    stop();
    m_thread.join();
    ::close(m_epoll);
    ::close(m_wake);
}

void IdleConnections::stop()
{
    std::lock_guard lock(m_mutex);
    if (m_stopped)
        return;
    m_stopped = true;
    for (auto &[fd, entry] : m_entries)
        close(fd);
    m_entries.clear();
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(m_wake, &one, sizeof one);
}

void IdleConnections::add(Connection connection)
{
    // A client that sent its next request right behind the last one needs no wait.
    if (headComplete(connection.pending)) {
        m_ready(std::move(connection));
        return;
    }
    std::lock_guard lock(m_mutex);
    if (m_stopped) {
        close(connection.fd);
        return;
    }
    if (m_entries.size() >= m_limits.capacity)
        pushOutOldest();
    const int fd = connection.fd;
    Entry entry;
    entry.started = !connection.pending.empty();
    entry.deadline = Clock::now() + (entry.started ? m_limits.headLimit : m_limits.idleLimit);
    entry.connection = std::move(connection);
    m_entries.emplace(fd, std::move(entry));
    epoll_event ev{};
    ev.events = EPOLLIN | EPOLLRDHUP;
    ev.data.fd = fd;
    if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &ev) != 0) {
        m_entries.erase(fd);
        close(fd);
    }
}

void IdleConnections::run()
{
    std::vector<epoll_event> events(256);
    for (;;) {
        const int n = ::epoll_wait(m_epoll, events.data(), int(events.size()), 200);
        std::vector<Connection> ready;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopped)
                return;
            for (int i = 0; i < n; ++i) {
                const int fd = events[size_t(i)].data.fd;
                if (fd == m_wake)
                    continue;
                const auto found = m_entries.find(fd);
                if (found == m_entries.end())
                    continue;
                bool isReady = false;
                if (!readInto(found->second, isReady))
                    continue;
                ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
                if (isReady)
                    ready.push_back(std::move(found->second.connection));
                else
                    close(fd);
                m_entries.erase(found);
            }
            expire(Clock::now());
        }
        for (Connection &c : ready)
            m_ready(std::move(c));
    }
}

bool IdleConnections::readInto(Entry &entry, bool &ready)
{
    std::string &pending = entry.connection.pending;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::recv(entry.connection.fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0)
            return true; // the client closed the connection
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                break;
            return true;
        }
        const size_t searchFrom = pending.size() > 3 ? pending.size() - 3 : 0;
        pending.append(buffer, size_t(n));
        if (!entry.started) {
            entry.started = true;
            entry.deadline = Clock::now() + m_limits.headLimit;
        }
        if (headComplete(std::string_view(pending).substr(searchFrom))) {
            ready = true;
            return true;
        }
        if (pending.size() > m_limits.maxHeadBytes) {
            refuse(entry.connection.fd, 431, "Request head is too large");
            return true;
        }
    }
    return false;
}

void IdleConnections::expire(Clock::time_point now)
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.deadline > now) {
            ++it;
            continue;
        }
        ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, it->first, nullptr);
        // A client in the middle of its request is told why; an idle one is simply closed.
        if (it->second.started)
            refuse(it->first, 408, "Request took too long");
        close(it->first);
        it = m_entries.erase(it);
    }
}

void IdleConnections::pushOutOldest()
{
    auto oldest = m_entries.end();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (oldest == m_entries.end() || it->second.deadline < oldest->second.deadline)
            oldest = it;
    if (oldest == m_entries.end())
        return;
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, oldest->first, nullptr);
    close(oldest->first);
    m_entries.erase(oldest);
}

bool IdleConnections::headComplete(std::string_view bytes)
{
    return bytes.find("\r\n\r\n") != std::string_view::npos || bytes.find("\n\n") != std::string_view::npos;
}

void IdleConnections::refuse(int fd, int status, const char *message)
{
    char body[160];
    const int bodyLength = std::snprintf(body, sizeof body, "{\"message\":\"%s\",\"status\":%d}", message, status);
    char head[256];
    const int headLength = std::snprintf(head, sizeof head,
                                         "HTTP/1.1 %d %s\r\nContent-Type: application/json; charset=UTF-8\r\n"
                                         "Content-Length: %d\r\nConnection: close\r\n\r\n",
                                         status, message, bodyLength);
    ::send(fd, head, size_t(headLength), MSG_DONTWAIT | MSG_NOSIGNAL);
    ::send(fd, body, size_t(bodyLength), MSG_DONTWAIT | MSG_NOSIGNAL);
    // Closing with unread bytes from the client would reset the connection, and the client could
    // lose the answer: end our side first and drop what has arrived.
    ::shutdown(fd, SHUT_WR);
    char sink[8192];
    for (int i = 0; i < 128 && ::recv(fd, sink, sizeof sink, MSG_DONTWAIT) > 0; ++i) {
    }
}

void IdleConnections::close(int fd)
{
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}
