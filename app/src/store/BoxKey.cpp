/*
 * Gives keys their JSON and display forms and their order: any integer key sorts before any text
 * key, integers numerically, texts as QString compares them.
 */
#include "store/BoxKey.h"

QJsonValue BoxKey::toJson() const
{
    return isInt() ? QJsonValue(qint64(toInt())) : QJsonValue(toText());
}

QString BoxKey::toDisplayString() const
{
    return isInt() ? QString::number(toInt()) : QLatin1Char('"') + toText() + QLatin1Char('"');
}

bool operator<(const BoxKey& a, const BoxKey& b)
{
    if (a.isInt() != b.isInt())
        return a.isInt();
    if (a.isInt())
        return a.toInt() < b.toInt();
    // QString compares UTF-16 code units, i.e. character codes.
    return a.toText() < b.toText();
}
