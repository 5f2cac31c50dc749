/*
 * Reports a failure below HTTP or an unreadable answer: hides the progress dialog, shows and logs
 * the cause, and returns the ServiceError for the caller to throw.
 */
#include "controllers/ControllerErrors.h"

#include "core/Commons.h"
#include "store/DiagnosticLog.h"

ServiceError ControllerErrors::reported(const QString& cause)
{
    Commons::hideProgressDialog();
    Commons::showCommonDialog(QStringLiteral("Error"), cause);
    log(QStringLiteral("Error: ") + cause);
    return ServiceError(cause);
}

void ControllerErrors::log(const QString& line)
{
    DiagnosticLog::print(line);
}
