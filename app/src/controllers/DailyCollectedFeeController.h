#pragma once

#include "records/StudentFee.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The daily collection report's read: the fee payments the service counts for one day.
class DailyCollectedFeeController
{
public:
    // `date` is "dd MMM, yyyy". 200 gives "data" whatever the message, 404 an empty list; any
    // other status shows "Error" / "Something went wrong!" and throws ReadFailed. A failure below
    // HTTP or a record that cannot be read shows the "Error" dialog with the cause and throws
    // ServiceError.
    QCoro::Task<QList<StudentFee>> getDailyCollectedFee(QString date);
};
