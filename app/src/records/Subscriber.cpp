/*
 * Converts the signed-in gym account to and from JSON: fromJson reads ten named keys as plain
 * strings, and toJson writes those same ten keys back, so a round trip keeps every field and drops
 * any key outside them.
 */
#include "records/Subscriber.h"

#include "records/JsonFields.h"

Subscriber Subscriber::fromJson(const QJsonObject& json)
{
    Subscriber s;
    // stringOrEmpty turns an absent or null key into an empty QString, so after decoding a missing
    // field cannot be told apart from one sent as "".
    s.id = JsonFields::stringOrEmpty(json, QStringLiteral("id"));
    s.gym_name = JsonFields::stringOrEmpty(json, QStringLiteral("gym_name"));
    s.owner_name = JsonFields::stringOrEmpty(json, QStringLiteral("owner_name"));
    s.owner_phone = JsonFields::stringOrEmpty(json, QStringLiteral("owner_phone"));
    s.owner_cnic = JsonFields::stringOrEmpty(json, QStringLiteral("owner_cnic"));
    s.store_name = JsonFields::stringOrEmpty(json, QStringLiteral("store_name"));
    s.country = JsonFields::stringOrEmpty(json, QStringLiteral("country"));
    s.city = JsonFields::stringOrEmpty(json, QStringLiteral("city"));
    s.address = JsonFields::stringOrEmpty(json, QStringLiteral("address"));
    s.username = JsonFields::stringOrEmpty(json, QStringLiteral("username"));
    return s;
}

QJsonObject Subscriber::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("gym_name"), gym_name},
        {QStringLiteral("owner_name"), owner_name},
        {QStringLiteral("owner_phone"), owner_phone},
        {QStringLiteral("owner_cnic"), owner_cnic},
        {QStringLiteral("store_name"), store_name},
        {QStringLiteral("country"), country},
        {QStringLiteral("city"), city},
        {QStringLiteral("address"), address},
        {QStringLiteral("username"), username},
    };
}
