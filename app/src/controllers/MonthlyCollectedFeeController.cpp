/*
 * Sends the monthly collection request with month, year and the subscriber's gym ID, then leaves
 * the answer's judgement to FeeListRead::collected.
 */
#include "controllers/MonthlyCollectedFeeController.h"

#include "controllers/FeeListRead.h"
#include "core/Commons.h"

QCoro::Task<QList<StudentFee>> MonthlyCollectedFeeController::getMonthlyCollectedFee(QString month, QString year)
{
    ServiceClient::Params params{{QStringLiteral("month"), month},
                                 {QStringLiteral("year"), year},
                                 {QStringLiteral("gymId"), Commons::subscriber().id}};
    // FeeListRead::collected reports and rethrows failures, so nothing is caught here.
    co_return co_await FeeListRead::collected(Endpoint::GetMonthlyCollectedFeeRecords, std::move(params));
}
