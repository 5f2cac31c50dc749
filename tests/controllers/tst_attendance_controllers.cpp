// Marking attendance and the two attendance reads against a scripted service: the requests byte
// for byte, the outcome table with its dialogs and the member ID kept or emptied, the fee date
// read that stops the marking, and failures below HTTP.
#include "controllers/AttendanceRecordController.h"
#include "controllers/MarkAttendanceController.h"
#include "core/Commons.h"
#include "service/ServiceClient.h"
#include "service/ServiceError.h"
#include "support/FeedbackRecorder.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedServiceTest.h"
#include "support/SyncWait.h"

#include <QDate>
#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>
#include <QtTest>

using Reply = ScriptedHttpServer::Reply;
using Kind = FeedbackRecorder::Kind;
using Style = Feedback::SnackbarStyle;

namespace {

// Builds the fee date answer the marking reads first: status 200, the success message, and a
// `data` object whose `coming_fee_date` is passed on unchanged as `comingFeeDate` in the
// attendance request.
Reply feeDate(const QString& date)
{
    return Reply::json(
        200,
        {{"message", "Data fetched successfully"}, {"data", QJsonObject{{"id", "12"}, {"coming_fee_date", date}}}});
}

// An answer carrying only a `message` and no `data`; the marking outcome and the fee date read are
// both decided from the status and this text.
Reply message(int status, const QString& text)
{
    return Reply::json(status, {{"message", text}});
}

// One attendance record as the service returns it, with every field a JSON string; only `time` has
// a default, because the reads below never check it.
QJsonObject attendance(const QString& memberId, const QString& date, const QString& time = "08:15:00")
{
    return {{"id", "3"},      {"student_id", memberId}, {"month", "March"},
            {"year", "2025"}, {"date", date},           {"time", time}};
}

} // namespace

// Each test function gets a freshly started scripted service, so its queued replies and recorded
// requests belong to it alone; the gym is set once for the class, which is why every request ends
// in `gymId=7`.
class TestAttendanceControllers : public ScriptedServiceTest
{
    Q_OBJECT

    // Marks `id` as the screen does: the progress indicator is open when the operation starts.
    QString mark(MarkAttendanceController& controller, const QString& id)
    {
        // The ID is put in the controller's field first, so each test can check afterwards whether
        // the outcome emptied it or kept it.
        controller.memberId.set(id);
        // Every test then checks that the indicator is closed again, whichever way the marking
        // ended.
        feedback->showProgressDialog();
        // Blocks until the marking finishes and returns its result string, which is compared with
        // the controller's constants; it is empty when the fee date read stopped the marking.
        return syncWait(controller.markStudentAttendance(id));
    }

private slots:
    // Runs once before all tests, so each request target below carries gym "7".
    void initTestCase() { useGym("7"); }
    // Runs before every test function and every data row, so queued replies never carry over from
    // one case to the next.
    void init() { startService(); }
    void cleanup() { stopService(); }

