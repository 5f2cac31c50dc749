#pragma once

#include "service/ServiceError.h"

#include <QString>

// How member and fee controllers deal with a request that failed below HTTP or whose answer
// could not be read: the progress indicator never stays up, the user reads the cause in the
// "Error" dialog, and the caller still receives the failure.
class ControllerErrors
{
public:
    // Closes the progress indicator, shows "Error" with `cause`, writes the diagnostic line and
    // returns the error to throw: `throw ControllerErrors::reported(text);`
    static ServiceError reported(const QString& cause);
    // A diagnostic line on standard output.
    static void log(const QString& line);
};
