/*
 * Reads and writes the local settings record, checking the kind of each of its two keys and
 * keeping defaults for absent or null ones.
 */
#include "records/Settings.h"

#include "records/RecordError.h"

#include <cmath>

Settings Settings::fromJson(const QJsonObject& json)
{
    Settings s;
    const QJsonValue id = json.value(QStringLiteral("id"));
    if (!id.isUndefined() && !id.isNull()) {
        // A fractional id such as 3.5 fails because trunc gives 3. For a non-number, the NaN
        // fallback also fails the comparison.
        const double d = id.toDouble(std::nan(""));
        if (!id.isDouble() || d != std::trunc(d))
            throw RecordError(QStringLiteral("\"id\" must be a whole number"));
        s.id = id.toInteger();
    }
    const QJsonValue keep = json.value(QStringLiteral("keepFixedFee"));
    if (!keep.isUndefined() && !keep.isNull()) {
        if (!keep.isString())
            throw RecordError(QStringLiteral("\"keepFixedFee\" must be a string"));
        s.keepFixedFee = keep.toString();
    }
    return s;
}

QJsonObject Settings::toJson() const
{
    // Both keys are always written, with id as a JSON number.
    return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("keepFixedFee"), keepFixedFee}};
}