    // Two replies are queued in the order the marking uses them: the fee date read, then the
    // attendance answer.
    void successSendsTheFeeDateAndEmptiesTheId()
    {
        server->enqueue(feeDate("05 Apr, 2099"));
        server->enqueue(message(200, "Attendance Marked Successfully"));
        MarkAttendanceController controller;
        const QDate today = QDate::currentDate();
        QCOMPARE(mark(controller, "0012"), MarkAttendanceController::markedSuccessfully);

        QCOMPARE(server->requests().size(), 2);
        // Compared byte for byte: the ID goes out as typed, with its leading zeros, ahead of
        // `gymId`.
        QCOMPARE(server->requests()[0].target, QByteArray("/Test/getUpComingFeeDate.php?id=0012&gymId=7"));
        const auto sent = server->requests()[1];
        QCOMPARE(sent.path(), QByteArray("/Test/markStudentAttendance.php"));
        QCOMPARE(sent.header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        // The key order is part of the request, not just the set of keys.
        QCOMPARE(sent.queryKeys(), (QStringList{"id", "month", "year", "date", "time", "comingFeeDate", "gymId"}));
        // The month is the English full name whatever the system locale, e.g. month 3 gives
        // "March".
        const QString fullMonth = QLocale(QLocale::English).standaloneMonthName(today.month());
        QCOMPARE(sent.queryValue("id"), "0012");
        QCOMPARE(sent.queryValue("month"), fullMonth);
        QCOMPARE(sent.queryValue("year"), QString::number(today.year()));
        QCOMPARE(sent.queryValue("date"), Commons::formatDate(today));
        // The clock moves during the test, so only the HH:MM:SS shape of the time is checked.
        QVERIFY(QRegularExpression("^\\d{2}:\\d{2}:\\d{2}$").match(sent.queryValue("time")).hasMatch());
        QCOMPARE(sent.queryValue("comingFeeDate"), "05 Apr, 2099");
        QCOMPARE(sent.queryValue("gymId"), "7");

        // Success empties the ID so the next member can be entered.
        QCOMPARE(controller.memberId.value(), QString());
        QVERIFY(!feedback->isProgressDialogOpen());
        // Success shows exactly one record dialog with four rows in the order ID, Month, Year,
        // Date; the time is not among them.
        const auto dialogs = feedback->calls(Kind::RecordDialog);
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs[0].title, "Attendance Marked");
        QCOMPARE(dialogs[0].rows.size(), 4);
        const QList<std::pair<QString, QString>> expected{{"ID", "0012"},
                                                          {"Month", fullMonth},
                                                          {"Year", QString::number(today.year())},
                                                          {"Date", Commons::formatDate(today)}};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(dialogs[0].rows[i].label, expected[i].first);
            QCOMPARE(dialogs[0].rows[i].value, expected[i].second);
        }
        // The record dialog does not count among `messages()`, so this shows that nothing else was
        // shown on success.
        QVERIFY(feedback->messages().isEmpty());
    }

    // Each row is one attendance answer: HTTP status, message text, the result string the marking
    // returns, the single dialog's title and text, and whether the ID survives.
    void outcomeTable_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("idKept");
        // Only "fee not paid" empties the ID; the titles and texts are compared character for
        // character with what the controller shows.
        QTest::newRow("fee not paid") << 200 << "Your Fee is not PAID"
                                      << "not paid"
                                      << "Fee is Not Paid"
                                      << "Atendance cannot be marked becaue fee is not paid on time." << false;
        QTest::newRow("already marked") << 200 << "Attendance Already Marked"
                                        << "Attendance is Already Marked"
                                        << "Attendance Already Marked"
                                        << "The attendance has already been marked." << true;
        QTest::newRow("other message") << 200 << "Gym closed today"
                                       << "Something went wrong"
                                       << "Error"
                                       << "Gym closed today" << true;
        // The 404 and 500 rows carry the success text, so they show that the status decides before
        // the message is looked at.
        QTest::newRow("404") << 404 << "Attendance Marked Successfully"
                             << "Member not found"
                             << "Member not found"
                             << "Member not found with this ID" << true;
        QTest::newRow("500") << 500 << "Attendance Marked Successfully"
                             << "Something went wrong"
                             << "Error"
                             << "Something went wrong" << true;
    }
    // In every row the fee date read succeeds, so the outcome comes from the second answer alone
    // and never shows a record dialog.
    void outcomeTable()
    {
        QFETCH(int, status);
        QFETCH(QString, answer);
        QFETCH(bool, idKept);
        server->enqueue(feeDate("05 Apr, 2099"));
        server->enqueue(message(status, answer));
        MarkAttendanceController controller;
        QTEST(mark(controller, "12"), "result");
        QCOMPARE(controller.memberId.value(), idKept ? QString("12") : QString());
        QVERIFY(!feedback->isProgressDialogOpen());
        QVERIFY(feedback->calls(Kind::RecordDialog).isEmpty());
        QCOMPARE(feedback->messages().size(), 1);
        // `value(0)` gives an empty entry when no dialog exists, so a missing dialog fails the
        // comparison instead of crashing.
        QTEST(feedback->dialogs().value(0).title, "title");
        QTEST(feedback->dialogs().value(0).message, "text");
    }

    // Answers to the fee date read that stop the marking before any attendance request; an empty
    // title means nothing is shown.
    void feeDateReadStopsTheMarking_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // A 200 with a message other than the success text stops the marking without any dialog.
        QTest::newRow("200 other message: silent") << 200 << "No fee date"
                                                   << ""
                                                   << "";
        QTest::newRow("404") << 404 << "Member not found"
                             << "Member not found"
                             << "Member not found with this ID";
        // A 500 stops the marking with "Error" even though its message is the success text.
        QTest::newRow("500") << 500 << "Data fetched successfully"
                             << "Error"
                             << "Something went wrong";
    }
    void feeDateReadStopsTheMarking()
    {
        QFETCH(int, status);
        QFETCH(QString, answer);
        QFETCH(QString, title);
        server->enqueue(message(status, answer));
        MarkAttendanceController controller;
        // A stopped marking returns an empty string, none of the controller's result constants.
        QCOMPARE(mark(controller, "12"), QString());
        // No attendance request follows, and the indicator does not stay up.
        QCOMPARE(server->requests().size(), 1);
        QCOMPARE(server->requests()[0].path(), QByteArray("/Test/getUpComingFeeDate.php"));
        QVERIFY(!feedback->isProgressDialogOpen());
        // The ID is kept in every row, so the operator can try again.
        QCOMPARE(controller.memberId.value(), QString("12"));
        if (title.isEmpty()) {
            QVERIFY(feedback->messages().isEmpty());
        } else {
            QCOMPARE(feedback->messages().size(), 1);
            QCOMPARE(feedback->dialogs().value(0).title, title);
            QTEST(feedback->dialogs().value(0).message, "text");
        }
    }

    // Failures that give no usable answer: no connection, an HTML fee date answer, a fee date
    // object without its date, and an HTML attendance answer after a good fee date.
    void failuresCloseTheIndicatorAndSayWhy_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no connection") << "unreachable";
        QTest::newRow("fee date answer not JSON") << "html";
        QTest::newRow("fee date missing") << "no date";
        QTest::newRow("attendance answer not JSON") << "html second";
    }
    void failuresCloseTheIndicatorAndSayWhy()
    {
        QFETCH(QString, kind);
        // Pointing the client at an address nobody listens on makes the very first request fail
        // before it reaches the scripted server.
        if (kind == "unreachable")
            ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
        else if (kind == "html")
            server->enqueue(Reply::raw(200, "text/html", "<html>busy</html>"));
        else if (kind == "no date")
            server->enqueue(
                Reply::json(200, {{"message", "Data fetched successfully"}, {"data", QJsonObject{{"id", "12"}}}}));
        else {
            server->enqueue(feeDate("05 Apr, 2099"));
            server->enqueue(Reply::raw(200, "text/html", "<html>busy</html>"));
        }
        MarkAttendanceController controller;
        // All four cases end the same way: "somethingWentWrong", one "Error" dialog with some
        // text, and the ID kept.
        QCOMPARE(mark(controller, "12"), MarkAttendanceController::somethingWentWrong);
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(feedback->messages().size(), 1);
        QCOMPARE(feedback->dialogs().value(0).title, "Error");
        QVERIFY(!feedback->dialogs().value(0).message.isEmpty());
        QCOMPARE(controller.memberId.value(), QString("12"));
        // Counts what reached the server: "html second" gives 2 (fee date read, then attendance),
        // "unreachable" gives 0, and "html" and "no date" give 1, because the marking stops after
        // the fee date read.
        QCOMPARE(server->requests().size(), kind == "html second" ? 2 : kind == "unreachable" ? 0 : 1);
    }

    // The member ID is sent as typed, even when it is not a whole number, and the records come
    // back in the service's order.
    void monthReadSendsTheIdAsTyped()
    {
        // The records are queued 03 before 01 March, so the checks below show that the list is not
        // re-sorted.
        server->enqueue(
            Reply::json(200, fetched({attendance("12", "03 Mar, 2025"), attendance("12", "01 Mar, 2025")})));
        AttendanceRecordController controller;
        controller.memberId.set("12.5");
        const QList<Attendance> list = syncWait(controller.getStudentAttendance("March", "2025"));
        // Query order is `id`, `month`, `year`, `gymId`.
        QCOMPARE(server->lastRequest().target,
                 QByteArray("/Test/getAttendanceByMonth.php?id=12.5&month=March&year=2025&gymId=7"));
        QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].date, std::optional<QString>("03 Mar, 2025"));
        QCOMPARE(list[1].date, std::optional<QString>("01 Mar, 2025"));
        QVERIFY(feedback->messages().isEmpty());
    }

    // The date read sends no member ID; the controller is built on the spot with its ID field
    // never set.
    void dateReadRequest()
    {
        server->enqueue(Reply::json(200, fetched({attendance("4", "05 Mar, 2025")})));
        const QList<Attendance> list = syncWait(AttendanceRecordController().getAttendanceByDate("05 Mar, 2025"));
        // The date is percent-encoded: space becomes %20 and the comma %2C, so "05 Mar, 2025"
        // stays one value.
        QCOMPARE(server->lastRequest().target,
                 QByteArray("/Test/getAttendanceByDate.php?date=05%20Mar%2C%202025&gymId=7"));
        QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0].student_id, std::optional<QString>("4"));
    }

    // The same three answers are tried on both reads; the month read needs a member ID, the date
    // read does not.
    void readAnswers_data()
    {
        QTest::addColumn<bool>("byDate");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("kind"); // -1 nothing shown, else the Kind of what is shown
        for (bool byDate : {false, true}) {
            const char* read = byDate ? "date" : "month";
            QTest::addRow("%s: 200 other message", read) << byDate << 200 << "No data" << -1;
            QTest::addRow("%s: 404", read) << byDate << 404 << "DATA FETCHED SUCCESSFULLY" << -1;
            // Only a 500 is shown to the operator: as a dialog for the date read and as a snackbar
            // for the month read. The Kind goes in as int because the column is an int.
            QTest::addRow("%s: 500", read)
                << byDate << 500 << "DATA FETCHED SUCCESSFULLY" << int(byDate ? Kind::Dialog : Kind::Snackbar);
        }
    }
    // Every answer carries one record, so an empty list shows that records under a non-success
    // answer are dropped.
    void readAnswers()
    {
        QFETCH(bool, byDate);
        QFETCH(int, status);
        QFETCH(QString, answer);
        QFETCH(int, kind);
        // Records under a non-success answer are never shown.
        server->enqueue(
            Reply::json(status, {{"message", answer}, {"data", QJsonArray{attendance("12", "03 Mar, 2025")}}}));
        AttendanceRecordController controller;
        controller.memberId.set("12");
        const QList<Attendance> list = byDate ? syncWait(controller.getAttendanceByDate("03 Mar, 2025"))
                                              : syncWait(controller.getStudentAttendance("March", "2025"));
        QVERIFY(list.isEmpty());
        if (kind < 0) {
            QVERIFY(feedback->messages().isEmpty());
            return;
        }
        QCOMPARE(feedback->messages().size(), 1);
        const auto shown = feedback->messages().first();
        QCOMPARE(int(shown.kind), kind);
        QCOMPARE(shown.title, "Failed");
        QCOMPARE(shown.message, "Oops!, Something went wrong");
        // The style exists only for snackbars; the month read's failure uses the default style,
        // not the error style.
        if (shown.kind == Kind::Snackbar)
            QCOMPARE(shown.style, Style::Default);
    }

    // Both reads, each with no connection and with a record whose date is a JSON number where a
    // string is expected.
    void unreadableReadsSayWhyAndFail_data()
    {
        QTest::addColumn<bool>("byDate");
        QTest::addColumn<QString>("kind");
        for (bool byDate : {false, true}) {
            const char* read = byDate ? "date" : "month";
            QTest::addRow("%s: no connection", read) << byDate << "unreachable";
            QTest::addRow("%s: a date that is a number", read) << byDate << "number";
        }
    }
    void unreadableReadsSayWhyAndFail()
    {
        QFETCH(bool, byDate);
        QFETCH(QString, kind);
        if (kind == "unreachable")
            ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
        else
            server->enqueue(Reply::json(200, fetched({QJsonObject{{"student_id", "12"}, {"date", 20250303}}})));
        AttendanceRecordController controller;
        controller.memberId.set("12");
        // The `ServiceError` comes out through `syncWait`, and an "Error" dialog is shown as well.
        QVERIFY_THROWS_EXCEPTION(ServiceError,
                                 byDate ? syncWait(controller.getAttendanceByDate("03 Mar, 2025"))
                                        : syncWait(controller.getStudentAttendance("March", "2025")));
        QCOMPARE(feedback->messages().size(), 1);
        QCOMPARE(feedback->dialogs().value(0).title, "Error");
        QVERIFY(!feedback->dialogs().value(0).message.isEmpty());
    }
};

// Creates the application object and runs each private slot in order, with `init` and `cleanup`
// around every test function and data row.
QTEST_MAIN(TestAttendanceControllers)
#include "tst_attendance_controllers.moc"
