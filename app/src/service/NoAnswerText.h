#pragma once

#include "service/Endpoint.h"

#include <QString>

#include <chrono>

// What the operator reads when the service did not answer in time: that it did not, and for a
// write what may have happened and where to look before doing it again (the write may have been
// stored before the answer was lost).
class NoAnswerText
{
public:
    static QString forEndpoint(Endpoint endpoint, std::chrono::milliseconds limit);
};
