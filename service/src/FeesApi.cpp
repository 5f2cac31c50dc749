/*
 * Serves the fee routes of a gym. addFee writes, in one transaction, the fee row, an optional
 * pending due for any unpaid part, a Payments entry for the money handed over, the member's next
 * fee date and a notification. The list routes read fee rows by member or by month, collected
 * money from Payments by receive day or month, and members whose next fee falls on a given date.
 * The two update routes change the gym's fee amounts and one member's next fee date.
 */
#include "FeesApi.h"

#include "ApiError.h"
#include "ApiRequest.h"
#include "Database.h"
#include "FeeRows.h"
#include "MemberRows.h"
#include "Payments.h"
#include "Router.h"
#include "SecretBox.h"
#include "ServiceContext.h"
#include "Transaction.h"
#include "WireDate.h"

FeesApi::FeesApi(ServiceContext& context)
    : m_context(context)
{}

void FeesApi::addRoutes(Router& router)
{
    using M = Router::Method;
    router.add(M::Get, QStringLiteral("addFee"), [this](auto& r, auto& g) { return addFee(r, g); });
    router.addList(QStringLiteral("getStudentFeeRecords"), Table::Fees,
                   [this](auto& r, auto& g) { return getStudentFeeRecords(r, g); });
    router.addList(QStringLiteral("getFeeRecordByMonth"), Table::Fees,
                   [this](auto& r, auto& g) { return getFeeRecordByMonth(r, g); });
    router.addList(QStringLiteral("getDailyCollectedFeeRecords"), Table::Payments,
                   [this](auto& r, auto& g) { return getDailyCollectedFeeRecords(r, g); });
    router.addList(QStringLiteral("getMonthlyCollectedFeeRecords"), Table::Payments,
                   [this](auto& r, auto& g) { return getMonthlyCollectedFeeRecords(r, g); });
    router.addRead(QStringLiteral("getTodayFeePayingStudents"), Table::Members,
                   [this](auto& r, auto& g) { return getTodayFeePayingStudents(r, g); });
    router.add(M::Get, QStringLiteral("updateGymFee"), [this](auto& r, auto& g) { return updateGymFee(r, g); });
    router.add(M::Get, QStringLiteral("updateUpComingFeeDate"),
               [this](auto& r, auto& g) { return updateUpComingFeeDate(r, g); });
}

namespace {

// The day of the month the member's fees fall due on, taken from the joining date.
QDate dueDay(int year, int month, const QDate& joined)
{
    const QDate first(year, month, 1);
    const int day = joined.isValid() ? std::min(joined.day(), first.daysInMonth()) : 1;
    return QDate(year, month, day);
}

} // namespace

ApiReply FeesApi::addFee(const ApiRequest& request, const QString& gymId)
{
    const qint64 localId = request.number("id");
    const QString name = request.required("name");
    const QString fatherName = request.required("fathername");
    const QString month = request.month("month");
    const QString year = request.year("year");
    const QString amount = request.digits("amount");
    const QString date = request.date("date");
    // The photo shown with the fee is the member's own, whatever "image" says.
    request.required("image");
    const QString remaining = request.digits("remaining");
    const QString takenBy = request.required("takenBy");
    // Compared as numbers. For example, amount 3000 with 500 remaining passes, and 500 with 3000
    // remaining is rejected.
    if (remaining.toLongLong() > amount.toLongLong())
        throw ApiError(400, QStringLiteral("remaining cannot be greater than amount"));
    const int monthNo = WireDate::monthNumber(month);
    // The receive date sets recv_month and recv_year, while month_no and year name the month being
    // paid for.
    const QDate received = WireDate::parse(date);

    Database& db = m_context.db();
    // Opened with the gym id before the reads, so the member lookup, the duplicate check and the
    // writes share one transaction.
    Transaction tx(db, gymId);
    const auto member = db.row(QStringLiteral("SELECT image_url, joining_date, coming_fee_date FROM members "
                                              "WHERE gym_id = ? AND local_id = ?"),
                               {gymId, localId});
    if (!member)
        return ApiReply::message(404, QStringLiteral("Member not found"));
    // Only one fee per member per month and year. A repeat answers 200 without writing anything.
    if (db.row(QStringLiteral("SELECT id FROM fees WHERE gym_id = ? AND student_id = ? AND month_no = ? AND year = ?"),
               {gymId, localId, monthNo, year}))
        return ApiReply::message(200, QStringLiteral("Fee Already Paid"));

    const QString imageUrl = member->value(QStringLiteral("image_url")).toString();
    // The fee row keeps the full amount alongside what remains unpaid, and its id links the
    // pending due and the payment.
    const qint64 feeId = tx.insert(
        TableWrite::adds(Table::Fees),
        QStringLiteral("INSERT INTO fees (gym_id, student_id, name, father_name, image_url, amount, recieve_date, "
                       "month, month_no, year, taken_by, remaining_amount, recv_month, recv_year) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"),
        {gymId, localId, name, fatherName, imageUrl, amount, date, month, monthNo, year, takenBy, remaining,
         received.month(), received.year()});
    // A pending due is written only for a non-zero remainder, labelled with the month and year
    // paid for.
    if (remaining.toLongLong() != 0) {
        tx.exec(TableWrite::adds(Table::Pendings),
                QStringLiteral("INSERT INTO pendings (gym_id, fee_id, student_id, name, father_name, image_url, "
                               "total_amount, pending_amount, date, regarding) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {gymId, feeId, localId, name, fatherName, imageUrl, amount, remaining, date,
                 QStringLiteral("%1 %2 Fee").arg(month, year)});
    }
    // Only what was handed over is money taken; the rest is taken when the due is received.
    Payments::record(tx,
                     {gymId, localId, name, fatherName, imageUrl, amount.toLongLong() - remaining.toLongLong(), date,
                      month, year, takenBy, remaining.toLongLong(), feeId, 0});
    // Paying a month moves the next fee date to the same day of the month after it,
    // never backwards (paying an old month does not undo a later payment).
    const QDate joined = WireDate::parse(member->value(QStringLiteral("joining_date")).toString());
    const QDate current = WireDate::parse(member->value(QStringLiteral("coming_fee_date")).toString());
    const QDate candidate = WireDate::nextMonth(dueDay(year.toInt(), monthNo, joined));
    // Takes the later of the stored date and the candidate; an empty or unparsable stored date
    // gives the candidate.
    const QDate next = current.isValid() && current > candidate ? current : candidate;
    tx.exec(TableWrite::changes(Table::Members),
            QStringLiteral("UPDATE members SET coming_fee_date = ?, last_fee_date = ? "
                           "WHERE gym_id = ? AND local_id = ?"),
            {WireDate::format(next), date, gymId, localId});
    // Written in the same transaction, so the notification exists only if the fee commits.
    m_context.notify(tx, gymId, QStringLiteral("Fee Received"),
                     QStringLiteral("Rs %1 received from %2 (ID %3) for %4 %5.")
                         .arg(amount, name, QString::number(localId), month, year));
    // Nothing above is kept unless this commit is reached.
    tx.commit();
    return ApiReply::message(200, QStringLiteral("Fee Successfully added"),
                             {{QStringLiteral("fee_id"), QString::number(feeId)}});
}

