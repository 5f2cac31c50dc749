#pragma once

#include "service/ServiceError.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// One answer of the service: the HTTP status and the body's JSON object. Building one already
// proved the body is a JSON object; what remains is judging it by the shared rules below.
struct ServiceAnswer
{
    int status = 0;
    QJsonObject json;

    bool isOk() const { return status == 200; }
    // "message" as text; "" when absent or not a text.
    QString message() const;
    // Status 200 and "message" equal to one of `successTexts`.
    bool isSuccess(const QStringList& successTexts) const;
    bool hasData() const { return json.contains(QLatin1String("data")); }

    // The objects of "data" in order; none when "data" is absent or null. Throws ServiceError when
    // "data" is of another kind or holds something other than objects.
    QList<QJsonObject> dataObjects() const;
    // The first object of "data" (the account of a sign-in). Throws ServiceError when "data" is not
    // a list, is empty, or its first element is not an object.
    QJsonObject firstDataObject() const;

    // "data" read element by element with the record's JSON reader (which may throw RecordError).
    template <typename Record>
    QList<Record> records() const
    {
        QList<Record> list;
        for (const QJsonObject& object : dataObjects())
            list.append(Record::fromJson(object));
        return list;
    }
};
