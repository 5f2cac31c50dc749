/*
 * Stores the message as UTF-8 in std::runtime_error; message() decodes it back to a QString.
 */
#include "store/BoxError.h"

BoxError::BoxError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString())
    , m_kind(kind)
{}

QString BoxError::message() const
{
    return QString::fromUtf8(what());
}
