/*
 * Turns exceptions into operator text and sends every failure two ways: a diagnostic line built
 * from the operation and cause, and a dialog or snackbar through Feedback. The reported overloads
 * do the same and hand back a ServiceError carrying the cause for the caller to throw.
 */
#include "core/FailureReporter.h"

#include "core/Feedback.h"
#include "records/RecordError.h"
#include "store/DiagnosticLog.h"

QString FailureReporter::causeText(const std::exception& error)
{
    // Service and record errors are checked before the fallback to what(), so their own message is
    // shown instead of the generic text.
    if (const auto* service = dynamic_cast<const ServiceError*>(&error))
        return service->message();
    if (const auto* record = dynamic_cast<const RecordError*>(&error))
        return record->message();
    return QString::fromUtf8(error.what());
}

void FailureReporter::report(const QString& operation, const std::exception& error)
{
    report(operation, causeText(error));
}

void FailureReporter::report(const QString& operation, const QString& cause)
{
    DiagnosticLog::print(operation + QStringLiteral(": ") + cause);
    Feedback::instance().showCommonDialog(QStringLiteral("Error"), cause);
}

void FailureReporter::reportInSnackbar(const QString& operation, const QString& cause, const QString& shown)
{
    DiagnosticLog::print(operation + QStringLiteral(": ") + cause);
    Feedback::instance().showSnackbar(QStringLiteral("Error"), shown, Feedback::SnackbarStyle::Error);
}

ServiceError FailureReporter::reported(const QString& operation, const QString& cause)
{
    report(operation, cause);
    return ServiceError(cause);
}

ServiceError FailureReporter::reported(const QString& operation, const std::exception& error)
{
    return reported(operation, causeText(error));
}

void FailureReporter::log(const QString& operation, const std::exception& error)
{
    DiagnosticLog::print(operation + QStringLiteral(": ") + causeText(error));
}
