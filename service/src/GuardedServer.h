#pragma once

#include "IdleConnections.h"

#include <httplib.h>

#include <atomic>
#include <memory>

// httplib's server with its connections handled so that idle and slow clients
// cannot stall it: connections wait in IdleConnections (no worker held) until
// their whole request, head and body, has arrived; a worker pool sized for the
// machine serves it without ever waiting for the client, and hands an answer the
// client does not take at once back to the waiting room to send; the queue of
// requests waiting for a worker is bounded (503 beyond it), and so are the bytes
// held for slow clients (BufferBudget).
class GuardedServer : public httplib::Server
{
public:
    struct Limits
    {
        IdleConnections::Limits connections;
        size_t workers = defaultWorkers();
        // Requests waiting for a worker; one more is refused with 503.
        size_t maxQueued = 0; // 0: 8 per worker
        // Request bodies still arriving and answers still going out, for all connections together.
        size_t bufferBudget = 64 * 1024 * 1024;
        int maxRequestsPerConnection = 1000;
        // How long a worker that has just answered waits on the connection for the client's next
        // request, when no other request waits for a worker (0: not at all). A busy machine can
        // take a few milliseconds to let the client send it.
        std::chrono::microseconds linger{5000};
        // Workers waiting like that at one time; 0: half of them, so the others are always free
        // for the requests of other connections.
        size_t maxLingering = 0;
    };

    explicit GuardedServer(Limits limits);
    ~GuardedServer() override;

    // Four workers per core, at least 16: a worker often waits on the database or a client.
    static size_t defaultWorkers();
    // Stops taking connections, closes the waiting ones and lets queued requests finish.
    void shutDown();

private:
    bool process_and_close_socket(socket_t sock) override;
    void dispatch(IdleConnections::Connection connection);
    void serve(IdleConnections::Connection connection);
    // True when the connection's next request head is complete, read within the linger time.
    bool awaitNextHead(IdleConnections::Connection& connection);

    Limits m_limits;
    BufferBudget m_budget;
    std::unique_ptr<httplib::ThreadPool> m_workers;
    std::unique_ptr<IdleConnections> m_idle;
    std::atomic<size_t> m_queued{0};
    std::atomic<size_t> m_lingering{0};
    std::atomic<bool> m_stopping{false};
};
