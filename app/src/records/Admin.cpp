/*
 * Converts a staff account to and from JSON through the JsonFields helpers. The two directions are
 * not symmetric: fromJson reads the password, but toJson never writes it.
 */
#include "records/Admin.h"

#include "records/JsonFields.h"

Admin Admin::fromJson(const QJsonObject& json)
{
    Admin a;
    a.id = JsonFields::optionalString(json, QStringLiteral("id"));
    a.subscriber_id = JsonFields::optionalString(json, QStringLiteral("subscriber_id"));
    // These four fields come back as "" when absent, unlike id and subscriber_id.
    a.name = JsonFields::stringOrEmpty(json, QStringLiteral("name"));
    a.type = JsonFields::stringOrEmpty(json, QStringLiteral("type"));
    a.username = JsonFields::stringOrEmpty(json, QStringLiteral("username"));
    a.password = JsonFields::stringOrEmpty(json, QStringLiteral("password"));
    return a;
}

QJsonObject Admin::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), JsonFields::toJson(id)},
        {QStringLiteral("subscriber_id"), JsonFields::toJson(subscriber_id)},
        {QStringLiteral("name"), JsonFields::toJson(name)},
        {QStringLiteral("type"), JsonFields::toJson(type)},
        {QStringLiteral("username"), JsonFields::toJson(username)},
    };
}
