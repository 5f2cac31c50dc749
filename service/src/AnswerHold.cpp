/*
 * Keeps one release moment per thread: repeated until() calls keep the latest one, and take()
 * hands it out once and clears it.
 */
#include "AnswerHold.h"

#include <algorithm>
#include <utility>

namespace {
thread_local std::optional<AnswerHold::Clock::time_point> t_releaseAt;
}

void AnswerHold::until(Clock::time_point when)
{
    t_releaseAt = t_releaseAt ? std::max(*t_releaseAt, when) : when;
}

std::optional<AnswerHold::Clock::time_point> AnswerHold::take()
{
    return std::exchange(t_releaseAt, std::nullopt);
}

bool AnswerHold::active()
{
    return t_releaseAt.has_value();
}