ApiReply FeesApi::getStudentFeeRecords(const ApiRequest& request, const QString& gymId)
{
    return ApiReply::list(
        m_context.listRows(FeeRows::selectFees() + QStringLiteral("WHERE gym_id = ? AND student_id = ? ORDER BY id"),
                           {gymId, request.number("id")}));
}

ApiReply FeesApi::getFeeRecordByMonth(const ApiRequest& request, const QString& gymId)
{
    const int monthNo = WireDate::monthNumber(request.month("month"));
    return ApiReply::list(m_context.listRows(
        FeeRows::selectFees() + QStringLiteral("WHERE gym_id = ? AND month_no = ? AND year = ? ORDER BY id"),
        {gymId, monthNo, request.year("year")}));
}

// Collected = money taken (Payments): the paid parts of fees and registrations and the dues
// received, each on the day it was taken, whichever month it was for.
ApiReply FeesApi::getDailyCollectedFeeRecords(const ApiRequest& request, const QString& gymId)
{
    // Reads Payments rows shaped like fee rows, matched on the exact receive date string.
    return ApiReply::list(m_context.listRows(Payments::selectAsFees()
                                                 + QStringLiteral("WHERE gym_id = ? AND recieve_date = ? ORDER BY id"),
                                             {gymId, request.date("date")}));
}

ApiReply FeesApi::getMonthlyCollectedFeeRecords(const ApiRequest& request, const QString& gymId)
{
    const int monthNo = WireDate::monthNumber(request.month("month"));
    return ApiReply::list(m_context.listRows(
        Payments::selectAsFees() + QStringLiteral("WHERE gym_id = ? AND recv_month = ? AND recv_year = ? ORDER BY id"),
        {gymId, monthNo, request.year("year").toInt()}));
}

ApiReply FeesApi::getTodayFeePayingStudents(const ApiRequest& request, const QString& gymId)
{
    const SecretBox& secrets = m_context.secrets();
    // Matches coming_fee_date exactly, so members whose due date has already passed are not
    // listed. Rows go through MemberRows::revealedPassword before they are sent.
    return ApiReply::list(m_context.listRows(
        MemberRows::select() + QStringLiteral("WHERE gym_id = ? AND coming_fee_date = ? ORDER BY local_id"),
        {gymId, request.date("date")}, MemberRows::revealedPassword(secrets)));
}

ApiReply FeesApi::updateGymFee(const ApiRequest& request, const QString& gymId)
{
    const QString standard = request.digits("standardFee");
    const QString premium = request.digits("premiumFee");
    const QString admission = request.digits("admissionFee");
    Database& db = m_context.db();
    Transaction tx(db, gymId);
    // Checked before the update so the reply can say whether fees were set before; a null
    // standard_fee counts as never set.
    const bool existed
        = db.row(QStringLiteral("SELECT gym_id FROM gyms WHERE gym_id = ? AND standard_fee IS NOT NULL"), {gymId})
              .has_value();
    tx.exec(TableWrite::changes(Table::Gyms),
            QStringLiteral("UPDATE gyms SET standard_fee = ?, premium_fee = ?, admission_fee = ? WHERE gym_id = ?"),
            {standard, premium, admission, gymId});
    tx.commit();
    return ApiReply::message(
        200, existed ? QStringLiteral("Fee Successfully updated") : QStringLiteral("Fee Successfully added"));
}

ApiReply FeesApi::updateUpComingFeeDate(const ApiRequest& request, const QString& gymId)
{
    const qint64 localId = request.number("id");
    const QString date = request.date("date");
    // A member number not found in this gym changes nothing and is answered with 404.
    const int changed = Transaction::changeAlone(
        m_context.db(), gymId, TableWrite::changes(Table::Members),
        QStringLiteral("UPDATE members SET coming_fee_date = ? WHERE gym_id = ? AND local_id = ?"),
        {date, gymId, localId});
    if (changed == 0)
        return ApiReply::message(404, QStringLiteral("Member not found"));
    return ApiReply::message(200, QStringLiteral("Data Updated successfully"));
}
