/*
 * Makes the main screen's two background reads for the signed-in gym. The dashboard read passes
 * any thrown failure up to its caller. The notification count catches every std::exception, logs
 * it, and falls back to "0", so its caller always gets a text.
 */
#include "controllers/MainScreenController.h"

#include "controllers/AnswerRules.h"
#include "core/Commons.h"
#include "core/FailureReporter.h"
#include "records/JsonFields.h"
#include "service/ServiceClient.h"
#include "store/DiagnosticLog.h"

#include <QJsonDocument>

namespace {

// The gym id alone as parameters, used by the notification count.
ServiceClient::Params gymOnly()
{
    ServiceClient::Params params;
    params.append({QString::fromLatin1("gymId"), Commons::subscriber().id});
    return params;
}

} // namespace

QCoro::Task<std::optional<DashboardData>> MainScreenController::runDashBoardApi()
{
    ServiceClient::Params params;
    params.append({QString::fromLatin1("date"), Commons::getCurrentDate()});
    params.append({QString::fromLatin1("gymId"), Commons::subscriber().id});
    // No try here, so a ServiceError or a failure in DashboardData::fromJson reaches the awaiting
    // caller.
    const ServiceAnswer answer = co_await ServiceClient::get(Endpoint::DashboardApi, params);
    if (!answer.isOk())
        co_return std::nullopt;
    co_return DashboardData::fromJson(answer.json);
}

QCoro::Task<QString> MainScreenController::getNotificationsCount()
{
    try {
        const ServiceAnswer answer = co_await ServiceClient::get(Endpoint::GetNotificationsCount, gymOnly());
        // Logs the whole body in compact form before the status check, so failed answers are
        // logged too.
        DiagnosticLog::print(QString::fromUtf8(QJsonDocument(answer.json).toJson(QJsonDocument::Compact)));
        if (!answer.isOk())
            co_return QStringLiteral("0");
        // A missing or null "count" gives "0", the same as a non-OK answer.
        co_return JsonFields::optionalText(answer.json, QStringLiteral("count")).value_or(QStringLiteral("0"));
    } catch (const std::exception& error) {
        // The catch ends in the final co_return, so a failure also yields "0".
        DiagnosticLog::print(QStringLiteral("Error in getNotificationsCount: ") + FailureReporter::causeText(error));
    }
    co_return QStringLiteral("0");
}
