/*
 * Reads an answer's "message" and its "data" list. "data" comes from the pre-parsed dataList when
 * a list read filled it, and otherwise from the JSON object; a malformed list throws ServiceError.
 */
#include "service/ServiceAnswer.h"

QString ServiceAnswer::message() const
{
    return json.value(QLatin1String("message")).toString();
}

bool ServiceAnswer::isSuccess(const QStringList& successTexts) const
{
    const QJsonValue value = json.value(QLatin1String("message"));
    // A "message" that is not text never counts as success, even when an empty string is among the
    // success texts.
    return isOk() && value.isString() && successTexts.contains(value.toString());
}

QList<QJsonObject> ServiceAnswer::dataObjects() const
{
    if (dataList)
        return dataList->objects();
    const QJsonValue data = json.value(QLatin1String("data"));
    // Absent and null "data" both read as an empty list here, while firstDataObject throws for
    // them.
    if (data.isUndefined() || data.isNull())
        return {};
    if (!data.isArray())
        throw ServiceError(QStringLiteral("The answer's \"data\" is not a list"));
    QList<QJsonObject> objects;
    for (const QJsonValue& element : data.toArray()) {
        if (!element.isObject())
            throw ServiceError(QStringLiteral("The answer's \"data\" holds a value that is not an object"));
        objects.append(element.toObject());
    }
    return objects;
}

QJsonObject ServiceAnswer::firstDataObject() const
{
    if (dataList)
        return dataList->firstObject();
    const QJsonValue data = json.value(QLatin1String("data"));
    if (!data.isArray())
        throw ServiceError(QStringLiteral("The answer's \"data\" is not a list"));
    const QJsonArray list = data.toArray();
    if (list.isEmpty())
        throw ServiceError(QStringLiteral("The answer's \"data\" list is empty"));
    if (!list.first().isObject())
        throw ServiceError(QStringLiteral("The answer's \"data\" holds a value that is not an object"));
    return list.first().toObject();
}

void ServiceAnswer::forEachDataObject(const std::function<void(const RecordObject&)>& read) const
{
    if (dataList) {
        dataList->forEachObject(read);
        return;
    }
    // dataObjects builds the whole list first, so malformed data throws before `read` is called
    // even once; each object is wrapped so the callback sees the same RecordObject interface
    // either way.
    for (const QJsonObject& object : dataObjects())
        read(QJsonRecordObject(object));
}
