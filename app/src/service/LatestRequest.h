#pragma once

#include <exception>
#include <memory>
#include <utility>

// The reads a screen makes for one thing it shows (a report, a list, a member's history): the
// last one started wins. Starting another, or the screen going away with its LatestRequest,
// drops every earlier one: its requests end in RequestDropped, which no controller reports, so
// an answer that was superseded or whose screen is gone is neither drawn nor announced.
//
//     const auto ticket = m_latest.next();
//     const auto rows = co_await ticket.join([&] { return controller->fetch(month, year); });
//     if (!ticket.isCurrent())
//         co_return;
class LatestRequest
{
    struct State
    {
        bool dropped = false;
    };

public:
    class Ticket
    {
    public:
        Ticket() = default;
        // Neither superseded nor left behind by its screen.
        bool isCurrent() const { return m_state && !m_state->dropped; }
        bool isDropped() const { return m_state && m_state->dropped; }

        // Calls `start` (a controller's read) so that the requests it sends before its first wait
        // belong to this ticket; hands back what `start` returned (the task to await).
        template <typename Start>
        auto join(Start&& start) const
        {
            const Joining joining(m_state);
            return std::forward<Start>(start)();
        }

    private:
        friend class LatestRequest;
        explicit Ticket(std::shared_ptr<State> state)
            : m_state(std::move(state))
        {}
        std::shared_ptr<State> m_state;
    };

    LatestRequest() = default;
    ~LatestRequest() { drop(); }
    LatestRequest(const LatestRequest&) = delete;
    LatestRequest& operator=(const LatestRequest&) = delete;

    // Drops the current request and starts the next.
    Ticket next();
    // Drops the current request; no request is current until the next.
    void drop();

    // The ticket whose join() is running on this thread (what a request being sent belongs to).
    static Ticket joined();

private:
    class Joining
    {
    public:
        explicit Joining(std::shared_ptr<State> state);
        ~Joining();
        Joining(const Joining&) = delete;
        Joining& operator=(const Joining&) = delete;

    private:
        std::shared_ptr<State> m_previous;
    };

    std::shared_ptr<State> m_current;
};

// The end of a request whose ticket was dropped while it was under way.
class RequestDropped : public std::exception
{
public:
    const char* what() const noexcept override { return "request superseded or its screen left"; }
};
