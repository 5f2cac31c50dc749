/*
 * Sends the notifications screen's two GET requests with the gym ID as their only parameter. The
 * answers are judged through AnswerRules. A list failure is reported to the user, while a clearing
 * failure is only logged.
 */
#include "controllers/NotificationscCntroller.h"

#include "controllers/AnswerRules.h"
#include "controllers/Notice.h"
#include "core/Commons.h"
#include "core/FailureReporter.h"
#include "core/Feedback.h"
#include "service/ServiceClient.h"

namespace {

// Both requests need only the subscriber's ID, sent as "gymId".
ServiceClient::Params gymOnly()
{
    ServiceClient::Params params;
    params.append({QString::fromLatin1("gymId"), Commons::subscriber().id});
    return params;
}

// A new Notice is built on each call. It is passed to listRead and also shown directly when a
// clearing is refused.
Notice somethingWentWrong()
{
    return Notice::snackbar(QStringLiteral("Error"), QStringLiteral("Something went wrong!"),
                            Feedback::SnackbarStyle::Error);
}

} // namespace

QCoro::Task<std::optional<QList<Notify>>> NotificationscCntroller::getAllNotfiLicationsst()
{
    try {
        const ServiceAnswer answer = co_await ServiceClient::get(Endpoint::GetNotifications, gymOnly());
        // listRead decides between a list, an empty list and a snackbar from the status.
        co_return AnswerRules::listRead<Notify>(answer, somethingWentWrong());
    } catch (const std::exception& error) {
        // report also shows the failure to the user, unlike the log call in clearAllNotification.
        FailureReporter::report(QStringLiteral("getAllNotfiLicationsst"), error);
    }
    co_return std::nullopt;
}

QCoro::Task<bool> NotificationscCntroller::clearAllNotification()
{
    try {
        const ServiceAnswer answer = co_await ServiceClient::get(Endpoint::ClearAllNotifications, gymOnly());
        if (AnswerRules::statusOnly(answer)) {
            Feedback::instance().showSnackbar(QStringLiteral("Notifications Clear"), QString(),
                                              Feedback::SnackbarStyle::Success);
            co_return true;
        }
        // Reached for any answer that statusOnly does not accept.
        somethingWentWrong().show();
    } catch (const std::exception& error) {
        FailureReporter::log(QStringLiteral("clearAllNotification"), error);
    }
    co_return false;
}
