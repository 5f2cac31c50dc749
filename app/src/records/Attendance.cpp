/*
 * fromJson wraps the object in QJsonRecordObject, so both entry points share fromObject and read
 * each key the same way.
 */
#include "records/Attendance.h"

#include "records/JsonFields.h"

Attendance Attendance::fromJson(const QJsonObject& json)
{
    return fromObject(QJsonRecordObject(json));
}

Attendance Attendance::fromObject(const RecordObject& json)
{
    auto text = [&json](const char* key) { return JsonFields::optionalString(json, QLatin1StringView(key)); };
    Attendance a;
    a.id = text("id");
    a.student_id = text("student_id");
    a.month = text("month");
    a.year = text("year");
    a.date = text("date");
    a.time = text("time");
    return a;
}
