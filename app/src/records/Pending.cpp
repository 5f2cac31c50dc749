/*
 * Reads a pending due from a QJsonObject or from any RecordObject. fromJson wraps the object, so
 * both paths share one reader of strict optional strings.
 */
#include "records/Pending.h"

#include "records/JsonFields.h"

Pending Pending::fromJson(const QJsonObject& json)
{
    // The wrapper only references json, so it must not outlive this call.
    return fromObject(QJsonRecordObject(json));
}

Pending Pending::fromObject(const RecordObject& json)
{
    auto text = [&json](const char* key) { return JsonFields::optionalString(json, QLatin1StringView(key)); };
    Pending p;
    p.id = text("id");
    p.student_id = text("student_id");
    p.name = text("name");
    p.image_url = text("image_url");
    p.father_name = text("father_name");
    p.total_amount = text("total_amount");
    p.pending_amount = text("pending_amount");
    p.takenBy = text("takenBy");
    p.date = text("date");
    p.recieve_date = text("recieve_date");
    p.regarding = text("regarding");
    // The results are discarded, but these calls still throw RecordError when status or note holds
    // something other than a string.
    text("status"); // accepted, not kept
    text("note");
    return p;
}
