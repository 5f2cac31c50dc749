/*
 * Requests the signed-in gym's admin list and deletes one admin, each sending the subscriber's gym
 * ID. fetchAdmins turns every failure it catches into an empty list, with a snackbar only for a
 * non-200 status, and passes only RequestDropped on to its caller. deleteAdminPlease holds a
 * ProgressWait for the whole request, closes it on both the failure and the answer path, and then
 * returns the class's "ok" or "failed" text.
 */
#include "controllers/AllAdminsController.h"

#include "controllers/AnswerRules.h"
#include "core/Commons.h"
#include "core/FailureReporter.h"
#include "core/Feedback.h"
#include "core/ProgressWait.h"
#include "service/LatestRequest.h"
#include "service/ServiceClient.h"
#include "store/DiagnosticLog.h"

#include <exception>

namespace {

// Built outside the coroutines: GCC 12 cannot keep a braced list alive across co_await.
ServiceClient::Params gymOnly()
{
    // The subscriber ID is read on each call, so the ID sent is the one current when the request
    // is made.
    return {{QStringLiteral("gymId"), Commons::subscriber().id}};
}

ServiceClient::Params deleteParams(const QString& username)
{
    return {{QStringLiteral("username"), username}, {QStringLiteral("gymId"), Commons::subscriber().id}};
}

} // namespace

QString AllAdminsController::typeLabel(const std::optional<QString>& type)
{
    return type == QStringLiteral("1") ? QStringLiteral("Super-Admin") : QStringLiteral("Admin");
}

QCoro::Task<QList<Admin>> AllAdminsController::fetchAdmins()
{
    try {
        const ServiceAnswer answer = co_await ServiceClient::get(Endpoint::GetAllAdmins, gymOnly());
        // The status is checked before the message: a non-200 answer is shown and logged, while a
        // 200 with the wrong message falls to the silent empty list below.
        if (answer.status != 200) {
            Feedback::instance().showSnackbar(QStringLiteral("Something went wrong, Failed to load admins"), QString(),
                                              Feedback::SnackbarStyle::Error);
            DiagnosticLog::print(QStringLiteral("Failed to load admins"));
            co_return QList<Admin>{};
        }
        if (answer.message() != AnswerRules::fetchedText)
            co_return QList<Admin>{};
        co_return answer.records<Admin>();
    } catch (const RequestDropped&) {
        throw; // its screen asked for another list or is gone: nothing to tell
    } catch (const std::exception& error) {
        DiagnosticLog::print(QStringLiteral("fetchAdmins: ") + FailureReporter::causeText(error));
    }
    // Reached only from the std::exception handler: the cause text is logged, never the answer's
    // records.
    co_return QList<Admin>{};
}

QCoro::Task<QString> AllAdminsController::deleteAdminPlease(QString username)
{
    ServiceAnswer answer;
    // Made before the try so that it spans the request; close() is called on each path before any
    // report or result.
    ProgressWait wait;
    try {
        answer = co_await ServiceClient::get(Endpoint::DeleteAdmin, deleteParams(username));
    } catch (const std::exception& error) {
        wait.close();
        FailureReporter::report(QStringLiteral("deleteAdminPlease"), error);
        co_return failed;
    }
    wait.close();
    // The success text must match the service's text exactly; any other message or status gives
    // "failed".
    co_return answer.isSuccess({QStringLiteral("DATA DELTED SUCCESSFULLY")}) ? ok : failed;
}
