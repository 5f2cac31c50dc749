#pragma once

#include "records/RecordObject.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// Readers for one key of a service object, shared by the records' fromJson.
class JsonFields
{
public:
    // The string under key; "" when absent or null; any other kind throws RecordError.
    static QString stringOrEmpty(const QJsonObject& object, const QString& key);
    // The string under key; absent when absent or null; any other kind throws RecordError.
    static std::optional<QString> optionalString(const QJsonObject& object, const QString& key);
    // The text form of whatever stands under key (numbers as decimal text); absent when absent or null.
    static std::optional<QString> optionalText(const QJsonObject& object, const QString& key);
    // The same for any record object.
    static QString stringOrEmpty(const RecordObject& object, QLatin1StringView key);
    static std::optional<QString> optionalString(const RecordObject& object, QLatin1StringView key);
    static std::optional<QString> optionalText(const RecordObject& object, QLatin1StringView key);
    // The text form of a value as optionalText reads it.
    static std::optional<QString> textOf(const QJsonValue& value);
    // The RecordError for a value of kind `type` under `key` where a string (or null) belongs.
    [[noreturn]] static void refuseKind(QLatin1StringView key, QJsonValue::Type type);
    // A JSON value for an optional text: the string, or null.
    static QJsonValue toJson(const std::optional<QString>& value);
};
