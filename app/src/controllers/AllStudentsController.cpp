/*
 * Requests the gym's whole member list and deletes one member. The list read leaves the status
 * rules to AnswerRules::listRead, with an "Error" snackbar for unexpected statuses. A ServiceError
 * or RecordError, whether from the request or from reading the records, is passed to
 * FailureReporter and the result is thrown. The delete asks StatusOnlyRequest for the status alone
 * and shows its own snackbar for each outcome.
 */
#include "controllers/AllStudentsController.h"

#include "controllers/AnswerRules.h"
#include "controllers/StatusOnlyRequest.h"
#include "core/Commons.h"
#include "core/FailureReporter.h"
#include "core/Feedback.h"
#include "core/ProgressWait.h"
#include "records/RecordError.h"
#include "service/ServiceClient.h"
#include "store/DiagnosticLog.h"

QCoro::Task<QList<Student>> AllStudentsController::getAllStudentsList()
{
    try {
        // Named, not a braced temporary: GCC 12 cannot keep an initializer list across a suspension.
        ServiceClient::Params params{{QStringLiteral("gymId"), Commons::subscriber().id}};
        const ServiceAnswer answer = co_await ServiceClient::getList(Endpoint::GetAllStudents, std::move(params));
        co_return AnswerRules::listRead<Student>(
            answer, Notice::snackbar(QStringLiteral("Error"), QStringLiteral("Something went wrong!")));
    } catch (const ServiceError& error) {
        // Both handlers do the same, so a caller sees one kind of failure whether the request or
        // the record reading broke.
        throw FailureReporter::reported(QStringLiteral("getAllStudentsList"), error.message());
    } catch (const RecordError& error) {
        throw FailureReporter::reported(QStringLiteral("getAllStudentsList"), error.message());
    }
}

QCoro::Task<bool> AllStudentsController::deleteStudentPlease(QString memberId, QString imageUrl)
{
    ServiceClient::Params params{{QStringLiteral("id"), memberId},
                                 {QStringLiteral("image"), imageUrl},
                                 {QStringLiteral("gymId"), Commons::subscriber().id}};
    // Starts at 0, but is only read after send() has returned a status.
    int status = 0;
    ProgressWait wait;
    try {
        status = co_await StatusOnlyRequest::send(Endpoint::DeleteStudent, std::move(params));
    } catch (const ServiceError& error) {
        // Closed before returning, so the indicator never stays up on a failed request; the cause
        // is only logged, never shown.
        wait.close();
        DiagnosticLog::print(error.message());
        co_return false;
    }
    wait.close();
    // Only exactly 200 counts: for example 404 or 500 reaches the red "Error" snackbar and gives
    // false.
    if (status == 200) {
        Feedback::instance().showSnackbar(QStringLiteral("Member Deleted Successfully"),
                                          QStringLiteral("All data, fee and attendance records are deleted!"),
                                          Feedback::SnackbarStyle::Success);
        co_return true;
    }
    Feedback::instance().showSnackbar(QStringLiteral("Error"), QStringLiteral("Something went wrong!"),
                                      Feedback::SnackbarStyle::Error);
    co_return false;
}
