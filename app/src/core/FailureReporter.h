#pragma once

#include "service/ServiceError.h"

#include <QString>

#include <exception>

// The one way a request that failed below HTTP, or whose answer could not be read, reaches the
// operator: a diagnostic line "<operation>: <cause>" and the message dialog "Error" with the cause
// (a few forms say it in a snackbar instead).
// The progress indicator is its owner's (ProgressWait): close it before reporting.
class FailureReporter
{
public:
    // The operator's text for a failure: a ServiceError's or RecordError's message, else what().
    static QString causeText(const std::exception& error);

    // A user-started request: the diagnostic line and the "Error" dialog with the cause.
    static void report(const QString& operation, const std::exception& error);
    static void report(const QString& operation, const QString& cause);
    // The same in the red "Error" snackbar, whose text is `shown` (the cause, or a sentence around it).
    static void reportInSnackbar(const QString& operation, const QString& cause, const QString& shown);
    // The same, giving back the failure for the caller to pass on: `throw FailureReporter::reported(...)`.
    static ServiceError reported(const QString& operation, const QString& cause);
    static ServiceError reported(const QString& operation, const std::exception& error);

    // A background request: the diagnostic line only.
    static void log(const QString& operation, const std::exception& error);
};
