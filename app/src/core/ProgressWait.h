#pragma once

#include <QtGlobal>

// The progress indicator held for as long as one request is under way. Opening one puts the
// indicator up (unless another wait holds it already); the indicator goes down when the last open
// wait closes, by close() or by going out of scope, so an exception or an early return cannot
// leave it up and no wait closes an indicator another one still holds. A wait can be handed on
// (moved) to whoever closes it; a moved-from wait holds nothing.
//
// Hold it across the request's co_await and close it before the outcome is shown:
//     ProgressWait wait;
//     const ServiceAnswer answer = co_await ServiceClient::get(...);
//     wait.close();
//     Feedback::instance().showSnackbar(...);
class ProgressWait
{
public:
    ProgressWait();
    ~ProgressWait();
    ProgressWait(ProgressWait&& other) noexcept;
    ProgressWait& operator=(ProgressWait&& other) noexcept;
    ProgressWait(const ProgressWait&) = delete;
    ProgressWait& operator=(const ProgressWait&) = delete;

    // Lets go of the indicator; it goes down when no other wait holds it. Harmless when closed.
    void close();
    bool isOpen() const { return m_open; }

    // True while any wait is open: one request is under way and nothing else should start.
    static bool anyOpen();

private:
    bool m_open = false;
    // Which installed Feedback the indicator was opened on: a wait that outlives its Feedback
    // (a test's recorder) touches the next one not at all.
    quint64 m_installation = 0;
};
