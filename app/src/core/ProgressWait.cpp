/*
 * Keeps one process-wide count of open waits, tied to the Feedback installation they were opened
 * on. The first wait opened shows the progress dialog, and the close that brings the count back to
 * zero hides it. A move hands the open flag to the new object, so each wait is closed by exactly
 * one object.
 */
#include "core/ProgressWait.h"

#include "core/Feedback.h"

#include <utility>

namespace {

// The waits open on the Feedback installed as `installation`.
struct OpenWaits
{
    quint64 installation = 0;
    int count = 0;
};

OpenWaits& openWaits()
{
    static OpenWaits waits;
    // Another Feedback installed since: the waits counted belong to one that is gone.
    if (waits.installation != Feedback::installation())
        waits = {Feedback::installation(), 0};
    return waits;
}

} // namespace

ProgressWait::ProgressWait()
    : m_open(true)
    , m_installation(Feedback::installation())
{
    OpenWaits& waits = openWaits();
    // Post-increment: only the wait that takes the count from 0 to 1 shows the dialog; the others
    // only add to the count.
    if (waits.count++ == 0)
        Feedback::instance().showProgressDialog();
}

ProgressWait::~ProgressWait()
{
    close();
}

ProgressWait::ProgressWait(ProgressWait&& other) noexcept
    : m_open(std::exchange(other.m_open, false))
    , m_installation(other.m_installation)
{}

ProgressWait& ProgressWait::operator=(ProgressWait&& other) noexcept
{
    if (this != &other) {
        close();
        m_open = std::exchange(other.m_open, false);
        m_installation = other.m_installation;
    }
    return *this;
}

void ProgressWait::close()
{
    if (!std::exchange(m_open, false))
        return;
    OpenWaits& waits = openWaits();
    // A wait from an earlier installation leaves the new count alone, and the zero check keeps the
    // count from going below zero.
    if (m_installation != waits.installation || waits.count == 0)
        return;
    if (--waits.count == 0)
        Feedback::instance().hideProgressDialog();
}

bool ProgressWait::anyOpen()
{
    return openWaits().count > 0;
}
