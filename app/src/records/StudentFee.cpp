/*
 * Decodes one fee payment from a JSON object or any RecordObject: fromJson wraps the object and
 * hands it to fromObject, which reads every field as optional text and stamps the caller's baseUrl
 * on the record.
 */
#include "records/StudentFee.h"

#include "records/JsonFields.h"

StudentFee StudentFee::fromJson(const QJsonObject& json, const QString& baseUrl)
{
    return fromObject(QJsonRecordObject(json), baseUrl);
}

StudentFee StudentFee::fromObject(const RecordObject& json, const QString& baseUrl)
{
    auto text = [&json](const char* key) { return JsonFields::optionalString(json, QLatin1StringView(key)); };
    StudentFee f;
    f.id = text("id");
    f.student_id = text("student_id");
    f.name = text("name");
    f.image_url = text("image_url");
    f.father_name = text("father_name");
    f.amount = text("amount");
    f.recieve_date = text("recieve_date");
    f.month = text("month");
    f.year = text("year");
    f.takenBy = text("takenBy");
    text("remaining_amount"); // accepted, not kept; a wrong kind still fails the record
    // baseUrl is stored as given, even when empty; the answer itself never supplies it.
    f.baseUrl = baseUrl;
    return f;
}
