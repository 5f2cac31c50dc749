/*
 * Fills and empties the fee entry's observable form texts and sends its two requests.
 * followSchedule reads the gym's fee schedule into the two package fees that setValueToFeeForm
 * hands out through feeOfPackage, so it has to run (through getsSaveData) before a member is
 * chosen, or that member's fee stays as it was. addStudentFee and pleseUpdateUpcomingFeeDate are
 * coroutines. Each holds a ProgressWait across one service call and closes it on both the throwing
 * and the normal path. Each then judges the answer and shows one dialog per outcome.
 */
#include "controllers/AddFeeRecordController.h"

#include "controllers/FeeReceipt.h"
#include "core/Commons.h"
#include "core/FailureReporter.h"
#include "core/ProgressWait.h"
#include "service/ServiceClient.h"
#include "store/DiagnosticLog.h"

#include <QCoro/QCoroTimer>
#include <QJsonDocument>
#include <QJsonValue>

#include <chrono>

namespace {

// Compared exactly, case and spacing included, against the member's package. Any other package
// text keeps the fee already in the form.
const QString kStandardPackage = QStringLiteral("Standard Package");
const QString kSpecialPackage = QStringLiteral("Special Training Package");

// The text form of "fee_id", whatever kind of value the service sent.
QString textOf(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    // Seventeen significant digits let a double come back unchanged. 'g' drops trailing zeros, so
    // an id of 1234 prints as "1234", not "1234.00000000000000".
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // A missing or null fee_id becomes the text "null", never an empty string.
    if (value.isNull() || value.isUndefined())
        return QStringLiteral("null");
    // Arrays and objects are kept as compact JSON text rather than dropped.
    return QString::fromUtf8(value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                             : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

} // namespace

void AddFeeRecordController::setAdminName()
{
    // An admin without a name leaves both the stored name and received-by empty.
    m_adminName = Commons::admin().name.value_or(QString());
    receivedBy.set(m_adminName);
}

bool AddFeeRecordController::getsSaveData()
{
    // The date and search are reset whether or not the schedule is complete; only the dialog
    // depends on it.
    const bool complete = followSchedule();
    receivingDate.set(Commons::getCurrentDate());
    searchText.set(QString());
    if (!complete)
        Commons::showCommonDialog(QStringLiteral("Fee schedule missing"),
                                  QStringLiteral("Set the gym's fees under Fee > Update Fee."));
    return complete;
}

void AddFeeRecordController::setValueToFeeForm(const Student& member)
{
    searchText.set(QString());
    memberId.set(member.local_id);
    memberName.set(member.name);
    memberFatherName.set(member.father_name);
    // Remaining starts at "0"; a partial payment needs the operator to change it.
    remaining.set(QStringLiteral("0"));
    // Kept so that followSchedule can price this member again when the schedule is read later.
    m_package = member.package;
    // The current fee is passed as the fallback, so an unknown package leaves the fee already
    // shown.
    fee.set(feeOfPackage(m_package, fee.value()));
}

QString AddFeeRecordController::feeOfPackage(const QString& package, const QString& otherwise) const
{
    if (package == kStandardPackage)
        return m_standardFee;
    if (package == kSpecialPackage)
        return m_premiumFee;
    return otherwise;
}

bool AddFeeRecordController::followSchedule()
{
    const MonthlyFee& schedule = Commons::monthlyFee();
    // Complete only when the schedule was set and all three amounts are present. The admission fee
    // is required here, though only the two monthly fees are kept.
    const bool complete = Commons::hasMonthlyFee() && schedule.standard_monthly_fee && schedule.premium_monthly_fee
        && schedule.admission_fee;
    // An incomplete schedule blanks both fees instead of keeping old ones, so a Standard member
    // chosen next gets the fee "".
    m_standardFee = complete ? *schedule.standard_monthly_fee : QString();
    m_premiumFee = complete ? *schedule.premium_monthly_fee : QString();
    // A member already in the form pays what the schedule asks now, never an older fee.
    if (!memberId.value().isEmpty())
        fee.set(feeOfPackage(m_package, fee.value()));
    return complete;
}

void AddFeeRecordController::clearMember()
{
    // Receiving date, received-by and search are left as they are.
    for (Observable<QString>* text : {&memberId, &memberName, &memberFatherName, &fee, &remaining})
        text->set(QString());
    m_package.clear();
}

QCoro::Task<QString> AddFeeRecordController::addStudentFee(FeePayment payment)
{
    // The payment's fields are sent as given, and gymId comes from the signed-in gym account.
    ServiceClient::Params params{
        {QStringLiteral("id"), payment.memberId},
        {QStringLiteral("name"), payment.name},
        {QStringLiteral("fathername"), payment.fatherName},
        {QStringLiteral("month"), payment.month},
        {QStringLiteral("year"), payment.year},
        {QStringLiteral("amount"), payment.amount},
        {QStringLiteral("date"), payment.date},
        {QStringLiteral("image"), payment.image},
        {QStringLiteral("remaining"), payment.pending},
        {QStringLiteral("takenBy"), payment.receivedBy},
        {QStringLiteral("gymId"), Commons::subscriber().id},
    };
    ServiceAnswer answer;
    ProgressWait wait;
    try {
        answer = co_await ServiceClient::get(Endpoint::AddFee, std::move(params));
    } catch (const ServiceError& error) {
        wait.close();
        throw FailureReporter::reported(QStringLiteral("addStudentFee"), error.message());
    }
    wait.close();

    // A non-200 status is judged before the body is logged or its message read.
    if (answer.status != 200) {
        Commons::showCommonDialog(QStringLiteral("Error"), QStringLiteral("Oops!, Something went wrong"));
        co_return kFailed;
    }
    DiagnosticLog::print(QString::fromUtf8(QJsonDocument(answer.json).toJson(QJsonDocument::Compact)));

    // The exact message text picks the outcome. "Fee Already Paid" gives kAlreadyPaid, "Fee
    // Successfully added" goes on, and any other text gives kError.
    const QString message = answer.message();
    if (message == QLatin1String("Fee Already Paid")) {
        Commons::showCommonDialog(QStringLiteral("Fee Already Paid"), QStringLiteral("Fee has been Already Paid"));
        co_return kAlreadyPaid;
    }
    if (message != QLatin1String("Fee Successfully added")) {
        Commons::showCommonDialog(QStringLiteral("Error"), QStringLiteral("Oops!, Something went wrong"));
        co_return kError;
    }

    // Started, not awaited: the dialog stays up while the form is cleared for the next member.
    payment.feeId = textOf(answer.json.value(QLatin1String("fee_id")));
    showFeeSubmittedDialog(std::move(payment));
    // The payment was moved into the dialog's task, so emptying the form after the 200 ms pause
    // leaves the receipt unchanged.
    co_await QCoro::sleepFor(std::chrono::milliseconds(200));
    // The same five fields as clearMember, but m_package is kept.
    for (Observable<QString>* text : {&this->memberId, &memberName, &memberFatherName, &this->fee, &this->remaining})
        text->set(QString());
    co_return kSubmitted;
}

QCoro::Task<void> AddFeeRecordController::showFeeSubmittedDialog(FeePayment payment)
{
    // The slip's received-by is replaced by the name setAdminName stored, whatever the form sent.
    payment.receivedBy = m_adminName;
    FeeReceipt receipt{QStringLiteral("Fee Submitted"), std::move(payment), Commons::admin().name.value_or(QString())};
    co_await FeeReceipt::show(std::move(receipt));
}

QCoro::Task<bool> AddFeeRecordController::pleseUpdateUpcomingFeeDate()
{
    // Both texts are sent as typed; nothing checks them before the request.
    ServiceClient::Params params{{QStringLiteral("gymId"), Commons::subscriber().id},
                                 {QStringLiteral("id"), upcomingMemberId.value()},
                                 {QStringLiteral("date"), upcomingFeeDate.value()}};
    ServiceAnswer answer;
    ProgressWait wait;
    try {
        answer = co_await ServiceClient::get(Endpoint::UpdateUpComingFeeDate, std::move(params));
    } catch (const ServiceError& error) {
        wait.close();
        throw FailureReporter::reported(QStringLiteral("pleseUpdateUpcomingFeeDate"), error.message());
    }
    wait.close();
    // isSuccess is given the one message text that counts as success.
    if (answer.isSuccess({QStringLiteral("Data Updated successfully")})) {
        Commons::showCommonDialog(QStringLiteral("Updated"), QStringLiteral("Coming Fee Date Updated successfully"));
        // Only a success clears the form; after a failure the texts stay for correction.
        upcomingMemberId.set(QString());
        upcomingFeeDate.set(QString());
        co_return true;
    }
    // A 404 is told apart from every other failure and shown as an unknown member ID.
    if (answer.status == 404)
        Commons::showCommonDialog(QStringLiteral("Member not found"), QStringLiteral("Member not found with given ID"));
    else
        Commons::showCommonDialog(QStringLiteral("Error"), QStringLiteral("Something went wrong"));
    co_return false;
}
