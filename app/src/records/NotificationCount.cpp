/*
 * Reads and writes the stored notification count, with both fields as plain strings and absent or
 * null read as empty.
 */
#include "records/NotificationCount.h"

#include "records/JsonFields.h"

NotificationCount NotificationCount::fromJson(const QJsonObject& json)
{
    NotificationCount n;
    n.id = JsonFields::stringOrEmpty(json, QStringLiteral("id"));
    n.count = JsonFields::stringOrEmpty(json, QStringLiteral("count"));
    return n;
}

QJsonObject NotificationCount::toJson() const
{
    // Both keys are always written, even when count is empty.
    return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("count"), count}};
}
