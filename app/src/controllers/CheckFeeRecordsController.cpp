/*
 * Holds the fee section's list reads and its three pending-due actions, all sent with the
 * subscriber's gym ID. Each read goes through readList, which applies the list rules and gives
 * back the answer or nothing. decodeAll then builds the records outside the coroutine and reports
 * and rethrows any decoding failure. The actions share pendingAction, which may hold a
 * ProgressWait, sends the request, and then shows either a green snackbar or the "Error" dialog.
 */
#include "controllers/CheckFeeRecordsController.h"

#include "controllers/AnswerRules.h"
#include "core/Commons.h"
#include "core/FailureReporter.h"
#include "core/Feedback.h"
#include "core/ProgressWait.h"
#include "records/RecordError.h"

namespace {

// Read on each call, so every request carries the gym ID current at that moment.
QString gymId()
{
    return Commons::subscriber().id;
}

// Kept out of the coroutines on purpose: a value of the wrong kind fails the whole list.
template <typename Record, typename Read>
QList<Record> decodeAll(const std::optional<ServiceAnswer>& answer, Read read)
{
    // No answer means readList found the list empty or already showed its error; an empty list is
    // returned without reading anything.
    if (!answer)
        return {};
    // The reader can throw either kind while it walks "data". Both are reported, so no partial
    // list reaches a screen.
    try {
        return read(*answer);
    } catch (const RecordError& error) {
        throw FailureReporter::reported(QStringLiteral("decodeAll"), error.message());
    } catch (const ServiceError& error) {
        throw FailureReporter::reported(QStringLiteral("decodeAll"), error.message());
    }
}

// The plain reader is for records built from their JSON object alone. StudentFee needs a base URL,
// so it passes its own reader.
template <typename Record>
QList<Record> decodeAll(const std::optional<ServiceAnswer>& answer)
{
    return decodeAll<Record>(answer, [](const ServiceAnswer& list) { return list.records<Record>(); });
}

} // namespace

QCoro::Task<std::optional<ServiceAnswer>> CheckFeeRecordsController::readList(Endpoint endpoint,
                                                                              ServiceClient::Params params)
{
    try {
        // Into a new variable: GCC 12 loses a list parsed into one declared before the suspension.
        const ServiceAnswer answer = co_await ServiceClient::getList(endpoint, std::move(params));
        // holdsRecords shows the dialog for any status other than 200 or 404. Only the Records
        // verdict hands the answer back.
        if (AnswerRules::holdsRecords(answer,
                                      Notice::dialog(QStringLiteral("Error"), QStringLiteral("Something went wrong!"))))
            co_return answer;
    } catch (const ServiceError& error) {
        throw FailureReporter::reported(QStringLiteral("readList"), error.message());
    }
    // Reached for the Empty and Error verdicts alike; the caller cannot tell them apart.
    co_return std::nullopt;
}

QCoro::Task<QList<StudentFee>> CheckFeeRecordsController::fetchFeeRecords(QString memberId)
{
    ServiceClient::Params params{{QStringLiteral("id"), memberId}, {QStringLiteral("gymId"), gymId()}};
    const std::optional<ServiceAnswer> answer = co_await readList(Endpoint::GetStudentFeeRecords, std::move(params));
    // Taken once and captured by reference. The reader runs inside decodeAll before the co_return
    // completes, so the reference is still valid.
    const QString base = ServiceClient::baseUrl();
    co_return decodeAll<StudentFee>(answer, [&base](const ServiceAnswer& list) {
        QList<StudentFee> records;
        // Each object of "data" is turned into a StudentFee with the base URL, in the service's
        // order.
        list.forEachDataObject(
            [&](const RecordObject& object) { records.append(StudentFee::fromObject(object, base)); });
        return records;
    });
}

QCoro::Task<QList<Pending>> CheckFeeRecordsController::getAllPendingofMember(QString memberId)
{
    ServiceClient::Params params{{QStringLiteral("student_id"), memberId}, {QStringLiteral("gymId"), gymId()}};
    const std::optional<ServiceAnswer> answer = co_await readList(Endpoint::GetAllPendingofMember, std::move(params));
    co_return decodeAll<Pending>(answer);
}

QCoro::Task<QList<Pending>> CheckFeeRecordsController::getPendingofFeeRecord(QString feeId)
{
    ServiceClient::Params params{{QStringLiteral("feeId"), feeId}, {QStringLiteral("gymId"), gymId()}};
    const std::optional<ServiceAnswer> answer = co_await readList(Endpoint::GetPendingofFeeRecord, std::move(params));
    co_return decodeAll<Pending>(answer);
}

QCoro::Task<QList<Pending>> CheckFeeRecordsController::fetchPendingDuesFeeRecords()
{
    ServiceClient::Params params{{QStringLiteral("gymId"), gymId()}};
    const std::optional<ServiceAnswer> answer
        = co_await readList(Endpoint::GetPendingDuesFeeRecords, std::move(params));
    co_return decodeAll<Pending>(answer);
}

