/*
 * Sends a delete request for one record id, scoped to the signed-in gym, and turns the result into
 * "done" or "failed". The progress wait is closed on both paths before anything is reported or
 * returned.
 */
#include "controllers/DeleteRequest.h"

#include "core/Commons.h"
#include "core/FailureReporter.h"
#include "core/ProgressWait.h"
#include "service/ServiceClient.h"

QCoro::Task<QString> DeleteRequest::send(Endpoint endpoint, QString id, QString deletedText)
{
    ServiceClient::Params params{{QStringLiteral("id"), id}, {QStringLiteral("gymId"), Commons::subscriber().id}};
    ProgressWait wait;
    ServiceAnswer answer;
    try {
        answer = co_await ServiceClient::get(endpoint, std::move(params));
    } catch (const ServiceError& error) {
        wait.close();
        FailureReporter::report(QStringLiteral("delete"), error.message());
        co_return QStringLiteral("failed");
    }
    wait.close();
    // Only an answer that passes the success check against `deletedText` gives "done". Any other
    // answer gives "failed" and is not reported.
    co_return answer.isSuccess({deletedText}) ? QStringLiteral("done") : QStringLiteral("failed");
}
