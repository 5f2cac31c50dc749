/*
 * Carries a QString message through std::runtime_error by storing it as UTF-8 and decoding it back
 * in message().
 */
#include "records/RecordError.h"

RecordError::RecordError(const QString& message)
    : std::runtime_error(message.toStdString())
{}

QString RecordError::message() const
{
    return QString::fromUtf8(what());
}
