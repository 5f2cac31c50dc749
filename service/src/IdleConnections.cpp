/*
 * Runs the waiting room's loop. One thread blocks in epoll_wait on every waiting socket and on an
 * eventfd, and under m_mutex it moves each entry through Head, Body, Sending and Draining using
 * readInto, advance and sendFrom. Each step ends in Wait (the entry stays registered), Ready (it
 * leaves epoll and is collected) or Closed (it leaves epoll and is closed). Collected connections
 * go to m_ready only after the mutex is released. expire() runs after every wake-up, at most about
 * 200 ms apart, to enforce deadlines and release held-back answers.
 */
#include "IdleConnections.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// The head handed on no longer asks for "100 Continue": the waiting room has answered that
// already (or the body came without it), and httplib would send it again.
void dropExpectLine(IdleConnections::Connection& c, const RequestFraming& framing)
{
    // With no Expect line there is nothing to drop. Erasing the line shifts every later byte left,
    // so requestEnd, which lies past the head, shrinks by the same length: a 200-byte request with
    // a 22-byte Expect line ends at 178.
    if (framing.expectLineLength() == 0)
        return;
    c.pending.erase(framing.expectLine(), framing.expectLineLength());
    c.requestEnd -= framing.expectLineLength();
}

} // namespace

// The eventfd is watched for input so that wake(), called from add() or stop() on other threads,
// interrupts epoll_wait. The thread starts last, once every member it uses is set up.
IdleConnections::IdleConnections(Limits limits, BufferBudget& budget, Ready ready)
    : m_limits(limits)
    , m_budget(budget)
    , m_ready(std::move(ready))
{
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = m_wake;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &ev);
    m_readBuffer.resize(64 * 1024);
    m_thread = std::thread([this] { run(); });
}

// stop() sets m_stopped and wakes the loop, so run() returns at its next lock and join() finishes.
// The epoll and eventfd descriptors are closed only after the thread can no longer touch them.
IdleConnections::~IdleConnections()
{
    stop();
    m_thread.join();
    ::close(m_epoll);
    ::close(m_wake);
}

// A second call returns at once. Clearing m_entries means any event still reported for these
// descriptors finds no entry and is skipped by run().
void IdleConnections::stop()
{
    std::lock_guard lock(m_mutex);
    if (m_stopped)
        return;
    m_stopped = true;
    for (auto& [fd, entry] : m_entries)
        close(fd);
    m_entries.clear();
    wake();
}

// The result is ignored: the loop only needs the eventfd to become readable, and run() reads the
// counter back to reset it.
void IdleConnections::wake()
{
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(m_wake, &one, sizeof one);
}

// Uses a fresh RequestFraming, so pending is judged from its start without any entry state. The
// headComplete check keeps it from examining a partial head. Any outcome other than Complete,
// including TooLarge or Malformed, gives false.
bool IdleConnections::requestComplete(Connection& connection) const
{
    if (!headComplete(connection.pending))
        return false;
    RequestFraming framing(m_limits.maxBodyBytes);
    if (framing.examine(connection.pending) != RequestFraming::Outcome::Complete)
        return false;
    connection.requestEnd = framing.end();
    dropExpectLine(connection, framing);
    return true;
}

// When the connection has an answer left, it enters Sending, with its deadlines counted from
// releaseAt if that is later than now. Otherwise it goes to Head. If advance finds a whole request
// already buffered, it is handed to m_ready on the caller's thread without locking or registering.
void IdleConnections::add(Connection connection)
{
    const auto now = Clock::now();
    const int fd = connection.fd;
    Entry entry;
    entry.connection = std::move(connection);
    // A returning connection keeps its share; only one without a bound share draws a new one from
    // the budget.
    if (!entry.connection.share.bound())
        entry.connection.share = m_budget.share();
    if (!entry.connection.outbox.empty()) {
        entry.phase = Phase::Sending;
        const auto start = std::max(now, entry.connection.releaseAt);
        entry.deadline = start + m_limits.progressLimit;
        entry.transferEnd = start + m_limits.transferLimit;
    } else {
        entry.connection.share.reset();
        // Bytes already buffered count as a started request, which gets headLimit instead of
        // idleLimit.
        entry.started = !entry.connection.pending.empty();
        entry.deadline = now + (entry.started ? m_limits.headLimit : m_limits.idleLimit);
        // A client that sent its next request right behind the last one needs no wait.
        const Step step = advance(entry, now);
        if (step == Step::Ready) {
            m_ready(std::move(entry.connection));
            return;
        }
        if (step == Step::Closed) {
            close(fd);
            return;
        }
    }
    std::lock_guard lock(m_mutex);
    // After stop() the loop has returned, so a connection arriving now is closed instead of
    // registered.
    if (m_stopped) {
        close(fd);
        return;
    }
    // At capacity the entry with the earliest deadline is closed first, so the map never grows
    // past capacity.
    if (m_entries.size() >= m_limits.capacity)
        pushOutOldest();
    Entry& added = m_entries.emplace(fd, std::move(entry)).first->second;
    // If epoll refuses the socket nothing would ever report on it, so the entry is removed again
    // and the socket closed.
    if (!watch(fd, added)) {
        m_entries.erase(fd);
        close(fd);
        return;
    }
    // Lowering m_nextRelease and waking the loop makes it recompute its timeout; otherwise it
    // could sleep up to 200 ms past releaseAt.
    if (added.phase == Phase::Sending) {
        m_nextRelease = std::min(m_nextRelease, added.connection.releaseAt);
        wake();
    }
}

