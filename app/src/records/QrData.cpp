/*
 * Converts the app-link record to and from JSON. Every key is read as a strict optional string,
 * and toJson writes absent fields as null.
 */
#include "records/QrData.h"

#include "records/JsonFields.h"

QrData QrData::fromJson(const QJsonObject& json)
{
    QrData data;
    data.id = JsonFields::optionalString(json, QStringLiteral("id"));
    data.android_app_link = JsonFields::optionalString(json, QStringLiteral("android_app_link"));
    data.ios_app_link = JsonFields::optionalString(json, QStringLiteral("ios_app_link"));
    return data;
}

QJsonObject QrData::toJson() const
{
    // All three keys are always present in the output.
    return QJsonObject{
        {QStringLiteral("id"), JsonFields::toJson(id)},
        {QStringLiteral("android_app_link"), JsonFields::toJson(android_app_link)},
        {QStringLiteral("ios_app_link"), JsonFields::toJson(ios_app_link)},
    };
}
