/*
 * Reads the gym's attendances for one member's month and for one date. Both reads leave the status
 * rules to AnswerRules::listRead and send any ServiceError or RecordError to FailureReporter,
 * throwing what it returns. The two reads differ only in how an unexpected status is shown: a
 * snackbar in Default style for the member's month, a dialog for the date.
 */
#include "controllers/AttendanceRecordController.h"

#include "controllers/AnswerRules.h"
#include "controllers/Notice.h"
#include "core/Commons.h"
#include "core/FailureReporter.h"
#include "records/RecordError.h"
#include "service/ServiceClient.h"
#include "service/ServiceError.h"

namespace {

// Title and text shared by both reads' notices.
const QString kFailed = QStringLiteral("Failed");
const QString kOops = QStringLiteral("Oops!, Something went wrong");

} // namespace

QCoro::Task<QList<Attendance>> AttendanceRecordController::getStudentAttendance(QString month, QString year)
{
    // Taken now: typing on while the answer is under way does not change what was asked.
    ServiceClient::Params params{{QStringLiteral("id"), memberId.value()},
                                 {QStringLiteral("month"), month},
                                 {QStringLiteral("year"), year},
                                 {QStringLiteral("gymId"), Commons::subscriber().id}};
    // The try covers both the request and the record reading inside listRead, so a RecordError
    // from a malformed attendance is caught here too.
    try {
        const ServiceAnswer answer = co_await ServiceClient::getList(Endpoint::GetAttendanceByMonth, std::move(params));
        co_return AnswerRules::listRead<Attendance>(answer,
                                                    Notice::snackbar(kFailed, kOops, Feedback::SnackbarStyle::Default));
    } catch (const ServiceError& error) {
        // reported() returns the error rather than throwing it, so the throw here is what ends the
        // coroutine.
        throw FailureReporter::reported(QStringLiteral("getStudentAttendance"), error.message());
    } catch (const RecordError& error) {
        throw FailureReporter::reported(QStringLiteral("getStudentAttendance"), error.message());
    }
}

QCoro::Task<QList<Attendance>> AttendanceRecordController::getAttendanceByDate(QString date)
{
    ServiceClient::Params params{{QStringLiteral("date"), date}, {QStringLiteral("gymId"), Commons::subscriber().id}};
    try {
        const ServiceAnswer answer = co_await ServiceClient::getList(Endpoint::GetAttendanceByDate, std::move(params));
        // The date read shows a dialog, not a snackbar, for an unexpected status.
        co_return AnswerRules::listRead<Attendance>(answer, Notice::dialog(kFailed, kOops));
    } catch (const ServiceError& error) {
        throw FailureReporter::reported(QStringLiteral("getAttendanceByDate"), error.message());
    } catch (const RecordError& error) {
        throw FailureReporter::reported(QStringLiteral("getAttendanceByDate"), error.message());
    }
}