bool IdleConnections::watch(int fd, Entry& entry)
{
    epoll_event ev{};
    // An answer held back is not sent before its time: until then only a hang-up matters.
    ev.events = entry.phase != Phase::Sending ? EPOLLIN | EPOLLRDHUP : entry.armed ? EPOLLOUT : 0;
    ev.data.fd = fd;
    // The first successful call adds and later ones modify. registered stays true once set, so a
    // failed modify never turns the next call into an add.
    const bool ok = ::epoll_ctl(m_epoll, entry.registered ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, fd, &ev) == 0;
    entry.registered = entry.registered || ok;
    return ok;
}

// Waits at most 200 ms so that expire() checks deadlines regularly, and less when an answer is due
// sooner. The wait is rounded up so it does not end just before releaseAt: a release 35.2 ms away
// gives 36 ms, and one already past gives 0, a poll that does not block.
std::chrono::milliseconds IdleConnections::nextTimeout(Clock::time_point now) const
{
    constexpr std::chrono::milliseconds tick{200};
    if (m_nextRelease <= now)
        return std::chrono::milliseconds{0};
    const auto untilRelease = std::chrono::ceil<std::chrono::milliseconds>(m_nextRelease - now);
    return std::min(tick, untilRelease);
}

void IdleConnections::run()
{
    std::vector<epoll_event> events(256);
    for (;;) {
        std::chrono::milliseconds timeout;
        {
            std::lock_guard lock(m_mutex);
            timeout = nextTimeout(Clock::now());
        }
        // The wait runs without the mutex so that add() and stop() can proceed meanwhile. A failed
        // wait returns -1, so no events are handled and the loop goes straight on to expire.
        const int n = ::epoll_wait(m_epoll, events.data(), int(events.size()), int(timeout.count()));
        std::vector<Connection> ready;
        {
            std::lock_guard lock(m_mutex);
            // stop() wakes the thread, which returns here without touching the cleared map.
            if (m_stopped)
                return;
            const auto now = Clock::now();
            for (int i = 0; i < n; ++i) {
                const int fd = events[size_t(i)].data.fd;
                if (fd == m_wake) {
                    uint64_t count;
                    [[maybe_unused]] const auto read = ::read(m_wake, &count, sizeof count);
                    continue;
                }
                // A descriptor no longer in the map, for example one pushed out by add(), is
                // skipped.
                const auto found = m_entries.find(fd);
                if (found == m_entries.end())
                    continue;
                Entry& entry = found->second;
                Step step;
                // A Sending entry sends only once releaseAt has passed; before that, only a
                // hang-up or an error ends it.
                if (entry.phase != Phase::Sending)
                    step = readInto(entry, now);
                else if (entry.connection.releaseAt <= now)
                    step = sendFrom(fd, entry, now);
                else
                    step = events[size_t(i)].events & (EPOLLHUP | EPOLLERR) ? Step::Closed : Step::Wait;
                if (step == Step::Wait)
                    continue;
                ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
                if (step == Step::Ready)
                    ready.push_back(std::move(entry.connection));
                else
                    close(fd);
                m_entries.erase(found);
            }
            expire(now, ready);
        }
        // m_ready is called outside the mutex because it may call add(), which takes the same
        // non-recursive mutex.
        for (Connection& c : ready)
            m_ready(std::move(c));
    }
}

