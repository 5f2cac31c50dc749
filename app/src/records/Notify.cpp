/*
 * Converts a notification to and from JSON using strict optional strings, and splits its date_time
 * at the last space into a date part and a time part.
 */
#include "records/Notify.h"

#include "records/JsonFields.h"

Notify Notify::fromJson(const QJsonObject& json)
{
    Notify n;
    n.id = JsonFields::optionalString(json, QStringLiteral("id"));
    n.title = JsonFields::optionalString(json, QStringLiteral("title"));
    n.message = JsonFields::optionalString(json, QStringLiteral("message"));
    n.date_time = JsonFields::optionalString(json, QStringLiteral("date_time"));
    return n;
}

QJsonObject Notify::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), JsonFields::toJson(id)},
        {QStringLiteral("title"), JsonFields::toJson(title)},
        {QStringLiteral("message"), JsonFields::toJson(message)},
        {QStringLiteral("date_time"), JsonFields::toJson(date_time)},
    };
}

QString Notify::datePart() const
{
    if (!date_time)
        return {};
    // Splitting at the last space lets the date keep spaces of its own. For example, "dd MMM, yyyy
    // HH:mm" yields the date "dd MMM, yyyy" and the time "HH:mm".
    const qsizetype space = date_time->lastIndexOf(QLatin1Char(' '));
    return space < 0 ? *date_time : date_time->left(space);
}

QString Notify::timePart() const
{
    if (!date_time)
        return {};
    const qsizetype space = date_time->lastIndexOf(QLatin1Char(' '));
    // With no space, datePart already returned the whole text, so there is no time part.
    return space < 0 ? QString() : date_time->mid(space + 1);
}
