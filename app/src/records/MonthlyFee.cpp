/*
 * Reads and writes the fee schedule. Reading is lenient and turns any JSON value under a key into
 * text. Writing always emits all four keys.
 */
#include "records/MonthlyFee.h"

#include "records/JsonFields.h"

MonthlyFee MonthlyFee::fromJson(const QJsonObject& json)
{
    MonthlyFee f;
    // optionalText lets a fee sent as the number 1500 read as "1500" instead of throwing.
    f.id = JsonFields::optionalText(json, QStringLiteral("id"));
    f.standard_monthly_fee = JsonFields::optionalText(json, QStringLiteral("standard_monthly_fee"));
    f.premium_monthly_fee = JsonFields::optionalText(json, QStringLiteral("premium_monthly_fee"));
    f.admission_fee = JsonFields::optionalText(json, QStringLiteral("admission_fee"));
    return f;
}

QJsonObject MonthlyFee::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), JsonFields::toJson(id)},
        {QStringLiteral("standard_monthly_fee"), JsonFields::toJson(standard_monthly_fee)},
        {QStringLiteral("premium_monthly_fee"), JsonFields::toJson(premium_monthly_fee)},
        {QStringLiteral("admission_fee"), JsonFields::toJson(admission_fee)},
    };
}
