#pragma once

#include "service/AnswerDataList.h"
#include "service/ServiceError.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <type_traits>

// One answer of the service: the HTTP status and the body's JSON object. Building one already
// proved the body is a JSON object; what remains is judging it by the shared rules below.
// A list read (ServiceClient::getList) keeps a "data" list out of `json`, parsed in `dataList`;
// the readers below give the same results either way.
struct ServiceAnswer
{
    int status = 0;
    QJsonObject json;
    std::shared_ptr<const AnswerDataList> dataList;

    bool isOk() const { return status == 200; }
    // "message" as text; "" when absent or not a text.
    QString message() const;
    // Status 200 and "message" equal to one of `successTexts`.
    bool isSuccess(const QStringList& successTexts) const;
    bool hasData() const { return dataList || json.contains(QLatin1String("data")); }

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
        if constexpr (std::is_same_v<Record, Student>) {
            if (dataList)
                return dataList->students();
        }
        QList<Record> list;
        if constexpr (requires(const RecordObject& object) { Record::fromObject(object); }) {
            if (dataList) {
                list.reserve(dataList->size());
                dataList->forEachObject(
                    [&list](const RecordObject& object) { list.append(Record::fromObject(object)); });
                return list;
            }
        }
        for (const QJsonObject& object : dataObjects())
            list.append(Record::fromJson(object));
        return list;
    }
    // Hands every object of "data", in order, to `read`; the same lists and errors as dataObjects.
    void forEachDataObject(const std::function<void(const RecordObject&)>& read) const;
};
