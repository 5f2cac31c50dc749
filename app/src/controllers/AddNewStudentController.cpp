/*
 * Builds the multipart requests that register and edit a gym member, and reads back what the
 * admission receipt needs. Registration and editing share memberFields, so both send the same
 * particulars, and each adds its own extras. Each holds a ProgressWait across one postMultipart
 * and closes it before any dialog or snackbar. The ID a registration receives is kept in a static
 * for later use. readAdmissionReceipt runs two list reads in order, the second keyed by the first
 * record's id, and turns every failure into a thrown ServiceError without showing anything.
 */
#include "controllers/AddNewStudentController.h"

#include "controllers/AnswerRules.h"
#include "core/Commons.h"
#include "core/FailureReporter.h"
#include "core/Feedback.h"
#include "core/ProgressWait.h"
#include "records/JsonFields.h"
#include "records/Pending.h"
#include "records/RecordError.h"
#include "service/ServiceClient.h"
#include "store/DiagnosticLog.h"

#include <QJsonDocument>
#include <QRandomGenerator>

// Empty until the first successful registration, and overwritten by each later one.
QString AddNewStudentController::s_newMemberId;

// Pending starts at "0" and the admission date at today, so a fresh form needs no typing for them.
AddNewStudentController::AddNewStudentController()
    : pendingFee(QStringLiteral("0"))
    , admissionDate(Commons::getCurrentDate())
{}

QString AddNewStudentController::newMemberId()
{
    return s_newMemberId;
}

QString AddNewStudentController::makeMemberPassword()
{
    // bounded(1000000) gives 0 to 999999. The arg call pads to six digits, so 4821 becomes
    // "004821".
    const quint32 value = QRandomGenerator::system()->bounded(1000000u);
    return QStringLiteral("%1").arg(value, 6, 10, QLatin1Char('0'));
}

// The member's own fields, which registration and editing both send, in their order.
static ServiceClient::Params memberFields(const Student& member)
{
    // Sent in this order, after the caller's leading id or gymId and before its trailing extras.
    return {
        {QStringLiteral("name"), member.name},        {QStringLiteral("fathername"), member.father_name},
        {QStringLiteral("phone"), member.phone},      {QStringLiteral("cnic"), member.cnic},
        {QStringLiteral("weight"), member.weight},    {QStringLiteral("chest"), member.chest_size},
        {QStringLiteral("belly"), member.belly_size}, {QStringLiteral("waist"), member.waist_size},
        {QStringLiteral("arm"), member.arm_size},     {QStringLiteral("age"), member.age},
        {QStringLiteral("package"), member.package},  {QStringLiteral("purpose"), member.purpose},
        {QStringLiteral("fee"), member.fee},          {QStringLiteral("feeFirstTime"), member.admission_fee},
        {QStringLiteral("total"), member.total},
    };
}

QCoro::Task<QString> AddNewStudentController::addStudentData(Student member, std::optional<QString> photo)
{
    ServiceClient::Params fields{{QStringLiteral("gymId"), Commons::subscriber().id}};
    fields += memberFields(member);
    // The password is made fresh for each registration; it is sent but not returned to the caller.
    // The member's due goes as remainingAmount.
    fields += ServiceClient::Params{
        {QStringLiteral("joinDate"), member.joining_date},
        {QStringLiteral("joinTime"), Commons::getCurrentTime()},
        {QStringLiteral("remainingAmount"), member.due_fee},
        {QStringLiteral("password"), makeMemberPassword()},
        {QStringLiteral("admin"), Commons::admin().name.value_or(QString())},
    };

    ServiceAnswer answer;
    ProgressWait wait;
    try {
        answer = co_await ServiceClient::postMultipart(Endpoint::AddStudent, fields, photo);
    } catch (const ServiceError& error) {
        wait.close();
        throw FailureReporter::reported(QStringLiteral("addStudentData"), error.message());
    }
    // The body is logged whatever the status.
    DiagnosticLog::print(QString::fromUtf8(QJsonDocument(answer.json).toJson(QJsonDocument::Compact)));
    wait.close();

    // A refusal shows the service's own message. A message that is not text counts as an
    // unreadable answer and throws instead.
    if (answer.status != 200) {
        const QJsonValue message = answer.json.value(QLatin1String("message"));
        if (!message.isString())
            throw FailureReporter::reported(QStringLiteral("addStudentData"),
                                            QStringLiteral("The answer's \"message\" is not a text"));
        Commons::showCommonDialog(QStringLiteral("Error"), message.toString());
        co_return QStringLiteral("failed");
    }

    // When optionalText gives none, the stored ID becomes the text "null".
    s_newMemberId = JsonFields::optionalText(answer.json, QStringLiteral("id")).value_or(QStringLiteral("null"));
    Feedback::instance().showSnackbar(QStringLiteral("New Member has added Successfully"), QString(),
                                      Feedback::SnackbarStyle::Success);
    // Only the personal particulars are cleared; the fees, pending and admission date stay for the
    // next registration.
    for (Observable<QString>* text : {&name, &fatherName, &phone, &age, &cnic, &weight, &chest, &belly, &waist, &arm})
        text->set(QString());
    co_return QStringLiteral("User Created Successfully");
}

