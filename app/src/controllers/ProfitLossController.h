#pragma once

#include "records/StudentFee.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

// The monthly statistics' reads of the month's collected fees and sales (the expenses come from
// ExpensesController).
class ProfitLossController
{
public:
    // What the statistics take from one sale: what the customer paid and the sale's profit.
    struct Sale
    {
        QString total_bill = QStringLiteral("0");
        QString profit = QStringLiteral("0");

        // Absent or null keys keep "0"; a value that is not a string throws RecordError.
        static Sale fromJson(const QJsonObject& json);
    };

    // The money taken in `month` and `year`: status 200 gives "data" (no message is looked at),
    // 404 an empty list; any other status shows "Error" / "Something went wrong!" and throws
    // ReadFailed. A failure below HTTP or an unreadable answer shows "Error" with the cause and
    // throws ServiceError.
    QCoro::Task<QList<StudentFee>> getMonthlyCollectedFee(QString month, QString year);

    // The sales of `month` and `year`. Sales carry the month as the date formatter writes it, so
    // "Febuary" from the month list is asked for as "February". 404 gives an empty list;
    // 200 with "status" 200 and "DATA FETCHED SUCCESSFULLY" the sales in the service's order; any
    // other answer the "Error" dialog and ReadFailed. A failure below HTTP
    // or an unreadable answer shows "Error" with "Failed to fetch sale records: " and the cause,
    // and throws ServiceError.
    QCoro::Task<QList<Sale>> fetchSaleRecords(QString month, QString year);
};
