/*
 * Converts a decoded value to the type a caller asks for, giving 0, false or an empty text when
 * the stored kind does not fit, and renders it as JSON.
 */
#include "store/BoxValue.h"

#include "store/AdapterRegistry.h"
#include "store/TypeAdapter.h"

#include <cmath>

qint64 BoxValue::toInt() const
{
    switch (type()) {
    case Type::Int: return std::get<qint64>(m_value);
    case Type::Double: {
        const double d = std::get<double>(m_value);
        // Doubles outside ±9.2e18, NaN and infinities become 0, so the cast to qint64 stays
        // defined.
        return std::isfinite(d) && std::fabs(d) < 9.2e18 ? qint64(d) : 0;
    }
    default: return 0;
    }
}

double BoxValue::toDouble() const
{
    switch (type()) {
    case Type::Int: return double(std::get<qint64>(m_value));
    case Type::Double: return std::get<double>(m_value);
    default: return 0.0;
    }
}

bool BoxValue::toBool() const
{
    return type() == Type::Bool && std::get<bool>(m_value);
}

QString BoxValue::toText() const
{
    return text().value_or(QString());
}

std::optional<QString> BoxValue::text() const
{
    if (const QString* s = std::get_if<QString>(&m_value))
        return *s;
    return std::nullopt;
}

QJsonValue BoxValue::toJson(const AdapterRegistry& registry) const
{
    switch (type()) {
    case Type::Null: return QJsonValue(QJsonValue::Null);
    case Type::Int: return QJsonValue(toInt());
    case Type::Double: return QJsonValue(toDouble());
    case Type::Bool: return QJsonValue(toBool());
    case Type::Text: return QJsonValue(toText());
    case Type::Record: {
        const Record* r = record();
        // A record whose typeId has no registered adapter shows as JSON null.
        if (const TypeAdapter* adapter = registry.find(r->typeId))
            return adapter->toJson(r->value);
        return QJsonValue(QJsonValue::Null);
    }
    }
    // Reached only if type() returns a value outside the enum, since the switch covers every Type.
    return QJsonValue(QJsonValue::Null);
}
