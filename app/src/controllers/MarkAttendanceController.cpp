/*
 * Marks a member's attendance in two requests behind one ProgressWait. It first reads the member's
 * coming fee date, then sends the marking with the month, year, date and time taken when the
 * operation started. The fee-date read closes the shared wait itself on each path that returns
 * empty. On success it leaves the wait open for the marking request. Each service message maps to
 * one of the class's result constants and its dialog.
 */
#include "controllers/MarkAttendanceController.h"

#include "controllers/AnswerRules.h"
#include "core/Commons.h"
#include "core/FailureReporter.h"
#include "core/Feedback.h"
#include "core/MonthLists.h"
#include "core/ProgressWait.h"
#include "records/RecordError.h"
#include "service/ServiceClient.h"
#include "service/ServiceError.h"
#include "store/DiagnosticLog.h"

#include <QDateTime>
#include <QJsonObject>

#include <exception>

namespace {

void showMemberNotFound()
{
    Commons::showCommonDialog(QStringLiteral("Member not found"), QStringLiteral("Member not found with this ID"));
}

} // namespace

// The caller's wait is passed by reference so this read can close it on early exits while the
// caller still owns it.
QCoro::Task<QString> MarkAttendanceController::pleseGetUpcomingFeeDate(QString memberId, ProgressWait& wait)
{
    ServiceClient::Params params{{QStringLiteral("id"), memberId}, {QStringLiteral("gymId"), Commons::subscriber().id}};
    const ServiceAnswer answer = co_await ServiceClient::get(Endpoint::GetUpComingFeeDate, std::move(params));
    if (answer.status == 200) {
        // A 200 without this exact message returns empty with the wait closed and no dialog.
        if (answer.message() != QLatin1String("Data fetched successfully")) {
            wait.close();
            co_return QString();
        }
        // Requires "data" to be an object holding a string "coming_fee_date". Anything else
        // throws, because a 200 with the success message has to carry the date.
        const QJsonValue data = answer.json.value(QLatin1String("data"));
        const QJsonValue date = data.toObject().value(QLatin1String("coming_fee_date"));
        if (!data.isObject() || !date.isString())
            throw ServiceError(
                QStringLiteral("The service's answer holds no coming fee date for member %1.").arg(memberId));
        co_return date.toString();
    }
    wait.close();
    // 404 means no member with this id; other statuses show a generic error.
    if (answer.status == 404)
        showMemberNotFound();
    else
        Commons::showCommonDialog(QStringLiteral("Error"), QStringLiteral("Something went wrong"));
    co_return QString();
}

QCoro::Task<QString> MarkAttendanceController::markStudentAttendance(QString memberId)
{
    // The moment of the press, in the forms the service stores.
    const QDateTime now = QDateTime::currentDateTime();
    const QString month = MonthLists::englishMonthName(now.date().month());
    const QString year = QString::number(now.date().year());
    const QString date = Commons::formatDate(now.date());
    const QString time = Commons::formatTime(now.time());
    ProgressWait wait;
    try {
        // The read can throw, either from the request or for a missing date, and the catch below
        // handles it.
        const QString comingFeeDate = co_await pleseGetUpcomingFeeDate(memberId, wait);
        DiagnosticLog::print(QStringLiteral("-----"));
        DiagnosticLog::print(comingFeeDate);
        // An empty date stops the marking before the second request is sent.
        if (comingFeeDate.isEmpty())
            co_return QString(); // the read has closed the wait and said why
        ServiceClient::Params params{{QStringLiteral("id"), memberId},
                                     {QStringLiteral("month"), month},
                                     {QStringLiteral("year"), year},
                                     {QStringLiteral("date"), date},
                                     {QStringLiteral("time"), time},
                                     {QStringLiteral("comingFeeDate"), comingFeeDate},
                                     {QStringLiteral("gymId"), Commons::subscriber().id}};
        const ServiceAnswer answer = co_await ServiceClient::get(Endpoint::MarkStudentAttendance, std::move(params));
        // Closed once the second answer is in, before any dialog is chosen.
        wait.close();
        if (answer.status == 404) {
            showMemberNotFound();
            co_return memberNotFound;
        }
        if (answer.status != 200) {
            Commons::showCommonDialog(QStringLiteral("Error"), somethingWentWrong);
            co_return somethingWentWrong;
        }
        const QString message = answer.message();
        // The member id is cleared here too, so the field is ready for the next member even though
        // nothing was marked.
        if (message == QLatin1String("Your Fee is not PAID")) {
            this->memberId.set(QString());
            showLateFeeDialog();
            co_return notPaid;
        }
        // The id stays in the field when attendance was already marked.
        if (message == QLatin1String("Attendance Already Marked")) {
            showAlreadyFeeDialog();
            co_return alreadyMarked;
        }
        if (message == QLatin1String("Attendance Marked Successfully")) {
            this->memberId.set(QString());
            // The dialog uses the parameter memberId, which was captured before the observable was
            // cleared above.
            showMarkAttendanceDialog(memberId, month, year, date);
            co_return markedSuccessfully;
        }
        // An unexpected 200 message is shown as the error text itself.
        Commons::showCommonDialog(QStringLiteral("Error"), message);
        co_return somethingWentWrong;
    } catch (const std::exception& error) {
        // Nobody awaits this operation, so it reports its own failure.
        wait.close();
        FailureReporter::report(QStringLiteral("markStudentAttendance"), error);
        co_return somethingWentWrong;
    }
}

void MarkAttendanceController::showMarkAttendanceDialog(const QString& memberId, const QString& month,
                                                        const QString& year, const QString& date)
{
    Feedback::RecordDialog dialog;
    dialog.title = QStringLiteral("Attendance Marked");
    dialog.rows = {{QStringLiteral("ID"), memberId},
                   {QStringLiteral("Month"), month},
                   {QStringLiteral("Year"), year},
                   {QStringLiteral("Date"), date}};
    // Shown, not awaited: the operation is over once the outcome is on screen.
    Feedback::instance().showRecordDialog(std::move(dialog));
}

void MarkAttendanceController::showAlreadyFeeDialog()
{
    Commons::showCommonDialog(QStringLiteral("Attendance Already Marked"),
                              QStringLiteral("The attendance has already been marked."));
}

void MarkAttendanceController::showLateFeeDialog()
{
    Commons::showCommonDialog(QStringLiteral("Fee is Not Paid"),
                              QStringLiteral("Atendance cannot be marked becaue fee is not paid on time."));
}
