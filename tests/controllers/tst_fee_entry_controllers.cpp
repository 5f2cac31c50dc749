// The fee entry's controller (payment request and its four outcomes, the form from a member, the
// next fee date) and the fee schedule's controller, against a scripted service.
#include "controllers/AddFeeRecordController.h"
#include "controllers/ResetFeeController.h"
#include "core/Commons.h"
#include "service/ServiceClient.h"
#include "service/ServiceError.h"
#include "store/Dbfunctions.h"
#include "store/LocalStore.h"
#include "support/FeedbackRecorder.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedServiceTest.h"
#include "support/SyncWait.h"

#include <QTemporaryDir>
#include <QtTest>

using Reply = ScriptedHttpServer::Reply;
using Kind = FeedbackRecorder::Kind;
using Rows = QList<std::pair<QString, QString>>;

namespace {

MonthlyFee schedule(const QString& standard, const QString& premium, const QString& admission)
{
    MonthlyFee fee;
    fee.id = "3";
    fee.standard_monthly_fee = standard;
    fee.premium_monthly_fee = premium;
    fee.admission_fee = admission;
    return fee;
}

Student memberWith(const QString& package)
{
    Student s;
    s.local_id = "12";
    s.name = "Ali";
    s.father_name = "Aslam";
    s.package = package;
    s.image_url = "uploads/ali.jpg";
    return s;
}

} // namespace

class TestFeeEntryControllers : public ScriptedServiceTest
{
    Q_OBJECT

    QTemporaryDir dir;

    // A controller as the fee entry leaves it after a member was picked.
    void startForm(AddFeeRecordController& c)
    {
        // Order matters: setAdminName fills receivedBy from the admin set in Commons, and
        // getsSaveData must succeed first, because setValueToFeeForm can only price a member once
        // the schedule has been loaded. missingScheduleIsSaid shows that the fee stays empty when
        // the schedule was not loaded.
        c.setAdminName();
        QVERIFY(c.getsSaveData());
        c.setValueToFeeForm(memberWith("Standard Package"));
    }

private slots:
    // LocalStore::open returns an error text, and an empty text means the store opened. Gym "7"
    // gives gymId=7 in every URL below. The "&" in the admin name checks that takenBy is
    // percent-encoded as Sara%20%26%20Co.
    void initTestCase()
    {
        QVERIFY2(LocalStore::open(dir.filePath("boxes")).isEmpty(), "store");
        useGym("7");
        Admin admin;
        admin.name = QString("Sara & Co");
        Commons::setAdmin(admin);
    }
    void cleanupTestCase() { LocalStore::close(); }
    void init()
    {
        // Each test gets a fresh scripted server and the 2000/3500/1000 schedule again, because
        // theFormFollowsTheSchedule and feeSchedule change the shared schedule in Commons.
        startService();
        Commons::setMonthlyFee(schedule("2000", "3500", "1000"));
    }
    void cleanup() { stopService(); }

    // Checks the request line byte for byte. The parameter order is fixed: id, name, fathername,
    // month, year, amount, date, image, remaining, takenBy, gymId. pending goes out as remaining
    // and receivedBy goes out as takenBy. Percent-encoding trace: "Ali & Sons #1" becomes
    // Ali%20%26%20Sons%20%231, "05 Mar, 2025" becomes 05%20Mar%2C%202025, and "uploads/a b.jpg"
    // becomes uploads%2Fa%20b.jpg. The month text is sent as given.
    void addFeeRequestLine()
    {
        AddFeeRecordController c;
        c.setAdminName();
        QCOMPARE(c.receivedBy.value(), "Sara & Co");
        // The answer only lets the call finish; this test looks at the request, not the outcome.
        server->enqueue(Reply::json(200, {{"message", "Fee Already Paid"}}));
        // The progress dialog is opened before each call so the test can check that the controller
        // closes it, whatever the outcome.
        feedback->showProgressDialog();
        syncWait(c.addStudentFee({.memberId = "12",
                                  .name = "Ali & Sons #1",
                                  .fatherName = "Aslam Khan",
                                  .amount = "2000",
                                  .pending = "500",
                                  .month = "Febuary",
                                  .year = "2025",
                                  .date = "05 Mar, 2025",
                                  .receivedBy = c.receivedBy,
                                  .image = "uploads/a b.jpg"}));
        const auto request = server->lastRequest();
        QCOMPARE(request.target,
                 QByteArray("/Test/addFee.php?id=12&name=Ali%20%26%20Sons%20%231&fathername=Aslam%20Khan"
                            "&month=Febuary&year=2025&amount=2000&date=05%20Mar%2C%202025"
                            "&image=uploads%2Fa%20b.jpg&remaining=500&takenBy=Sara%20%26%20Co&gymId=7"));
        // The JSON content type is sent even though every value travels in the query string.
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        QVERIFY(!feedback->isProgressDialogOpen());
    }

