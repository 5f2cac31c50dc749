/*
 * Builds an Expence from one service object, reading each of its six keys as an optional string
 * through JsonFields.
 */
#include "records/Expence.h"

#include "records/JsonFields.h"

Expence Expence::fromJson(const QJsonObject& json)
{
    auto text = [&json](const char* key) { return JsonFields::optionalString(json, QLatin1String(key)); };
    Expence e;
    e.id = text("id");
    e.name = text("name");
    e.amount = text("amount");
    e.date = text("date");
    e.month = text("month");
    e.year = text("year");
    return e;
}
