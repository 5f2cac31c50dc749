/*
 * Reads a product sale from a QJsonObject or any RecordObject. id and subscriber_id take the text
 * form of any value, while the other fields take strict strings. An absent or null key leaves the
 * field's default.
 */
#include "records/SaleRecord.h"

#include "records/JsonFields.h"

SaleRecord SaleRecord::fromJson(const QJsonObject& json)
{
    return fromObject(QJsonRecordObject(json));
}

SaleRecord SaleRecord::fromObject(const RecordObject& json)
{
    SaleRecord sale;
    // The helper writes only when a string is present, so absent or null keeps defaults such as
    // "0", while a non-string throws.
    const auto text = [&json](const char* key, QString& field) {
        if (auto value = JsonFields::optionalString(json, QLatin1StringView(key)))
            field = *value;
    };
    // A numeric id such as 42 becomes "42", and an absent id keeps "null".
    sale.id = JsonFields::optionalText(json, QLatin1StringView("id")).value_or(sale.id);
    sale.subscriber_id
        = JsonFields::optionalText(json, QLatin1StringView("subscriber_id")).value_or(sale.subscriber_id);
    text("name", sale.name);
    text("purchase_price", sale.purchase_price);
    text("selling_price", sale.selling_price);
    text("profit", sale.profit);
    text("quantity", sale.quantity);
    text("total_bill", sale.total_bill);
    text("month", sale.month);
    text("year", sale.year);
    text("date", sale.date);
    text("admin_name", sale.admin_name);
    return sale;
}
