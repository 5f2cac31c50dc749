#pragma once

#include <chrono>
#include <optional>

// Holds back the answer of the request this thread is handling until a given moment, without
// the thread waiting for it: the answer is handed to the waiting room, which sends it then.
// A sign-in that is being slowed down is decided at once, but nobody learns how it went early.
class AnswerHold
{
public:
    using Clock = std::chrono::steady_clock;

    static void until(Clock::time_point when);
    // The moment set for the current request, if any; clears it.
    static std::optional<Clock::time_point> take();
    static bool active();
};
