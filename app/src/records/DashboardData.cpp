/*
 * Reads and writes the dashboard answer. Counts must be whole JSON numbers, message is optional
 * text, and qr_Data is a nested object handed to QrData. toJson always writes all seven keys, with
 * null for absent ones.
 */
#include "records/DashboardData.h"

#include "records/JsonFields.h"
#include "records/RecordError.h"

#include <cmath>
#include <limits>

namespace {

std::optional<qint64> optionalInteger(const QJsonObject& json, const QString& key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    const double number = value.toDouble();
    // Doubles hold whole numbers exactly only up to 2^53; larger ones are not a count we can trust.
    constexpr double limit = 9007199254740992.0;
    // Only a JSON number that is whole and within ±2^53 passes. For example, 12.0 gives 12, while
    // 12.5, the string "12" or 2^53+2 throw RecordError.
    if (!value.isDouble() || number != std::trunc(number) || std::abs(number) > limit)
        throw RecordError(QStringLiteral("\"%1\" must be an integer").arg(key));
    // The cast is exact because the value is whole and inside the limit.
    return static_cast<qint64>(number);
}

QJsonValue toJson(const std::optional<qint64>& value)
{
    // QJsonValue keeps the integer as a double, so any value that passed optionalInteger reads
    // back unchanged.
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

} // namespace

DashboardData DashboardData::fromJson(const QJsonObject& json)
{
    DashboardData data;
    data.status = optionalInteger(json, QStringLiteral("status"));
    data.message = JsonFields::optionalString(json, QStringLiteral("message"));
    data.total_students = optionalInteger(json, QStringLiteral("total_students"));
    data.total_students_present = optionalInteger(json, QStringLiteral("total_students_present"));
    data.added_this_month = optionalInteger(json, QStringLiteral("added_this_month"));
    data.total_admins = optionalInteger(json, QStringLiteral("total_admins"));
    const QJsonValue qr = json.value(QStringLiteral("qr_Data"));
    // An absent or null qr_Data leaves the field empty; any kind other than an object throws.
    if (!qr.isUndefined() && !qr.isNull()) {
        if (!qr.isObject())
            throw RecordError(QStringLiteral("\"qr_Data\" must be an object"));
        data.qr_Data = QrData::fromJson(qr.toObject());
    }
    return data;
}

QJsonObject DashboardData::toJson() const
{
    return QJsonObject{
        {QStringLiteral("status"), ::toJson(status)},
        {QStringLiteral("message"), JsonFields::toJson(message)},
        {QStringLiteral("total_students"), ::toJson(total_students)},
        {QStringLiteral("total_students_present"), ::toJson(total_students_present)},
        {QStringLiteral("added_this_month"), ::toJson(added_this_month)},
        {QStringLiteral("total_admins"), ::toJson(total_admins)},
        {QStringLiteral("qr_Data"), qr_Data ? QJsonValue(qr_Data->toJson()) : QJsonValue(QJsonValue::Null)},
    };
}