QCoro::Task<QString> AddNewStudentController::editStudent(Student member, std::optional<QString> photo)
{
    // Editing is keyed by local_id. It sends joining_date as "date" plus isActive; no password or
    // admin is sent.
    ServiceClient::Params fields{{QStringLiteral("id"), member.local_id},
                                 {QStringLiteral("gymId"), Commons::subscriber().id}};
    fields += memberFields(member);
    fields += ServiceClient::Params{
        {QStringLiteral("date"), member.joining_date},
        {QStringLiteral("isActive"), member.isActive},
    };

    DiagnosticLog::print(QStringLiteral("noted"));
    ServiceAnswer answer;
    ProgressWait wait;
    try {
        answer = co_await ServiceClient::postMultipart(Endpoint::EditStudent, fields, photo);
    } catch (const ServiceError& error) {
        // The cause is copied before the wait closes and thrown again as a new ServiceError after
        // the red snackbar. Editing therefore shows a snackbar where registration shows a dialog.
        const QString cause = error.message();
        wait.close();
        FailureReporter::reportInSnackbar(QStringLiteral("editStudent"), cause,
                                          QStringLiteral("Something went wrong: ") + cause);
        throw ServiceError(cause);
    }
    DiagnosticLog::print(QString::number(answer.status));
    wait.close();
    DiagnosticLog::print(QString::fromUtf8(QJsonDocument(answer.json).toJson(QJsonDocument::Compact)));

    // Success is judged by the body's "status" field, not the HTTP status, which is only logged.
    // It must be a number: a text "200" counts as failed.
    const QJsonValue status = answer.json.value(QLatin1String("status"));
    const QJsonValue message = answer.json.value(QLatin1String("message"));
    // Both snackbars prefer the service's message; the fixed texts are used only when it is not
    // text.
    const bool hasMessage = message.isString();
    if (status.isDouble() && status.toDouble() == 200) {
        Feedback::instance().showSnackbar(
            QStringLiteral("Success"), hasMessage ? message.toString() : QStringLiteral("Member Updated Successfully"),
            Feedback::SnackbarStyle::Success);
        co_return QStringLiteral("success");
    }
    Feedback::instance().showSnackbar(QStringLiteral("Failed"),
                                      hasMessage ? message.toString() : QStringLiteral("Oops! Something went wrong"),
                                      Feedback::SnackbarStyle::Error);
    co_return QStringLiteral("failed");
}

namespace {

// A list read by the usual rules, except that nothing is shown: any failure throws.
QCoro::Task<QList<QJsonObject>> quietListRead(Endpoint endpoint, ServiceClient::Params params)
{
    // judgeList decides the outcome. Error throws with the HTTP status, for example "The service
    // answered 500", and any outcome besides Records gives an empty list.
    const ServiceAnswer answer = co_await ServiceClient::get(endpoint, std::move(params));
    const AnswerRules::ListOutcome outcome = AnswerRules::judgeList(answer);
    if (outcome == AnswerRules::ListOutcome::Error)
        throw ServiceError(QStringLiteral("The service answered %1").arg(answer.status));
    co_return outcome == AnswerRules::ListOutcome::Records ? answer.dataObjects() : QList<QJsonObject>{};
}

// Outside the coroutine: GCC 12 cannot keep a braced list alive across co_await.
ServiceClient::Params feeRecordParams(const QString& memberId)
{
    return {{QStringLiteral("id"), memberId}, {QStringLiteral("gymId"), Commons::subscriber().id}};
}

ServiceClient::Params pendingParams(const QString& feeId)
{
    return {{QStringLiteral("feeId"), feeId}, {QStringLiteral("gymId"), Commons::subscriber().id}};
}

} // namespace

QCoro::Task<std::optional<AddNewStudentController::AdmissionReceipt>> AddNewStudentController::readAdmissionReceipt(
    QString memberId)
{
    // Read before the first await; the fee record is built against this base URL.
    const QString base = ServiceClient::baseUrl();
    const QList<QJsonObject> records
        = co_await quietListRead(Endpoint::GetStudentFeeRecords, feeRecordParams(memberId));
    DiagnosticLog::print(QString::number(records.size()));
    // A member without a fee record gets no receipt rather than an error.
    if (records.isEmpty())
        co_return std::nullopt;
    AdmissionReceipt receipt;
    try {
        // Only the first record is used. A parse RecordError becomes a ServiceError, so callers
        // catch a single type.
        receipt.record = StudentFee::fromJson(records.first(), base);
    } catch (const RecordError& error) {
        throw ServiceError(error.message());
    }
    // The id keys the pending read that follows, so a record without one cannot go on.
    if (!receipt.record.id)
        throw ServiceError(QStringLiteral("The fee record has no id"));
    const QList<QJsonObject> pendings
        = co_await quietListRead(Endpoint::GetPendingofFeeRecord, pendingParams(*receipt.record.id));
    DiagnosticLog::print(QString::number(pendings.size()));
    // The default covers both a fee record with no due listed and a first due with no amount.
    receipt.pendingAmount = QStringLiteral("0");
    if (!pendings.isEmpty()) {
        try {
            receipt.pendingAmount = Pending::fromJson(pendings.first()).pending_amount.value_or(QStringLiteral("0"));
        } catch (const RecordError& error) {
            throw ServiceError(error.message());
        }
    }
    co_return receipt;
}
