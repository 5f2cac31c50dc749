#pragma once

#include "records/StudentFee.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The monthly collection report's read: the fee payments the service counts for one month.
class MonthlyCollectedFeeController
{
public:
    // Answers are judged as the daily report's are (DailyCollectedFeeController).
    QCoro::Task<QList<StudentFee>> getMonthlyCollectedFee(QString month, QString year);
};
