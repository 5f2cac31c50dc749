/*
 * Reads the gym's members and one month's fee records through FeeListRead. A failed answer becomes
 * a snackbar followed by ReadFailed. markPaid joins the two lists by member id, setting isPaid and
 * counting paid and pending. isDueDatePassed reads isPaid, so it only reflects the month once
 * markPaid has run on the same list.
 */
#include "controllers/ShowPendingFeeController.h"

#include "controllers/AnswerRules.h"
#include "controllers/FeeListRead.h"
#include "controllers/ReadFailed.h"
#include "core/Commons.h"
#include "core/FailureReporter.h"
#include "core/Feedback.h"
#include "records/RecordError.h"
#include "service/ServiceClient.h"

#include <QHash>

namespace {

// Kept out of the coroutines: a value of the wrong kind fails the whole list.
QList<StudentByFeeRecord> readMembers(const ServiceAnswer& answer)
{
    // Both kinds of failure are reported with their cause and rethrown as what
    // FailureReporter::reported returns, so no part of the list is ever returned.
    try {
        return answer.records<StudentByFeeRecord>();
    } catch (const RecordError& error) {
        throw FailureReporter::reported(QStringLiteral("readMembers"), error.message());
    } catch (const ServiceError& error) {
        throw FailureReporter::reported(QStringLiteral("readMembers"), error.message());
    }
}

} // namespace

QCoro::Task<QList<StudentByFeeRecord>> ShowPendingFeeController::getAllStudentsByFeeRecordsList()
{
    // The gym is the signed-in subscriber's, read at the time of the call.
    ServiceClient::Params params{{QStringLiteral("gymId"), Commons::subscriber().id}};
    const ServiceAnswer answer = co_await FeeListRead::listAnswer(Endpoint::GetAllStudents, std::move(params));
    // readMembers only runs on an answer the rule accepts; otherwise the list is empty.
    co_return AnswerRules::holdsReportedRecords(
        answer, Notice::snackbar(QStringLiteral("Error"), QStringLiteral("Something went wrong!")))
        ? readMembers(answer)
        : QList<StudentByFeeRecord>{};
}

QCoro::Task<QList<StudentFee>> ShowPendingFeeController::getPaidFeeByMonth(QString month, QString year)
{
    ServiceClient::Params params{{QStringLiteral("month"), month},
                                 {QStringLiteral("year"), year},
                                 {QStringLiteral("gymId"), Commons::subscriber().id}};
    const ServiceAnswer answer = co_await FeeListRead::listAnswer(Endpoint::GetFeeRecordByMonth, std::move(params));
    // Any message is accepted with 200; only the records themselves are read.
    if (answer.status == 200)
        co_return FeeListRead::feeRecords(answer);
    if (answer.status == 404)
        co_return QList<StudentFee>{};
    Feedback::instance().showSnackbar(QStringLiteral("Failed"), QStringLiteral("Oops!, Something went wrong"),
                                      Feedback::SnackbarStyle::Default);
    // No paid mark may stand on a month that could not be read.
    throw ReadFailed();
}

// Two passes, each linear. The first clears every mark and notes the first index of each local_id.
// The second moves one count from pending to paid per matching record. With members A, B and
// records A, A, A is marked, paid is 2 and pending 0.
ShowPendingFeeController::Counts ShowPendingFeeController::markPaid(QList<StudentByFeeRecord>& members,
                                                                    const QList<StudentFee>& paidRecords)
{
    // The first member of each ID, found in one pass, so a month of thousands of records stays quick.
    QHash<QString, qsizetype> firstOfId;
    firstOfId.reserve(members.size());
    for (qsizetype i = 0; i < members.size(); ++i) {
        // Clearing first means a list marked for an earlier month keeps no stale marks.
        members[i].isPaid = false;
        const std::optional<QString>& id = members.at(i).local_id;
        // A member without local_id is never found, so it always stays pending; a later member
        // with a repeated id is never marked.
        if (id && !firstOfId.contains(*id))
            firstOfId.insert(*id, i);
    }

    Counts counts{0, int(members.size())};
    for (const StudentFee& record : paidRecords) {
        // A record without student_id is skipped, as is one whose id matches no member.
        if (!record.student_id)
            continue;
        const auto found = firstOfId.constFind(*record.student_id);
        if (found == firstOfId.constEnd())
            continue;
        members[*found].isPaid = true;
        ++counts.paid;
        --counts.pending;
    }
    return counts;
}

bool ShowPendingFeeController::isDueDatePassed(const StudentByFeeRecord& member, const QDate& today)
{
    // A paid member, or one with no next fee date, is never drawn red.
    if (member.isPaid || !member.coming_fee_date)
        return false;
    const std::optional<QDate> due = Commons::parseDate(*member.coming_fee_date);
    // A date that does not parse gives no due, so it is not red; a due date equal to today is not
    // red either.
    return due && *due < today;
}
