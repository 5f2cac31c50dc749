#include "controllers/CheckFeeRecordsController.h"

#include "controllers/ControllerErrors.h"
#include "core/Commons.h"
#include "core/Feedback.h"
#include "records/RecordError.h"

namespace {

const QString kFetched = QStringLiteral("DATA FETCHED SUCCESSFULLY");

QString gymId()
{
    return Commons::subscriber().id;
}

} // namespace

template <typename Record, typename Read>
QCoro::Task<QList<Record>> CheckFeeRecordsController::readList(Endpoint endpoint, ServiceClient::Params params,
                                                                Read read)
{
    try {
        const ServiceAnswer answer = co_await ServiceClient::get(endpoint, std::move(params));
        if (answer.isSuccess({kFetched})) {
            QList<Record> list;
            for (const QJsonObject& object : answer.dataObjects())
                list.append(read(object));
            co_return list;
        }
        if (answer.status == 200 || answer.status == 404)
            co_return QList<Record>{};
        Commons::showCommonDialog(QStringLiteral("Error"), QStringLiteral("Something went wrong!"));
        co_return QList<Record>{};
    } catch (const ServiceError& error) {
        throw ControllerErrors::reported(error.message());
    } catch (const RecordError& error) {
        throw ControllerErrors::reported(error.message());
    }
}

QCoro::Task<QList<StudentFee>> CheckFeeRecordsController::fetchFeeRecords(QString memberId)
{
    const QString base = ServiceClient::baseUrl();
    ServiceClient::Params params{{QStringLiteral("id"), memberId}, {QStringLiteral("gymId"), gymId()}};
    co_return co_await readList<StudentFee>(Endpoint::GetStudentFeeRecords, std::move(params),
                                            [base](const QJsonObject& o) { return StudentFee::fromJson(o, base); });
}

QCoro::Task<QList<Pending>> CheckFeeRecordsController::getAllPendingofMember(QString memberId)
{
    ServiceClient::Params params{{QStringLiteral("student_id"), memberId}, {QStringLiteral("gymId"), gymId()}};
    co_return co_await readList<Pending>(Endpoint::GetAllPendingofMember, std::move(params),
                                         &Pending::fromJson);
}

QCoro::Task<QList<Pending>> CheckFeeRecordsController::getPendingofFeeRecord(QString feeId)
{
    ServiceClient::Params params{{QStringLiteral("feeId"), feeId}, {QStringLiteral("gymId"), gymId()}};
    co_return co_await readList<Pending>(Endpoint::GetPendingofFeeRecord, std::move(params),
                                         &Pending::fromJson);
}

QCoro::Task<QList<Pending>> CheckFeeRecordsController::fetchPendingDuesFeeRecords()
{
    ServiceClient::Params params{{QStringLiteral("gymId"), gymId()}};
    co_return co_await readList<Pending>(Endpoint::GetPendingDuesFeeRecords, std::move(params),
                                         &Pending::fromJson);
}

QCoro::Task<QList<Pending>> CheckFeeRecordsController::getClearPendingDuesRecords()
{
    ServiceClient::Params params{{QStringLiteral("gymId"), gymId()}};
    co_return co_await readList<Pending>(Endpoint::GetClearPendingDuesRecords, std::move(params),
                                         &Pending::fromJson);
}

QCoro::Task<QList<Student>> CheckFeeRecordsController::getTodayFeePayingStudents(QString date)
{
    ServiceClient::Params params{{QStringLiteral("date"), date}, {QStringLiteral("gymId"), gymId()}};
    co_return co_await readList<Student>(Endpoint::GetTodayFeePayingStudents, std::move(params),
                                         &Student::fromJson);
}

QCoro::Task<bool> CheckFeeRecordsController::pendingAction(Endpoint endpoint, ServiceClient::Params params,
                                                           QString successText, QString snackTitle,
                                                           QString snackMessage)
{
    ServiceAnswer answer;
    try {
        answer = co_await ServiceClient::get(endpoint, std::move(params));
    } catch (const ServiceError& error) {
        throw ControllerErrors::reported(error.message());
    }
    Commons::hideProgressDialog();
    if (answer.isSuccess({successText})) {
        Feedback::instance().showSnackbar(snackTitle, snackMessage, Feedback::SnackbarStyle::Success);
        co_return true;
    }
    Commons::showCommonDialog(QStringLiteral("Error"), QStringLiteral("Something went wrong!"));
    co_return false;
}

QCoro::Task<bool> CheckFeeRecordsController::clearPendingDueRecord(QString id, QString studentId, QString regarding,
                                                                   QString amount, QString name, QString admin)
{
    ServiceClient::Params params{{QStringLiteral("id"), id},
                                      {QStringLiteral("studentId"), studentId},
                                      {QStringLiteral("amount"), amount},
                                      {QStringLiteral("name"), name},
                                      {QStringLiteral("admin"), admin},
                                      {QStringLiteral("regarding"), regarding},
                                      {QStringLiteral("gymId"), gymId()}};
    co_return co_await pendingAction(Endpoint::UpdatePendingFee, std::move(params),
                                     QStringLiteral("Data Updated Successfully"), QStringLiteral("Amount has Received."),
                                     QStringLiteral("The Amount of ") + amount + QStringLiteral(" has been Received"));
}

QCoro::Task<bool> CheckFeeRecordsController::deletePendingDueRecord(QString id, QString studentId, QString regarding,
                                                                    QString amount, QString name, QString admin)
{
    ServiceClient::Params params{{QStringLiteral("id"), id},
                                      {QStringLiteral("studentId"), studentId},
                                      {QStringLiteral("amount"), amount},
                                      {QStringLiteral("name"), name},
                                      {QStringLiteral("admin"), admin},
                                      {QStringLiteral("regarding"), regarding},
                                      {QStringLiteral("gymId"), gymId()}};
    co_return co_await pendingAction(Endpoint::DeletePendingFee, std::move(params),
                                     QStringLiteral("Data Updated Successfully"), QStringLiteral("Deleted"),
                                     QStringLiteral("Record has been deleted."));
}

QCoro::Task<bool> CheckFeeRecordsController::deleteAllPendingDueRecord()
{
    ServiceClient::Params params{{QStringLiteral("gymId"), gymId()},
                                      {QStringLiteral("admin"), Commons::admin().name.value_or(QString())}};
    co_return co_await pendingAction(Endpoint::DeleteAllPendingRecord, std::move(params),
                                     QStringLiteral("All pending records deleted successfully"),
                                     QStringLiteral("All Records Deleted"), QStringLiteral("All Records has been deleted."));
}
