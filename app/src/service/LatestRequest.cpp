/*
 * next() marks the previous state dropped before creating a new one; Joining sets the thread-local
 * joined state and restores the earlier one when destroyed, so nested joins unwind in order.
 */
#include "service/LatestRequest.h"

namespace {

thread_local std::shared_ptr<void> t_joined;

} // namespace

LatestRequest::Ticket LatestRequest::next()
{
    drop();
    m_current = std::make_shared<State>();
    return Ticket(m_current);
}

void LatestRequest::drop()
{
    if (m_current)
        m_current->dropped = true;
    m_current.reset();
}

LatestRequest::Ticket LatestRequest::joined()
{
    return Ticket(std::static_pointer_cast<State>(t_joined));
}

LatestRequest::Joining::Joining(std::shared_ptr<State> state)
    : m_previous(std::static_pointer_cast<State>(t_joined))
{
    t_joined = std::move(state);
}

LatestRequest::Joining::~Joining()
{
    t_joined = std::move(m_previous);
}
