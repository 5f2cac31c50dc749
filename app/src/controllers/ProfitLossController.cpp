/*
 * Gathers the profit and loss screen's two monthly inputs: the collected fees and the month's
 * sales, with each sale reduced to its bill and profit. The fees use the same request as the
 * monthly collection. The sales use ProductSaleController's judgement, so a month that cannot be
 * read throws instead of counting as zero. Failures are reported and rethrown, so the screen gets
 * either both lists or an exception.
 */
#include "controllers/ProfitLossController.h"

#include "controllers/FeeListRead.h"
#include "controllers/ProductSaleController.h"
#include "core/Commons.h"
#include "core/FailureReporter.h"
#include "core/MonthLists.h"
#include "records/JsonFields.h"
#include "records/RecordError.h"
#include "service/ServiceClient.h"

// Only these two fields are read. A field that is missing keeps Sale's default value instead of
// failing the read.
ProfitLossController::Sale ProfitLossController::Sale::fromJson(const QJsonObject& json)
{
    Sale sale;
    sale.total_bill = JsonFields::optionalString(json, QStringLiteral("total_bill")).value_or(sale.total_bill);
    sale.profit = JsonFields::optionalString(json, QStringLiteral("profit")).value_or(sale.profit);
    return sale;
}

// The endpoint and parameters are the same as in
// MonthlyCollectedFeeController::getMonthlyCollectedFee.
QCoro::Task<QList<StudentFee>> ProfitLossController::getMonthlyCollectedFee(QString month, QString year)
{
    // The monthly collection's own read: the statistics count the same money.
    ServiceClient::Params params{{QStringLiteral("month"), month},
                                 {QStringLiteral("year"), year},
                                 {QStringLiteral("gymId"), Commons::subscriber().id}};
    co_return co_await FeeListRead::collected(Endpoint::GetMonthlyCollectedFeeRecords, std::move(params));
}

QCoro::Task<QList<ProfitLossController::Sale>> ProfitLossController::fetchSaleRecords(QString month, QString year)
{
    // Both catch blocks share this prefix, as the sales list's messages do.
    const QString failed = QStringLiteral("Failed to fetch sale records: ");
    try {
        ServiceClient::Params params{{QStringLiteral("month"), MonthLists::salesMonth(month)},
                                     {QStringLiteral("year"), year},
                                     {QStringLiteral("gymId"), Commons::subscriber().id}};
        const ServiceAnswer answer = co_await ServiceClient::get(Endpoint::GetSalesByMonth, std::move(params));
        // A 404 gives an empty list. Any other failed answer throws ReadFailed from
        // holdsMonthSales after showing "Error".
        co_return ProductSaleController::holdsMonthSales(answer) ? answer.records<Sale>() : QList<Sale>{};
    } catch (const ServiceError& error) {
        // ServiceError comes from the request and RecordError from reading the records. Both are
        // reported and rethrown.
        throw FailureReporter::reported(QStringLiteral("fetchSaleRecords"), failed + error.message());
    } catch (const RecordError& error) {
        throw FailureReporter::reported(QStringLiteral("fetchSaleRecords"), failed + error.message());
    }
}
