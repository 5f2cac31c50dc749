#include "controllers/ProfitLossController.h"

#include "controllers/AnswerRules.h"
#include "controllers/ControllerErrors.h"
#include "controllers/ReadFailed.h"
#include "core/Commons.h"
#include "core/MonthLists.h"
#include "records/JsonFields.h"
#include "records/RecordError.h"
#include "service/ServiceClient.h"

ProfitLossController::Sale ProfitLossController::Sale::fromJson(const QJsonObject& json)
{
    Sale sale;
    sale.total_bill = JsonFields::optionalString(json, QStringLiteral("total_bill")).value_or(sale.total_bill);
    sale.profit = JsonFields::optionalString(json, QStringLiteral("profit")).value_or(sale.profit);
    return sale;
}

QCoro::Task<QList<StudentFee>> ProfitLossController::getMonthlyCollectedFee(QString month, QString year)
{
    try {
        ServiceClient::Params params{{QStringLiteral("month"), month},
                                     {QStringLiteral("year"), year},
                                     {QStringLiteral("gymId"), Commons::subscriber().id}};
        const ServiceAnswer answer
            = co_await ServiceClient::get(Endpoint::GetMonthlyCollectedFeeRecords, std::move(params));
        if (answer.status == 404)
            co_return QList<StudentFee>{};
        if (answer.status != 200) {
            // A month's fees that could not be read are not a month without fees.
            Commons::showCommonDialog(QStringLiteral("Error"), QStringLiteral("Something went wrong!"));
            throw ReadFailed();
        }
        const QString base = ServiceClient::baseUrl();
        QList<StudentFee> fees;
        for (const QJsonObject& object : answer.dataObjects())
            fees.append(StudentFee::fromJson(object, base));
        co_return fees;
    } catch (const ServiceError& error) {
        throw ControllerErrors::reported(error.message());
    } catch (const RecordError& error) {
        throw ControllerErrors::reported(error.message());
    }
}

QCoro::Task<QList<ProfitLossController::Sale>> ProfitLossController::fetchSaleRecords(QString month, QString year)
{
    const QString failed = QStringLiteral("Failed to fetch sale records: ");
    try {
        ServiceClient::Params params{{QStringLiteral("month"), MonthLists::salesMonth(month)},
                                     {QStringLiteral("year"), year},
                                     {QStringLiteral("gymId"), Commons::subscriber().id}};
        const ServiceAnswer answer = co_await ServiceClient::get(Endpoint::GetSalesByMonth, std::move(params));
        if (answer.status == 404)
            co_return QList<Sale>{};
        if (answer.status == 200
            && AnswerRules::judgeList(answer, AnswerRules::StatusField::Required) == AnswerRules::ListOutcome::Records)
            co_return answer.records<Sale>();
        // Unlike the other list reads, a 200 without the success texts is reported; neither it nor
        // a failed status leaves a month that seems to have had no sales.
        Commons::showCommonDialog(QStringLiteral("Error"), QStringLiteral("Something went wrong"));
        throw ReadFailed();
    } catch (const ServiceError& error) {
        throw ControllerErrors::reported(failed + error.message());
    } catch (const RecordError& error) {
        throw ControllerErrors::reported(failed + error.message());
    }
}
