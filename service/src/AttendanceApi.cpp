#include "AttendanceApi.h"

#include "ApiRequest.h"
#include "Database.h"
#include "Router.h"
#include "ServiceContext.h"
#include "Transaction.h"
#include "WireDate.h"

AttendanceApi::AttendanceApi(ServiceContext& context)
    : m_context(context)
{}

void AttendanceApi::addRoutes(Router& router)
{
    using M = Router::Method;
    router.add(M::Get, QStringLiteral("markStudentAttendance"),
               [this](auto& r, auto& g) { return markStudentAttendance(r, g); });
    // Read fresh, not kept: a member's fee date is asked for when that member comes in, about once
    // a day, so a kept copy would seldom be asked for again, and the one indexed row costs what the
    // version check before a kept answer costs.
    router.add(M::Get, QStringLiteral("getUpComingFeeDate"),
               [this](auto& r, auto& g) { return getUpComingFeeDate(r, g); });
    // The members' phone app marks attendance (the dashboard's code) and reads the fee date;
    // it never has the desk key.
    router.keepOpen(QStringLiteral("markStudentAttendance"));
    router.keepOpen(QStringLiteral("getUpComingFeeDate"));
    router.addList(QStringLiteral("getAttendanceByMonth"), Table::Attendance,
                   [this](auto& r, auto& g) { return getAttendanceByMonth(r, g); });
    router.addList(QStringLiteral("getAttendanceByDate"), Table::Attendance,
                   [this](auto& r, auto& g) { return getAttendanceByDate(r, g); });
}

static const QString kSelect = QStringLiteral("SELECT id, student_id, month, year, date, time FROM attendance ");

ApiReply AttendanceApi::markStudentAttendance(const ApiRequest& request, const QString& gymId)
{
    const qint64 localId = request.number("id");
    const QString month = request.month("month");
    const QString year = request.year("year");
    const QString date = request.date("date");
    const QString time = request.required("time");
    // The desk sends the member's fee date it read a moment ago. The service decides on the one it
    // holds, but when the sent date covers the day the mark is tried first in one statement that
    // adds the row only while the member's stored date is that very date (one round trip).
    const QString sentDue = request.required("comingFeeDate");
    const QVariantList row{gymId, localId, month, WireDate::monthNumber(month), year, date, time};

    Database& db = m_context.db();
    const QDate day = WireDate::parse(date);
    const QDate sent = WireDate::parse(sentDue);
    if (sent.isValid() && sent >= day
        && Transaction::changeAlone(
               db, gymId, TableWrite::adds(Table::Attendance),
               QStringLiteral("INSERT INTO attendance (gym_id, student_id, month, month_no, year, date, time) "
                              "SELECT ?, ?, ?, ?, ?, ?, ? FROM members WHERE gym_id = ? AND local_id = ? "
                              "AND coming_fee_date = ? ON CONFLICT (gym_id, student_id, date) DO NOTHING"),
               row + QVariantList{gymId, localId, sentDue})
            == 1)
        return ApiReply::message(200, QStringLiteral("Attendance Marked Successfully"));
    // Otherwise (another date sent, no such member, the day marked already): the member and whether
    // the day is marked, read in one statement, decide.
    const auto member = db.row(
        QStringLiteral("SELECT name, coming_fee_date, CASE WHEN EXISTS (SELECT 1 FROM attendance WHERE gym_id = ? "
                       "AND student_id = ? AND date = ?) THEN 1 ELSE 0 END AS marked FROM members "
                       "WHERE gym_id = ? AND local_id = ?"),
        {gymId, localId, date, gymId, localId});
    if (!member)
        return ApiReply::message(404, QStringLiteral("Member not found"));
    if (member->value(QStringLiteral("marked")).toString() == QLatin1String("1"))
        return ApiReply::message(200, QStringLiteral("Attendance Already Marked"));
    const QString dueText = member->value(QStringLiteral("coming_fee_date")).toString();
    const QDate due = WireDate::parse(dueText);
    if (!due.isValid() || due < day) {
        // Anyone with a member's card may ask, without the desk key: the desk hears of a refused
        // member once a day, however often the phone app asks.
        const QString refused = QStringLiteral("SELECT 1 AS refused FROM fee_refusals WHERE gym_id = ? AND "
                                               "student_id = ? AND date = ?");
        if (!db.row(refused, {gymId, localId, date})) {
            Transaction tx(db, gymId);
            if (tx.change(TableWrite::adds(Table::FeeRefusals),
                          QStringLiteral("INSERT INTO fee_refusals (gym_id, student_id, date) VALUES (?, ?, ?) "
                                         "ON CONFLICT (gym_id, student_id, date) DO NOTHING"),
                          {gymId, localId, date})
                == 1)
                m_context.notify(tx, gymId, QStringLiteral("Fee Not Paid"),
                                 QStringLiteral("%1 (ID %2) was refused attendance on %3: the fee was due on %4.")
                                     .arg(member->value(QStringLiteral("name")).toString(), QString::number(localId),
                                          date, dueText));
            tx.commit();
        }
        return ApiReply::message(200, QStringLiteral("Your Fee is not PAID"));
    }
    // A second desk marking the same member and day at the same moment adds no second row.
    const int added = Transaction::changeAlone(
        db, gymId, TableWrite::adds(Table::Attendance),
        QStringLiteral("INSERT INTO attendance (gym_id, student_id, month, month_no, year, date, time) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (gym_id, student_id, date) DO NOTHING"),
        row);
    if (added == 0)
        return ApiReply::message(200, QStringLiteral("Attendance Already Marked"));
    return ApiReply::message(200, QStringLiteral("Attendance Marked Successfully"));
}

ApiReply AttendanceApi::getUpComingFeeDate(const ApiRequest& request, const QString& gymId)
{
    const auto member = m_context.db().row(
        QStringLiteral("SELECT local_id AS id, coming_fee_date FROM members WHERE gym_id = ? AND local_id = ?"),
        {gymId, request.number("id")});
    if (!member)
        return ApiReply::message(404, QStringLiteral("Member not found"));
    return ApiReply::message(200, QStringLiteral("Data fetched successfully"), {{QStringLiteral("data"), *member}});
}

ApiReply AttendanceApi::getAttendanceByMonth(const ApiRequest& request, const QString& gymId)
{
    // The calendar screen checks the ID as a number but sends it as typed ("12.5" is possible).
    const QString id = request.required("id");
    bool ok = false;
    const qint64 localId = id.toLongLong(&ok);
    const int monthNo = WireDate::monthNumber(request.month("month"));
    const QString year = request.year("year");
    if (!ok)
        return ApiReply::list(JsonRows{});
    return ApiReply::list(m_context.listRows(
        kSelect + QStringLiteral("WHERE gym_id = ? AND student_id = ? AND month_no = ? AND year = ? ORDER BY id"),
        {gymId, localId, monthNo, year}));
}

ApiReply AttendanceApi::getAttendanceByDate(const ApiRequest& request, const QString& gymId)
{
    return ApiReply::list(m_context.listRows(kSelect + QStringLiteral("WHERE gym_id = ? AND date = ? ORDER BY id"),
                                             {gymId, request.date("date")}));
}
