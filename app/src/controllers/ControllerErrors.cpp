#include "controllers/ControllerErrors.h"

#include "core/Commons.h"

#include <cstdio>

ServiceError ControllerErrors::reported(const QString& cause)
{
    Commons::hideProgressDialog();
    Commons::showCommonDialog(QStringLiteral("Error"), cause);
    log(QStringLiteral("Error: ") + cause);
    return ServiceError(cause);
}

void ControllerErrors::log(const QString& line)
{
    std::fputs(line.toUtf8().append('\n').constData(), stdout);
    std::fflush(stdout);
}