// Reads until the socket is empty (Wait), the client closes, or an error occurs. Each chunk goes
// through advance, so a single wake-up can complete a request. A draining entry drops every chunk
// and only pushes its deadline on, never past transferEnd.
IdleConnections::Step IdleConnections::readInto(Entry& entry, Clock::time_point now)
{
    std::string& pending = entry.connection.pending;
    for (;;) {
        const ssize_t n = ::recv(entry.connection.fd, m_readBuffer.data(), m_readBuffer.size(), MSG_DONTWAIT);
        if (n == 0)
            return Step::Closed; // the client closed the connection
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return Step::Wait;
            return Step::Closed;
        }
        if (entry.phase == Phase::Draining) {
            entry.deadline = std::min(now + m_limits.progressLimit, entry.transferEnd);
            continue;
        }
        pending.append(m_readBuffer.data(), size_t(n));
        // The first byte replaces the idle deadline with headLimit from now.
        if (!entry.started) {
            entry.started = true;
            entry.deadline = now + m_limits.headLimit;
        }
        if (entry.phase == Phase::Body)
            entry.deadline = std::min(now + m_limits.progressLimit, entry.transferEnd);
        const Step step = advance(entry, now);
        if (step != Step::Wait)
            return step;
    }
}

// In Head it waits for a blank line and refuses an incomplete head longer than maxHeadBytes with
// 431. A complete head resets the framing and starts the transfer clock. The framing then decides:
// Complete sets requestEnd, TooLarge and Malformed are refused, and NeedMore keeps waiting after
// the head-size, budget and Continue checks.
IdleConnections::Step IdleConnections::advance(Entry& entry, Clock::time_point now)
{
    Connection& c = entry.connection;
    if (entry.phase == Phase::Head) {
        if (!headComplete(c.pending)) {
            if (c.pending.size() <= m_limits.maxHeadBytes)
                return Step::Wait;
            return refuseAndDrain(entry, now, 431, "Request head is too large");
        }
        entry.framing = RequestFraming(m_limits.maxBodyBytes);
        entry.phase = Phase::Body;
        entry.transferEnd = now + m_limits.transferLimit;
        entry.deadline = std::min(now + m_limits.progressLimit, entry.transferEnd);
        entry.continued = false;
    }
    switch (entry.framing.examine(c.pending)) {
    case RequestFraming::Outcome::Complete:
        // A whole request that arrived in one chunk skips the Head size check, so it is checked
        // here: a headEnd of 70000 with maxHeadBytes 65536 is refused even though the request is
        // complete.
        if (entry.framing.headEnd() > m_limits.maxHeadBytes)
            return refuseAndDrain(entry, now, 431, "Request head is too large");
        c.requestEnd = entry.framing.end();
        dropExpectLine(c, entry.framing);
        return Step::Ready;
    case RequestFraming::Outcome::TooLarge: return refuseAndDrain(entry, now, 413, "Upload is too large");
    case RequestFraming::Outcome::Malformed: return refuseAndDrain(entry, now, 400, "Bad request");
    case RequestFraming::Outcome::NeedMore: break;
    }
    if (entry.framing.headEnd() > m_limits.maxHeadBytes)
        return refuseAndDrain(entry, now, 431, "Request head is too large");
    // A body on its way takes its bytes from the budget shared by all slow clients.
    if (!c.share.holdAtLeast(c.pending.size()))
        return refuseAndDrain(entry, now, 503, "Service busy");
    // Sent at most once per body, only while more of it is needed. The send is non-blocking and
    // its result is ignored.
    if (entry.framing.expectsContinue() && !entry.continued) {
        entry.continued = true;
        static constexpr char go[] = "HTTP/1.1 100 Continue\r\n\r\n";
        ::send(c.fd, go, sizeof go - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    }
    return Step::Wait;
}

IdleConnections::Step IdleConnections::refuseAndDrain(Entry& entry, Clock::time_point now, int status,
                                                      const char* message)
{
    refuse(entry.connection.fd, status, message);
    // A client still sending its body reads the refusal only once it has sent it: closing at once
    // would reset the connection and lose the refusal. What it sends is read and dropped for a while.
    entry.phase = Phase::Draining;
    // Swapping with an empty string frees pending's memory, which clear() would keep.
    std::string().swap(entry.connection.pending);
    entry.connection.share.reset();
    // Draining has its own overall limit, drainLimit, and each chunk read moves the deadline on by
    // at most progressLimit.
    entry.transferEnd = now + m_limits.drainLimit;
    entry.deadline = std::min(now + m_limits.progressLimit, entry.transferEnd);
    return Step::Wait;
}

// Sends from entry.sent until the outbox is empty. A full socket arms EPOLLOUT once and waits; a
// zero return or any other error closes. A finished answer either closes (closeAfterSending) or
// returns the entry to Head and runs advance, so a request already pending can be Ready at once.
IdleConnections::Step IdleConnections::sendFrom(int fd, Entry& entry, Clock::time_point now)
{
    Connection& c = entry.connection;
    while (entry.sent < c.outbox.size()) {
        const ssize_t n
            = ::send(fd, c.outbox.data() + entry.sent, c.outbox.size() - entry.sent, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            entry.sent += size_t(n);
            entry.deadline = std::min(now + m_limits.progressLimit, entry.transferEnd);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!entry.armed) {
                entry.armed = true;
                if (!watch(fd, entry))
                    return Step::Closed;
            }
            return Step::Wait;
        }
        return Step::Closed;
    }
    if (c.closeAfterSending)
        return Step::Closed;
    // The answer is out: the connection waits for its next request, which may be here already.
    std::string().swap(c.outbox);
    c.share.reset();
    entry.sent = 0;
    entry.armed = false;
    entry.phase = Phase::Head;
    entry.started = !c.pending.empty();
    entry.deadline = now + (entry.started ? m_limits.headLimit : m_limits.idleLimit);
    const Step step = advance(entry, now);
    // Only a waiting entry needs epoll switched back to input; both callers remove Ready and
    // Closed entries themselves.
    if (step == Step::Wait && !watch(fd, entry))
        return Step::Closed;
    return step;
}

