/*
 * Gives RecordObject its default strict string reader, built on value() so any subclass gets it.
 */
#include "records/RecordObject.h"

#include "records/JsonFields.h"

std::optional<QString> RecordObject::string(QLatin1StringView key) const
{
    const QJsonValue found = value(key);
    if (found.isUndefined() || found.isNull())
        return std::nullopt;
    // refuseKind throws, so only a string reaches the conversion.
    if (!found.isString())
        JsonFields::refuseKind(key, found.type());
    return found.toString();
}
