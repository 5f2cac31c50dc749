/*
 * Reads one day's collected fees for the signed-in gym. The status rules and record reading are
 * left to FeeListRead::collected.
 */
#include "controllers/DailyCollectedFeeController.h"

#include "controllers/FeeListRead.h"
#include "core/Commons.h"

QCoro::Task<QList<StudentFee>> DailyCollectedFeeController::getDailyCollectedFee(QString date)
{
    ServiceClient::Params params{{QStringLiteral("date"), date}, {QStringLiteral("gymId"), Commons::subscriber().id}};
    co_return co_await FeeListRead::collected(Endpoint::GetDailyCollectedFeeRecords, std::move(params));
}
