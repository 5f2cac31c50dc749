// The monthly paid/pending reads and rules and the collection report reads,
// against a scripted service: URLs byte for byte, answer rules and failures.
#include "controllers/DailyCollectedFeeController.h"
#include "controllers/MonthlyCollectedFeeController.h"
#include "controllers/ReadFailed.h"
#include "controllers/ShowPendingFeeController.h"
#include "core/Commons.h"
#include "service/ServiceError.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedServiceTest.h"
#include "support/SyncWait.h"

#include <QJsonArray>
#include <QtTest>

using Reply = ScriptedHttpServer::Reply;
using Style = Feedback::SnackbarStyle;

namespace {

// Builds member id with the name "Member " plus the id and a due date, "01 Jan, 2025" unless one
// is given. isPaid keeps its default.
StudentByFeeRecord member(const QString& id, const QString& due = "01 Jan, 2025")
{
    StudentByFeeRecord m;
    m.local_id = id;
    m.name = "Member " + id;
    m.coming_fee_date = due;
    return m;
}

// Builds a fee record of 2000 for one student id, which is all markPaid matches on.
StudentFee fee(const QString& studentId)
{
    StudentFee f;
    f.student_id = studentId;
    f.amount = "2000";
    return f;
}

} // namespace

class TestFeeReportControllers : public ScriptedServiceTest
{
    Q_OBJECT

private slots:
    // Gym "7" ends every URL below with gymId=7. No local store is opened here.
    void initTestCase()
    {
        useGym("7");
        Admin admin;
        admin.name = QString("Sara");
        Commons::setAdmin(admin);
    }
    // Each test gets a fresh scripted server.
    void init() { startService(); }
    void cleanup() { stopService(); }

