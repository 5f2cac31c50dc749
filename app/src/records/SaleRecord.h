#pragma once

#include "records/RecordObject.h"

#include <QJsonObject>
#include <QString>

// One recorded product sale as the service sends it. All fields are texts; the names are the
// service's JSON keys. The amounts are whole rupees.
struct SaleRecord
{
    QString id = QStringLiteral("null");            // sale id; any JSON value as its text
    QString subscriber_id = QStringLiteral("null"); // the gym; any JSON value as its text
    QString name;
    QString purchase_price = QStringLiteral("0"); // per piece
    QString selling_price = QStringLiteral("0");  // per piece, as charged
    QString profit = QStringLiteral("0");         // of the whole sale
    QString quantity = QStringLiteral("0");
    QString total_bill = QStringLiteral("0"); // selling price times quantity
    QString month;                            // "January" ... "December", as the date formatter writes it
    QString year;
    QString date; // "dd MMM, yyyy"
    QString admin_name;

    // Absent or null keys keep the defaults above; apart from `id` and `subscriber_id`, a present
    // value that is not a string throws RecordError.
    static SaleRecord fromJson(const QJsonObject& json);
    // The same reader for any record object (a list answer's objects straight from its bytes).
    static SaleRecord fromObject(const RecordObject& json);

    friend bool operator==(const SaleRecord&, const SaleRecord&) = default;
};