// Rebuilds m_nextRelease from all entries. Only a Sending entry with nothing sent and not armed
// gets its first send here; one already under way is driven by EPOLLOUT. A deadline at or before
// now closes the entry, after a 408 when a request was under way.
void IdleConnections::expire(Clock::time_point now, std::vector<Connection>& ready)
{
    m_nextRelease = Clock::time_point::max();
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        Entry& entry = it->second;
        Step step = Step::Wait;
        if (entry.phase == Phase::Sending && !entry.armed && entry.sent == 0) {
            // An answer held back until now goes out.
            if (entry.connection.releaseAt <= now)
                step = sendFrom(it->first, entry, now);
            else
                m_nextRelease = std::min(m_nextRelease, entry.connection.releaseAt);
        }
        if (step == Step::Wait && entry.deadline <= now) {
            // A client in the middle of its request is told why; an idle one, or one that does
            // not take its answer, is simply closed.
            if (entry.phase == Phase::Body || (entry.phase == Phase::Head && entry.started))
                refuse(it->first, 408, "Request took too long");
            step = Step::Closed;
        }
        if (step == Step::Wait) {
            ++it;
            continue;
        }
        ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, it->first, nullptr);
        if (step == Step::Ready)
            ready.push_back(std::move(entry.connection));
        else
            close(it->first);
        it = m_entries.erase(it);
    }
}

// A linear scan for the earliest deadline, done on each add at capacity. On an empty map it does
// nothing.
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
    // Either a CRLF or a bare LF blank line counts as the end of the head.
    return bytes.find("\r\n\r\n") != std::string_view::npos || bytes.find("\n\n") != std::string_view::npos;
}

// The message appears both in the status line and in the JSON body; snprintf keeps each within its
// fixed buffer. Both sends are non-blocking and unchecked, so a socket that cannot take them loses
// the refusal.
void IdleConnections::refuse(int fd, int status, const char* message)
{
    char body[160];
    const int bodyLength = std::snprintf(body, sizeof body, "{\"message\":\"%s\",\"status\":%d}", message, status);
    char head[320];
    const int headLength = std::snprintf(head, sizeof head,
                                         "HTTP/1.1 %d %s\r\nContent-Type: application/json; charset=UTF-8\r\n"
                                         "X-Content-Type-Options: nosniff\r\n"
                                         "Content-Length: %d\r\nConnection: close\r\n\r\n",
                                         status, message, bodyLength);
    ::send(fd, head, size_t(headLength), MSG_DONTWAIT | MSG_NOSIGNAL);
    ::send(fd, body, size_t(bodyLength), MSG_DONTWAIT | MSG_NOSIGNAL);
    // Closing with unread bytes from the client would reset the connection, and the client could
    // lose the answer: end our side first and drop what has arrived.
    ::shutdown(fd, SHUT_WR);
    // Drains at most 128 reads of 8 KiB, about 1 MiB, and only what has already arrived, since
    // recv does not wait.
    char sink[8192];
    for (int i = 0; i < 128 && ::recv(fd, sink, sizeof sink, MSG_DONTWAIT) > 0; ++i) {
    }
}

void IdleConnections::close(int fd)
{
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}