    void membersAsFeeRows()
    {
        // The second member has only an id and a name, yet both members are read.
        server->enqueue(Reply::json(
            200,
            fetched(
                {QJsonObject{{"local_id", "3"}, {"name", "Ali"}, {"fee", "2000"}, {"coming_fee_date", "05 Mar, 2025"}},
                 QJsonObject{{"local_id", "4"}, {"name", "Bilal"}}})));
        const QList<StudentByFeeRecord> list = syncWait(ShowPendingFeeController().getAllStudentsByFeeRecordsList());
        QCOMPARE(server->lastRequest().target, QByteArray("/Test/getAllStudents.php?gymId=7"));
        // The members read sends plain "application/json", while the fee reads below add ";
        // charset=UTF-8".
        QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].coming_fee_date, QString("05 Mar, 2025"));
        // A member read from the service starts unpaid; markPaid sets the mark later.
        QVERIFY(!list[0].isPaid);
        QVERIFY(feedback->messages().isEmpty());

        // Clearing first means the checks below see only the failed read's snackbar.
        feedback->clear();
        server->enqueue(Reply::json(500, fetched({QJsonObject{{"local_id", "3"}}})));
        // A 500 yields no list: the call throws ReadFailed after an "Error" snackbar in the error
        // style.
        QVERIFY_THROWS_EXCEPTION(ReadFailed, syncWait(ShowPendingFeeController().getAllStudentsByFeeRecordsList()));
        QCOMPARE(feedback->snackbars().value(0).title, "Error");
        QCOMPARE(feedback->snackbars().value(0).message, "Something went wrong!");
        QCOMPARE(feedback->snackbars().value(0).style, Style::Error);
    }

    // A 200 answer counts its records whatever its message says. A 404 gives an empty list without
    // a message. A 500 throws ReadFailed and posts a "Failed" snackbar.
    void paidFeeByMonth_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("failedSnackbar");
        QTest::newRow("200 without the fetched message still counts") << 200 << "whatever" << 2 << false;
        QTest::newRow("404") << 404 << "No record" << 0 << false;
        QTest::newRow("500") << 500 << "DATA FETCHED SUCCESSFULLY" << 0 << true;
    }
    void paidFeeByMonth()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(int, records);
        QFETCH(bool, failedSnackbar);
        const QJsonArray data{QJsonObject{{"id", "1"}, {"student_id", "3"}},
                              QJsonObject{{"id", "2"}, {"student_id", "4"}}};
        server->enqueue(Reply::json(status, {{"message", message}, {"data", data}}));
        // A month that could not be read gives no list: no paid or pending marks are made from it.
        QList<StudentFee> list;
        if (failedSnackbar)
            QVERIFY_THROWS_EXCEPTION(ReadFailed,
                                     syncWait(ShowPendingFeeController().getPaidFeeByMonth("Febuary", "2025")));
        else
            list = syncWait(ShowPendingFeeController().getPaidFeeByMonth("Febuary", "2025"));
        // The parameter order is month, year, gymId, and the month text goes out as given.
        QCOMPARE(server->lastRequest().target,
                 QByteArray("/Test/getFeeRecordByMonth.php?month=Febuary&year=2025&gymId=7"));
        QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        QCOMPARE(list.size(), records);
        QCOMPARE(feedback->snackbars().size(), failedSnackbar ? 1 : 0);
        if (failedSnackbar) {
            QCOMPARE(feedback->snackbars().value(0).title, "Failed");
            QCOMPARE(feedback->snackbars().value(0).message, "Oops!, Something went wrong");
        }
    }

    // A student_id sent as the number 3 instead of text fails the whole month with ServiceError
    // and an "Error" dialog, rather than giving a shorter list.
    void unreadableFeeRecordFailsTheMonth()
    {
        server->enqueue(Reply::json(200, {{"data", QJsonArray{QJsonObject{{"student_id", 3}}}}}));
        QVERIFY_THROWS_EXCEPTION(ServiceError, syncWait(ShowPendingFeeController().getPaidFeeByMonth("May", "2025")));
        QCOMPARE(feedback->dialogs().value(0).title, "Error");
    }

    // paidMembers lists the final isPaid of members 1, 2 and 3. Trace of "record of an unknown
    // member is skipped": record 9 matches no member and record 1 marks member 1, so paid=1,
    // pending=2 and the marks read "100". Records are counted, not members, so two records of
    // member 3 give paid=2 and pending=1.
    void markPaid_data()
    {
        QTest::addColumn<QStringList>("records"); // student_id of each fee record of the month
        QTest::addColumn<int>("paid");
        QTest::addColumn<int>("pending");
        QTest::addColumn<QString>("paidMembers"); // isPaid of members 1, 2, 3 as 0/1
        QTest::newRow("no records: every member pending") << QStringList{} << 0 << 3 << "000";
        QTest::newRow("one payer") << QStringList{"2"} << 1 << 2 << "010";
        QTest::newRow("record of an unknown member is skipped") << QStringList{"9", "1"} << 1 << 2 << "100";
        QTest::newRow("two records of one member count twice") << QStringList{"3", "3"} << 2 << 1 << "001";
        QTest::newRow("record without a member ID is skipped") << QStringList{""} << 0 << 3 << "000";
    }
    void markPaid()
    {
        QFETCH(QStringList, records);
        QFETCH(int, paid);
        QFETCH(int, pending);
        QFETCH(QString, paidMembers);
        QList<StudentByFeeRecord> members{member("1"), member("2"), member("3")};
        // In the "no records" row, member 1 ends unpaid, so markPaid clears every earlier mark
        // before marking.
        members[0].isPaid = true; // left from an earlier month
        QList<StudentFee> month;
        for (const QString& id : records) {
            StudentFee f = fee(id);
            if (id.isEmpty())
                f.student_id.reset();
            month.append(f);
        }
        // markPaid changes the isPaid marks in the list it is given and returns the counts.
        const auto counts = ShowPendingFeeController::markPaid(members, month);
        QCOMPARE(counts.paid, paid);
        QCOMPARE(counts.pending, pending);
        QString marks;
        for (const auto& m : members)
            marks += m.isPaid ? '1' : '0';
        QCOMPARE(marks, paidMembers);
    }

    // When two members share an id, one record marks only the first of them, so paid=1 and
    // pending=1.
    void recordOfADoubledMemberIdMarksTheFirst()
    {
        QList<StudentByFeeRecord> members{member("5"), member("5")};
        const auto counts = ShowPendingFeeController::markPaid(members, {fee("5")});
        QCOMPARE(counts.paid, 1);
        QCOMPARE(counts.pending, 1);
        QVERIFY(members[0].isPaid);
        QVERIFY(!members[1].isPaid);
    }

    // "Today" is 15 Mar 2025. The due date is red only when the member is unpaid and the date is
    // strictly earlier, so 15 Mar is black. 20 Dec, 2024 is red, so the year is compared as well.
    // "2025-03-01" is not in the "14 Mar, 2025" form and reads as black.
    void dueDateRed_data()
    {
        QTest::addColumn<QString>("due");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<bool>("red");
        QTest::newRow("unpaid, passed") << "14 Mar, 2025" << false << true;
        QTest::newRow("paid, passed: black") << "14 Mar, 2025" << true << false;
        QTest::newRow("unpaid, today: black") << "15 Mar, 2025" << false << false;
        QTest::newRow("unpaid, ahead") << "16 Mar, 2025" << false << false;
        QTest::newRow("unpaid, a year back") << "20 Dec, 2024" << false << true;
        QTest::newRow("unreadable date: black") << "2025-03-01" << false << false;
    }
    void dueDateRed()
    {
        QFETCH(QString, due);
        QFETCH(bool, paid);
        StudentByFeeRecord m = member("1", due);
        m.isPaid = paid;
        QTEST(ShowPendingFeeController::isDueDatePassed(m, QDate(2025, 3, 15)), "red");
    }

    void collectionReads_data()
    {
        QTest::addColumn<bool>("monthly");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("daily") << false
                               << QByteArray("/Test/getDailyCollectedFeeRecords.php?date=05%20Mar%2C%202025&gymId=7");
        QTest::newRow("monthly") << true
                                 << QByteArray("/Test/getMonthlyCollectedFeeRecords.php?month=March&year=2025&gymId=7");
    }
    // Each run uses a fresh controller. The same four answers go to the daily read and to the
    // monthly read.
    void collectionReads()
    {
        QFETCH(bool, monthly);
        auto run = [monthly] {
            return monthly ? syncWait(MonthlyCollectedFeeController().getMonthlyCollectedFee("March", "2025"))
                           : syncWait(DailyCollectedFeeController().getDailyCollectedFee("05 Mar, 2025"));
        };
        // Any message: the records count.
        server->enqueue(Reply::json(
            200,
            {{"message", "ok"},
             {"data", QJsonArray{QJsonObject{{"student_id", "3"}, {"amount", "1500"}, {"image_url", "a.jpg"}}}}}));
        const QList<StudentFee> list = run();
        QTEST(server->lastRequest().target, "target");
        QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        QCOMPARE(list.size(), 1);
        // Every record gets the service's base URL, so its image_url can be resolved against the
        // server it came from.
        QCOMPARE(list[0].baseUrl, server->baseUrl());

        server->enqueue(Reply::json(404, fetched({QJsonObject{{"student_id", "3"}}})));
        // A 404 is a day or month without records: the list is empty and nothing is said.
        QVERIFY(run().isEmpty());
        QVERIFY(feedback->messages().isEmpty());
        // A refused read is no day without money: the operator is told and there is no list.
        server->enqueue(Reply::json(500, fetched({QJsonObject{{"student_id", "3"}}})));
        QVERIFY_THROWS_EXCEPTION(ReadFailed, run());
        // This read reports a refusal in a dialog, where the members read uses a snackbar.
        QCOMPARE(feedback->dialogs().value(0).message, "Something went wrong!");
        // Clearing makes value(0) below read the dialog from the HTML answer.
        feedback->clear();

        server->enqueue(Reply::raw(200, "text/html", "<b>Fatal error</b>"));
        // A 200 answer with an HTML body throws ServiceError and shows an "Error" dialog.
        QVERIFY_THROWS_EXCEPTION(ServiceError, run());
        QCOMPARE(feedback->dialogs().value(0).title, "Error");
    }
};

QTEST_GUILESS_MAIN(TestFeeReportControllers)
#include "tst_fee_reports.moc"