    // The service took the request and never answered: the wait ends, and the operator reads that
    // the fee may have been saved and where to look before taking it again.
    void noAnswerInTime()
    {
        // Short limits let a held request end in about a second. The dialog text quotes the limit,
        // "1 second" here.
        ServiceClient::setTimeLimits(std::chrono::seconds(1), std::chrono::seconds(1));
        AddFeeRecordController c;
        startForm(c);
        // A held reply takes the request and never answers it.
        server->enqueue(Reply::held());
        feedback->showProgressDialog();
        // When nothing answers in time, the call throws ServiceError instead of returning a result
        // text.
        QVERIFY_THROWS_EXCEPTION(ServiceError,
                                 syncWait(c.addStudentFee({.memberId = "12",
                                                           .name = "Ali",
                                                           .fatherName = "Aslam",
                                                           .amount = "2000",
                                                           .pending = "0",
                                                           .month = "March",
                                                           .year = "2026",
                                                           .date = "05 Mar, 2026"})));
        // The default limits are restored before any check that could fail, so a failing
        // comparison below does not leave the one-second limits for later tests.
        ServiceClient::setTimeLimits(std::chrono::seconds(30), std::chrono::seconds(120));
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(feedback->dialogs().value(0).title, "Error");
        QCOMPARE(feedback->dialogs().value(0).message,
                 "The gym service did not answer in 1 second. The fee may have been saved: look at the member's fee "
                 "records before taking it again.");
        QCOMPARE(c.memberId.value(), "12"); // nothing cleared: the operator decides
    }

    // A fee in the form follows the schedule: picked at the old fee, charged the new one once
    // "Update Fee" changed it; a member left from an earlier visit is gone when the entry opens.
    void theFormFollowsTheSchedule()
    {
        AddFeeRecordController c;
        startForm(c);
        // "Standard Package" is priced from the standard fee of the schedule set in init, 2000.
        QCOMPARE(c.fee.value(), "2000");
        Commons::setMonthlyFee(schedule("2100", "3600", "1000"));
        // followSchedule prices the current member again from the schedule now in Commons, so 2000
        // becomes 2100.
        c.followSchedule();
        QCOMPARE(c.fee.value(), "2100");
        // After clearMember and a new getsSaveData, every member field and the remaining amount
        // read empty.
        c.clearMember();
        QVERIFY(c.getsSaveData());
        for (const QString& text : {c.memberId.value(), c.memberName.value(), c.fee.value(), c.remaining.value()})
            QCOMPARE(text, QString());
    }

