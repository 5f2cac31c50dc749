/*
 * Reads single keys of service objects for both QJsonObject and RecordObject. The strict readers
 * accept a string or null/absent and send every other kind to refuseKind, which throws a
 * RecordError naming the key and the kind. The lenient text readers go through textOf, which
 * renders any kind as text. toJson maps an optional text back, with absent becoming null.
 */
#include "records/JsonFields.h"

#include "records/RecordError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QVariant>

#include <cmath>

namespace {

QString kindName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::Bool: return QStringLiteral("a boolean");
    case QJsonValue::Double: return QStringLiteral("a number");
    case QJsonValue::Array: return QStringLiteral("an array");
    case QJsonValue::Object: return QStringLiteral("an object");
    default: return QStringLiteral("not a string");
    }
}

std::optional<QString> readString(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        JsonFields::refuseKind(QLatin1StringView(key.toLatin1()), value.type());
    return value.toString();
}

} // namespace

void JsonFields::refuseKind(QLatin1StringView key, QJsonValue::Type type)
{
    throw RecordError(QStringLiteral("\"%1\" must be a string, got %2").arg(key, kindName(type)));
}

QString JsonFields::stringOrEmpty(const QJsonObject& object, const QString& key)
{
    return readString(object, key).value_or(QString());
}

std::optional<QString> JsonFields::optionalString(const QJsonObject& object, const QString& key)
{
    return readString(object, key);
}

QString JsonFields::stringOrEmpty(const RecordObject& object, QLatin1StringView key)
{
    return object.string(key).value_or(QString());
}

std::optional<QString> JsonFields::optionalString(const RecordObject& object, QLatin1StringView key)
{
    return object.string(key);
}

std::optional<QString> JsonFields::optionalText(const RecordObject& object, QLatin1StringView key)
{
    return textOf(object.value(key));
}

std::optional<QString> JsonFields::optionalText(const QJsonObject& object, const QString& key)
{
    return textOf(object.value(key));
}

std::optional<QString> JsonFields::textOf(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Undefined:
    case QJsonValue::Null: return std::nullopt;
    case QJsonValue::String: return value.toString();
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        // Whole numbers keep their integer text (1500, not 1500.0 or 1.5e3).
        const QVariant v = value.toVariant();
        // When Qt holds the number as an integer, toVariant reports LongLong and the exact integer
        // text comes out, so 1500 gives "1500".
        if (v.typeId() == QMetaType::LongLong)
            return QString::number(v.toLongLong());
        const double d = value.toDouble();
        // A whole double below 9.0e15 in magnitude still prints as an integer, so 2.0 gives "2".
        // The bound keeps the cast within the range where every integer is exact in a double and
        // fits qint64.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
            return QString::number(static_cast<qint64>(d));
        // Fractions and larger magnitudes get the shortest form that reads back to the same
        // double, so 12.5 gives "12.5".
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    // Arrays and objects become their compact JSON text, so an array of 1 and 2 gives "[1,2]".
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    // Reached only for a type outside the cases above.
    return std::nullopt;
}

QJsonValue JsonFields::toJson(const std::optional<QString>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}
