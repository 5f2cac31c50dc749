/*
 * Stores the text as UTF-8 for what(); message() decodes it back.
 */
#include "service/ServiceError.h"

ServiceError::ServiceError(const QString& message)
    : std::runtime_error(message.toStdString())
{}

QString ServiceError::message() const
{
    return QString::fromStdString(what());
}
