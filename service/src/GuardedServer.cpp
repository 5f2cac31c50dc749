#include "GuardedServer.h"

#include "AnswerHold.h"
#include "BufferedSocketStream.h"

#include <poll.h>
#include <sys/socket.h>
#include <thread>

namespace {

// The accept loop hands each new connection to the task queue; here that only
// puts it in the waiting room, which is quick, so it runs on the accept thread.
class InlineQueue final : public httplib::TaskQueue
{
public:
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

} // namespace

size_t GuardedServer::defaultWorkers()
{
    return std::max<size_t>(16, 4 * std::max(1u, std::thread::hardware_concurrency()));
}

GuardedServer::GuardedServer(Limits limits)
    : m_limits(limits)
    , m_budget(limits.bufferBudget)
{
    if (m_limits.maxQueued == 0)
        m_limits.maxQueued = 8 * m_limits.workers;
    if (m_limits.maxLingering == 0)
        m_limits.maxLingering = std::max<size_t>(1, m_limits.workers / 2);
    m_workers = std::make_unique<httplib::ThreadPool>(m_limits.workers);
    m_idle = std::make_unique<IdleConnections>(m_limits.connections, m_budget,
                                               [this](IdleConnections::Connection c) { dispatch(std::move(c)); });
    new_task_queue = [] { return new InlineQueue; };
    // The "Keep-Alive" answer header tells clients how long an idle connection is kept.
    set_keep_alive_timeout(std::max<time_t>(1, time_t(m_limits.connections.idleLimit.count() / 1000)));
    set_keep_alive_max_count(size_t(m_limits.maxRequestsPerConnection));
}

GuardedServer::~GuardedServer()
{
    shutDown();
}

void GuardedServer::shutDown()
{
    if (m_stopping.exchange(true))
        return;
    m_idle->stop();
    m_workers->shutdown();
}

bool GuardedServer::process_and_close_socket(socket_t sock)
{
    m_idle->add({sock, {}, 0});
    return true;
}

void GuardedServer::dispatch(IdleConnections::Connection connection)
{
    if (m_stopping || m_queued.load() >= m_limits.maxQueued) {
        IdleConnections::refuse(connection.fd, 503, "Service busy");
        IdleConnections::close(connection.fd);
        return;
    }
    ++m_queued;
    // The pool takes copyable tasks only; a connection (with its budget share) moves.
    auto c = std::make_shared<IdleConnections::Connection>(std::move(connection));
    m_workers->enqueue([this, c] {
        --m_queued;
        serve(std::move(*c));
    });
}

void GuardedServer::serve(IdleConnections::Connection connection)
{
    for (;;) {
        // The whole request is in memory now: the waiting room's share of the budget ends here.
        connection.share.reset();
        BufferedSocketStream stream(connection.fd, std::move(connection.pending), connection.requestEnd,
                                    connection.ends, m_budget);
        const bool last = ++connection.served >= m_limits.maxRequestsPerConnection || m_stopping;
        bool closedByClient = false;
        AnswerHold::take();
        const bool answered = process_request(stream, last, closedByClient, nullptr);
        const auto holdUntil = AnswerHold::take();
        if (!stream.flush()) {
            IdleConnections::close(connection.fd);
            return;
        }
        connection.pending = stream.takeLeftover();
        const bool closing = !answered || closedByClient || last;
        if (stream.hasUnsent()) {
            // What the client has not taken yet (or may not have yet) is sent by the waiting room,
            // so a client that reads slowly or not at all holds no worker.
            connection.outbox = stream.takeUnsent(connection.share);
            connection.releaseAt = holdUntil.value_or(IdleConnections::Clock::now());
            connection.closeAfterSending = closing;
            m_idle->add(std::move(connection));
            return;
        }
        if (closing) {
            IdleConnections::close(connection.fd);
            return;
        }
        // A busy client sends its next request moments after an answer. While no other request
        // waits for a worker, this worker waits that moment itself: handing the connection to the
        // waiting room and back would cost two thread switches per request.
        if (m_queued.load() > 0 || !awaitNextHead(connection))
            break;
    }
    m_idle->add(std::move(connection));
}

bool GuardedServer::awaitNextHead(IdleConnections::Connection& connection)
{
    if (m_idle->requestComplete(connection))
        return true;
    if (!connection.pending.empty() || m_limits.linger.count() <= 0)
        return false;
    if (m_lingering.fetch_add(1) >= m_limits.maxLingering) {
        --m_lingering;
        return false;
    }
    pollfd readable{connection.fd, POLLIN, 0};
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(m_limits.linger).count();
    const timespec wait{time_t(nanoseconds / 1'000'000'000), long(nanoseconds % 1'000'000'000)};
    const bool arrived = ::ppoll(&readable, 1, &wait, nullptr) == 1 && (readable.revents & POLLIN);
    --m_lingering;
    if (!arrived)
        return false;
    char buffer[8192];
    const ssize_t n = ::recv(connection.fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0)
        connection.pending.append(buffer, size_t(n));
    // Whatever is not a complete request yet (or a closed connection) is the waiting room's to handle.
    return m_idle->requestComplete(connection);
}