QCoro::Task<QList<Pending>> CheckFeeRecordsController::getClearPendingDuesRecords()
{
    ServiceClient::Params params{{QStringLiteral("gymId"), gymId()}};
    const std::optional<ServiceAnswer> answer
        = co_await readList(Endpoint::GetClearPendingDuesRecords, std::move(params));
    co_return decodeAll<Pending>(answer);
}

QCoro::Task<QList<Student>> CheckFeeRecordsController::getTodayFeePayingStudents(QString date)
{
    ServiceClient::Params params{{QStringLiteral("date"), date}, {QStringLiteral("gymId"), gymId()}};
    const std::optional<ServiceAnswer> answer
        = co_await readList(Endpoint::GetTodayFeePayingStudents, std::move(params));
    co_return decodeAll<Student>(answer);
}

QCoro::Task<bool> CheckFeeRecordsController::pendingAction(Endpoint endpoint, ServiceClient::Params params,
                                                           QString successText, QString snackTitle,
                                                           QString snackMessage, Indicator indicator)
{
    // An empty optional means Indicator::None creates no ProgressWait at all. reset() ends its
    // lifetime before any dialog, snackbar or throw.
    std::optional<ProgressWait> wait;
    if (indicator == Indicator::Shown)
        wait.emplace();
    ServiceAnswer answer;
    try {
        answer = co_await ServiceClient::get(endpoint, std::move(params));
    } catch (const ServiceError& error) {
        // The wait is reset before the failure is reported, so the error dialog does not appear
        // under a live ProgressWait.
        wait.reset();
        throw FailureReporter::reported(QStringLiteral("pendingAction"), error.message());
    }
    wait.reset();
    // Only this one success text counts. Anything isSuccess rejects, whatever the status or
    // message, gives the "Error" dialog and false.
    if (answer.isSuccess({successText})) {
        Feedback::instance().showSnackbar(snackTitle, snackMessage, Feedback::SnackbarStyle::Success);
        co_return true;
    }
    Commons::showCommonDialog(QStringLiteral("Error"), QStringLiteral("Something went wrong!"));
    co_return false;
}

// pendingAmount is never sent; it only fills the snackbar's text.
QCoro::Task<bool> CheckFeeRecordsController::clearPendingDueRecord(QString id, QString studentId, QString regarding,
                                                                   QString amount, QString name, QString admin,
                                                                   QString pendingAmount)
{
    ServiceClient::Params params{{QStringLiteral("id"), id},         {QStringLiteral("studentId"), studentId},
                                 {QStringLiteral("amount"), amount}, {QStringLiteral("name"), name},
                                 {QStringLiteral("admin"), admin},   {QStringLiteral("regarding"), regarding},
                                 {QStringLiteral("gymId"), gymId()}};
    // For example, pendingAmount "500" gives the snackbar "Amount has Received." / "The Amount of
    // 500 has been Received".
    co_return co_await pendingAction(
        Endpoint::UpdatePendingFee, std::move(params), QStringLiteral("Data Updated Successfully"),
        QStringLiteral("Amount has Received."),
        QStringLiteral("The Amount of ") + pendingAmount + QStringLiteral(" has been Received"), Indicator::Shown);
}

QCoro::Task<bool> CheckFeeRecordsController::deletePendingDueRecord(QString id, QString studentId, QString regarding,
                                                                    QString amount, QString name, QString admin)
{
    ServiceClient::Params params{{QStringLiteral("id"), id},         {QStringLiteral("studentId"), studentId},
                                 {QStringLiteral("amount"), amount}, {QStringLiteral("name"), name},
                                 {QStringLiteral("admin"), admin},   {QStringLiteral("regarding"), regarding},
                                 {QStringLiteral("gymId"), gymId()}};
    // Deleting is judged by the same success text as receiving.
    co_return co_await pendingAction(Endpoint::DeletePendingFee, std::move(params),
                                     QStringLiteral("Data Updated Successfully"), QStringLiteral("Deleted"),
                                     QStringLiteral("Record has been deleted."), Indicator::Shown);
}

QCoro::Task<bool> CheckFeeRecordsController::deleteAllPendingDueRecord()
{
    // An admin with no name sends an empty string.
    ServiceClient::Params params{{QStringLiteral("gymId"), gymId()},
                                 {QStringLiteral("admin"), Commons::admin().name.value_or(QString())}};
    // Indicator::None: this request runs with no ProgressWait held.
    co_return co_await pendingAction(
        Endpoint::DeleteAllPendingRecord, std::move(params), QStringLiteral("All pending records deleted successfully"),
        QStringLiteral("All Records Deleted"), QStringLiteral("All Records has been deleted."), Indicator::None);
}