    // One row per answer to the fee request. result is the text addStudentFee returns. An empty
    // dialogTitle means no dialog is expected. The success needs status 200 and exactly "Fee
    // Successfully added". "Fee added" gives "error", and status 500 gives "failed" even with the
    // success text, so the status is judged before the message. fee_id may come as the number 31
    // or the text "A-9"; either way it is shown as text.
    void addFeeOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("dialogTitle");
        QTest::addColumn<QString>("dialogMessage");
        QTest::addColumn<QString>("feeId"); // "" when no fee-submitted dialog
        QTest::newRow("added, numeric id")
            << 200 << QByteArray(R"({"message":"Fee Successfully added","fee_id":31})") << "Fee Submitted Successfully"
            << ""
            << ""
            << "31";
        QTest::newRow("added, text id") << 200 << QByteArray(R"({"message":"Fee Successfully added","fee_id":"A-9"})")
                                        << "Fee Submitted Successfully"
                                        << ""
                                        << ""
                                        << "A-9";
        QTest::newRow("already paid") << 200 << QByteArray(R"({"message":"Fee Already Paid"})") << "Fee Already Paid"
                                      << "Fee Already Paid"
                                      << "Fee has been Already Paid"
                                      << "";
        QTest::newRow("other message") << 200 << QByteArray(R"({"message":"Fee added"})") << "error"
                                       << "Error"
                                       << "Oops!, Something went wrong"
                                       << "";
        QTest::newRow("status 500 with the success text")
            << 500 << QByteArray(R"({"message":"Fee Successfully added"})") << "failed"
            << "Error"
            << "Oops!, Something went wrong"
            << "";
    }
    // Sends the form's own values so the Fee Submitted rows can be checked against what the
    // operator saw. remaining is set to 500 so the pending row carries a value that is not zero.
    void addFeeOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);
        QFETCH(QString, dialogTitle);
        QFETCH(QString, dialogMessage);
        QFETCH(QString, feeId);
        AddFeeRecordController c;
        startForm(c);
        c.remaining.set("500");
        // The raw reply sets the status and the body exactly as the data row gives them.
        server->enqueue(Reply::raw(status, "application/json", body));
        feedback->showProgressDialog();
        QCOMPARE(syncWait(c.addStudentFee({.memberId = c.memberId,
                                           .name = c.memberName,
                                           .fatherName = c.memberFatherName,
                                           .amount = c.fee,
                                           .pending = c.remaining,
                                           .month = "March",
                                           .year = "2025",
                                           .date = c.receivingDate,
                                           .receivedBy = c.receivedBy,
                                           .image = "uploads/ali.jpg"})),
                 result);
        QVERIFY(!feedback->isProgressDialogOpen());
        // A taken fee shows no message dialog; the record dialog stands in for it.
        QCOMPARE(feedback->dialogs().size(), dialogTitle.isEmpty() ? 0 : 1);
        if (!dialogTitle.isEmpty()) {
            QCOMPARE(feedback->dialogs().first().title, dialogTitle);
            QCOMPARE(feedback->dialogs().first().message, dialogMessage);
        }
        const auto records = feedback->calls(Kind::RecordDialog);
        QCOMPARE(records.size(), feeId.isEmpty() ? 0 : 1);
        const bool submitted = !feeId.isEmpty();
        if (submitted) {
            // Month and year are joined into one row, "March 2025". The Date row is the current
            // date, because receivingDate starts as that date.
            QCOMPARE(records.first().title, "Fee Submitted");
            QCOMPARE(records.first().rowPairs(),
                     (Rows{{"Fee ID", feeId},
                           {"Member ID", "12"},
                           {"Member Name", "Ali"},
                           {"Father Name", "Aslam"},
                           {"Month", "March 2025"},
                           {"Amount", "2000"},
                           {"Pending Amount", "500"},
                           {"Date", Commons::getCurrentDate()},
                           {"Admin", "Sara & Co"}}));
        }
        // Only a taken fee clears the member's fields; a refusal leaves every value in place.
        for (const Observable<QString>* text : {&c.memberId, &c.memberName, &c.memberFatherName, &c.fee, &c.remaining})
            QCOMPARE(text->value().isEmpty(), submitted);
        // The receiving date and the admin survive every outcome, including a taken fee that
        // clears the member fields, so the next entry keeps them.
        QCOMPARE(c.receivingDate.value(), Commons::getCurrentDate());
        QCOMPARE(c.receivedBy.value(), "Sara & Co");
    }

    // A 200 answer that is not JSON throws ServiceError. It shows one "Error" dialog and no record
    // dialog, and it leaves the form as it was.
    void addFeeUnreadableAnswer()
    {
        AddFeeRecordController c;
        startForm(c);
        server->enqueue(Reply::raw(200, "text/html", "<html>gateway</html>"));
        feedback->showProgressDialog();
        QVERIFY_THROWS_EXCEPTION(ServiceError,
                                 syncWait(c.addStudentFee({.memberId = "12",
                                                           .name = "Ali",
                                                           .fatherName = "Aslam",
                                                           .amount = "2000",
                                                           .pending = "0",
                                                           .month = "March",
                                                           .year = "2025",
                                                           .date = "05 Mar, 2025"})));
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(feedback->dialogs().size(), 1);
        QCOMPARE(feedback->dialogs().first().title, "Error");
        QVERIFY(feedback->calls(Kind::RecordDialog).isEmpty());
        QCOMPARE(c.memberId.value(), "12");
    }

    // The package picks the fee. "Special Training Package" takes the premium fee, 3500, and
    // "Standard Package" takes the standard fee, 2000. A package the controller does not price
    // leaves the fee as it was: empty before any member, and 3500 after the special-training
    // member.
    void formFromMemberFollowsThePackage()
    {
        AddFeeRecordController c;
        c.setAdminName();
        QVERIFY(c.getsSaveData());
        // Another package before any member: the fee stays empty.
        c.setValueToFeeForm(memberWith("Yoga"));
        QCOMPARE(c.fee.value(), "");
        c.setValueToFeeForm(memberWith("Special Training Package"));
        QCOMPARE(c.fee.value(), "3500");
        // remaining and searchText are set so the test can see that picking the next member resets
        // them, to "0" and to "" respectively.
        c.remaining.set("100");
        c.searchText.set("al");
        // Another package keeps the fee shown for the previous member; the rest is the new member's.
        Student other = memberWith("Cardio Only");
        other.local_id = "13";
        other.name = "Bilal";
        c.setValueToFeeForm(other);
        QCOMPARE(c.fee.value(), "3500");
        QCOMPARE(c.memberId.value(), "13");
        QCOMPARE(c.memberName.value(), "Bilal");
        QCOMPARE(c.remaining.value(), "0");
        QCOMPARE(c.searchText.value(), "");
        c.setValueToFeeForm(memberWith("Standard Package"));
        QCOMPARE(c.fee.value(), "2000");
        // Picking members never posts a snackbar or a message.
        QVERIFY(feedback->messages().isEmpty());
    }

    void missingScheduleIsSaid()
    {
        // Only the admission fee is emptied, yet getsSaveData fails. standardFee() then returns ""
        // even though the standard amount is present, and a "Fee schedule missing" dialog is
        // shown.
        MonthlyFee partial = schedule("2000", "3500", "1000");
        partial.admission_fee.reset();
        Commons::setMonthlyFee(partial);
        AddFeeRecordController c;
        QVERIFY(!c.getsSaveData());
        QCOMPARE(c.standardFee(), "");
        QCOMPARE(feedback->dialogs().value(0).title, "Fee schedule missing");
        // Without a loaded schedule, picking a member leaves the fee empty.
        c.setValueToFeeForm(memberWith("Standard Package"));
        QCOMPARE(c.fee.value(), "");
    }

    // Only status 200 with exactly "Data Updated successfully" counts as updated; "Successfully"
    // with a capital S is another message. A 404 gets its own member-not-found dialog. A 500 fails
    // even with the success text.
    void nextFeeDate_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("updated");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("updated") << 200 << "Data Updated successfully" << true << "Updated"
                                 << "Coming Fee Date Updated successfully";
        QTest::newRow("capital S is another message") << 200 << "Data Updated Successfully" << false << "Error"
                                                      << "Something went wrong";
        QTest::newRow("404") << 404 << "Student not found" << false << "Member not found"
                             << "Member not found with given ID";
        QTest::newRow("500") << 500 << "Data Updated successfully" << false << "Error"
                             << "Something went wrong";
    }
    // The call reads upcomingMemberId and upcomingFeeDate and sends them as id and date after
    // gymId. The two fields are cleared only when the update is accepted, so a refused update can
    // be sent again unchanged.
    void nextFeeDate()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(bool, updated);
        QFETCH(QString, title);
        QFETCH(QString, text);
        AddFeeRecordController c;
        c.upcomingMemberId.set("12");
        c.upcomingFeeDate.set("05 Mar, 2025");
        server->enqueue(Reply::json(status, {{"message", message}}));
        feedback->showProgressDialog();
        QCOMPARE(syncWait(c.pleseUpdateUpcomingFeeDate()), updated);
        QCOMPARE(server->lastRequest().target,
                 QByteArray("/Test/updateUpComingFeeDate.php?gymId=7&id=12&date=05%20Mar%2C%202025"));
        QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(feedback->dialogs().size(), 1);
        QCOMPARE(feedback->dialogs().first().title, title);
        QCOMPARE(feedback->dialogs().first().message, text);
        QCOMPARE(c.upcomingMemberId.value(), updated ? "" : "12");
        QCOMPARE(c.upcomingFeeDate.value(), updated ? "" : "05 Mar, 2025");
    }

    // Both "Fee Successfully updated" and "Fee Successfully added" are accepted, and only with
    // status 200.
    void feeSchedule_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("updated") << 200 << "Fee Successfully updated" << true;
        QTest::newRow("added") << 200 << "Fee Successfully added" << true;
        QTest::newRow("other message") << 200 << "Fee updated" << false;
        QTest::newRow("500") << 500 << "Fee Successfully updated" << false;
    }
    void feeSchedule()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(bool, accepted);
        // The old schedule is stored first, so the store read below can tell whether the new
        // schedule replaced it. In every row exactly one schedule is stored.
        QVERIFY(Dbfunctions::addOrUpdateMonthlyFee(schedule("2000", "3500", "1000")).ok);
        ResetFeeController c;
        c.standardFee.set("2500");
        c.premiumFee.set("4000");
        c.admissionFee.set("0");
        server->enqueue(Reply::json(status, {{"message", message}}));
        feedback->showProgressDialog();
        // The request carries the three amounts from the form fields plus gymId.
        QCOMPARE(syncWait(c.pleaseResetFee()), accepted);
        QCOMPARE(server->lastRequest().target,
                 QByteArray("/Test/updateGymFee.php?&standardFee=2500&premiumFee=4000&admissionFee=0&gymId=7"));
        QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        QVERIFY(!feedback->isProgressDialogOpen());
        // On acceptance, Commons and the local store both hold 2500/4000/0. On refusal, both still
        // hold 2000/3500/1000.
        const MonthlyFee expected = accepted ? schedule("2500", "4000", "0") : schedule("2000", "3500", "1000");
        QCOMPARE(Commons::monthlyFee(), expected);
        QCOMPARE(Dbfunctions::getAllMonthlyFee(), QList<MonthlyFee>{expected});
        if (accepted) {
            QVERIFY(feedback->dialogs().isEmpty());
            const auto records = feedback->calls(Kind::RecordDialog);
            QCOMPARE(records.size(), 1);
            QCOMPARE(records.first().title, "Fee Info Updated");
            // The premium fee is labelled "Special Training Fee", the same package that memberWith
            // prices from the premium amount.
            QCOMPARE(records.first().rowPairs(),
                     (Rows{{"Standard Fee", "2500"}, {"Special Training Fee", "4000"}, {"Admission Fee", "0"}}));
        } else {
            QCOMPARE(feedback->dialogs().size(), 1);
            QCOMPARE(feedback->dialogs().first().title, "Error");
            QCOMPARE(feedback->dialogs().first().message, "Something went wrong");
        }
    }

    // Accepted by the service but not stored on the desk: the operator is told, not only "Fee
    // Info Updated"; the desk charges the new fees until it closes.
    void feeScheduleNotStoredOnTheDesk()
    {
        // The store is closed so that saving the accepted schedule on the desk fails.
        LocalStore::close();
        ResetFeeController c;
        c.standardFee.set("2500");
        c.premiumFee.set("4000");
        c.admissionFee.set("0");
        server->enqueue(Reply::json(200, {{"message", "Fee Successfully updated"}}));
        feedback->showProgressDialog();
        const bool accepted = syncWait(c.pleaseResetFee());
        // The store is reopened right after the call and before any check, so a failing check does
        // not leave it closed for cleanupTestCase.
        QVERIFY2(LocalStore::open(dir.filePath("boxes")).isEmpty(), "store");
        QVERIFY(accepted);
        // Commons already holds the new schedule even though it was not stored on the desk.
        QCOMPARE(Commons::monthlyFee(), schedule("2500", "4000", "0"));
        QCOMPARE(feedback->calls(Kind::RecordDialog).value(0).title, "Fee Info Updated");
        // Both the "Fee Info Updated" record and a warning dialog are shown. The warning text
        // begins with a fixed sentence and then goes on with the store's error.
        QCOMPARE(feedback->dialogs().size(), 1);
        QCOMPARE(feedback->dialogs().first().title, "Fees Not Saved on This Desk");
        QVERIFY(feedback->dialogs().first().message.startsWith("The gym service has the new fees, but this desk could "
                                                               "not store them: "));
    }
};

QTEST_MAIN(TestFeeEntryControllers)
#include "tst_fee_entry_controllers.moc"
