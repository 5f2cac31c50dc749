/*
 * Builds a fee-screen member row from a JSON object or any RecordObject; both entry points share
 * one reader, which takes each field as optional text and leaves isPaid false for the caller to
 * set.
 */
#include "records/StudentByFeeRecord.h"

#include "records/JsonFields.h"

StudentByFeeRecord StudentByFeeRecord::fromJson(const QJsonObject& json)
{
    return fromObject(QJsonRecordObject(json));
}

StudentByFeeRecord StudentByFeeRecord::fromObject(const RecordObject& json)
{
    auto text = [&json](const char* key) { return JsonFields::optionalString(json, QLatin1StringView(key)); };
    StudentByFeeRecord r;
    r.local_id = text("local_id");
    r.name = text("name");
    r.father_name = text("father_name");
    r.image_url = text("image_url");
    r.coming_fee_date = text("coming_fee_date");
    r.last_fee_date = text("last_fee_date");
    r.phone = text("phone");
    r.fee = text("fee");
    text("id"); // accepted, not kept
    return r;
}
