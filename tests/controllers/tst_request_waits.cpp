// Who holds the progress indicator during a request: the operation that sends it. For every way a
// request can end (done, refused, no answer, an answer that cannot be read, an early end, a read
// that fails while another wait is up) the indicator is up when the request reaches the service,
// down before the operator reads the outcome, down at the end, and never closed by a read that did
// not open it.
#include "controllers/AddFeeRecordController.h"
#include "controllers/AddNewStudentController.h"
#include "controllers/AllStudentsController.h"
#include "controllers/CheckFeeRecordsController.h"
#include "controllers/ExpensesController.h"
#include "controllers/InventoryController.h"
#include "controllers/MarkAttendanceController.h"
#include "controllers/ProductSaleController.h"
#include "core/ProgressWait.h"
#include "service/ServiceClient.h"
#include "support/FeedbackRecorder.h"
#include "support/IndicatorTrail.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedServiceTest.h"
#include "support/SyncWait.h"

#include <QJsonObject>
#include <QtTest>

#include <functional>

using Reply = ScriptedHttpServer::Reply;
using Kind = FeedbackRecorder::Kind;

namespace {

// Runs one operation to its end; what it throws has been told to the operator already.
using Operation = std::function<void()>;

template <typename T>
void runQuietly(QCoro::Task<T> task)
{
    try {
        syncWait(std::move(task));
    } catch (const std::exception&) {
    }
}

Reply message(int status, const QString& text)
{
    return Reply::json(status, {{"message", text}});
}

Reply notJson()
{
    return Reply::raw(200, "text/html", "<html>busy</html>");
}

Reply feeDate()
{
    return Reply::json(
        200, {{"message", "Data fetched successfully"}, {"data", QJsonObject{{"coming_fee_date", "05 Apr, 2099"}}}});
}

} // namespace

Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(QList<Reply>)

class TestRequestWaits : public ScriptedServiceTest
{
    Q_OBJECT

private slots:
    void initTestCase() { useGym("7"); }
    void init() { startService(); }
    void cleanup() { stopService(); }

    void theSenderHoldsTheIndicator_data()
    {
        QTest::addColumn<Operation>("operation");
        // The service's answers in turn; none: nothing listens.
        QTest::addColumn<QList<Reply>>("replies");
        // Whether the operation puts the indicator up (a write) or leaves it alone (a read).
        QTest::addColumn<bool>("waits");

        const Operation deleteMember = [] { runQuietly(AllStudentsController().deleteStudentPlease("12", "a.jpg")); };
        QTest::newRow("member deleted") << deleteMember << QList<Reply>{Reply::raw(200, "text/html", "ok")} << true;
        QTest::newRow("member deletion refused") << deleteMember << QList<Reply>{message(500, "")} << true;
        QTest::newRow("member deletion, no connection") << deleteMember << QList<Reply>{} << true;

        const Operation addExpence
            = [] { runQuietly(ExpensesController().addExpence("Rent", "5000", "March", "2026")); };
        QTest::newRow("expense added") << addExpence << QList<Reply>{message(200, "Expence Successfully added")}
                                       << true;
        QTest::newRow("expense refused") << addExpence << QList<Reply>{message(200, "Nope")} << true;
        QTest::newRow("expense answer unreadable") << addExpence << QList<Reply>{notJson()} << true;

        const Operation updateItem = [] {
            runQuietly(InventoryController().updateInventoryItem("3", "Whey", "100", "150", "2", "01 Mar, 2026"));
        };
        QTest::newRow("stock update, no connection") << updateItem << QList<Reply>{} << true;

        const Operation deleteSale = [] { runQuietly(ProductSaleController().deleteSale("4")); };
        QTest::newRow("sale deleted") << deleteSale << QList<Reply>{message(200, "SALE DELETED SUCCESSFULLY")} << true;
        QTest::newRow("sale deletion, no connection") << deleteSale << QList<Reply>{} << true;

        const Operation mark = [] { runQuietly(MarkAttendanceController().markStudentAttendance("12")); };
        QTest::newRow("attendance marked")
            << mark << QList<Reply>{feeDate(), message(200, "Attendance Marked Successfully")} << true;
        QTest::newRow("attendance ends at the fee date read")
            << mark << QList<Reply>{message(404, "Member not found")} << true;
        QTest::newRow("attendance ends quietly at the fee date read")
            << mark << QList<Reply>{message(200, "No fee date")} << true;
        QTest::newRow("attendance, no connection") << mark << QList<Reply>{} << true;

        const Operation feeDateUpdate = [] {
            AddFeeRecordController controller;
            controller.upcomingMemberId.set("12");
            controller.upcomingFeeDate.set("05 Apr, 2099");
            runQuietly(controller.pleseUpdateUpcomingFeeDate());
        };
        QTest::newRow("fee date update, answer unreadable") << feeDateUpdate << QList<Reply>{notJson()} << true;

        const Operation deleteDue = [] {
            runQuietly(CheckFeeRecordsController().deletePendingDueRecord("1", "12", "fee", "500", "Ali", "admin"));
        };
        QTest::newRow("due deletion refused") << deleteDue << QList<Reply>{message(500, "")} << true;

        const Operation editMember = [] {
            Student member;
            member.local_id = "12";
            runQuietly(AddNewStudentController().editStudent(member, std::nullopt));
        };
        QTest::newRow("member edit, no connection") << editMember << QList<Reply>{} << true;

        const Operation readMembers = [] { runQuietly(AllStudentsController().getAllStudentsList()); };
        QTest::newRow("member list, no connection") << readMembers << QList<Reply>{} << false;
        QTest::newRow("member list unreadable") << readMembers << QList<Reply>{notJson()} << false;
        const Operation readFees = [] { runQuietly(CheckFeeRecordsController().fetchFeeRecords("12")); };
        QTest::newRow("fee records unreadable") << readFees << QList<Reply>{notJson()} << false;
    }
    void theSenderHoldsTheIndicator()
    {
        QFETCH(Operation, operation);
        QFETCH(QList<Reply>, replies);
        QFETCH(bool, waits);
        if (replies.isEmpty())
            ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
        QList<bool> upOnArrival;
        server->setHandler([&](const ScriptedHttpServer::Request&) {
            upOnArrival.append(feedback->isProgressDialogOpen());
            return replies.isEmpty() ? message(500, "") : replies.takeFirst();
        });

        operation();

        QCOMPARE(indicatorSlips(*feedback), QStringList());
        QCOMPARE(feedback->calls(Kind::ProgressShown).size(), waits ? 1 : 0);
        for (const bool up : upOnArrival)
            QCOMPARE(up, waits);
        QVERIFY(!ProgressWait::anyOpen());
    }

    void aFailedReadLeavesAnotherWaitUp()
    {
        // A read that fails while a write still waits (another screen's, another step's) must not
        // take the indicator from under it.
        ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
        ProgressWait write;
        runQuietly(AllStudentsController().getAllStudentsList());
        QVERIFY(feedback->isProgressDialogOpen());
        QCOMPARE(feedback->calls(Kind::ProgressHidden).size(), 0);
        QCOMPARE(feedback->dialogs().size(), 1);
        write.close();
        QVERIFY(!feedback->isProgressDialogOpen());
    }
};

QTEST_GUILESS_MAIN(TestRequestWaits)
#include "tst_request_waits.moc"
