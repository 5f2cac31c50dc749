// The expense requests against a scripted service: URLs byte for byte, typed values that reach
// the service whole, the answer rules of adding, listing and deleting, failures below HTTP, and
// the total line.
#include "controllers/ExpensesController.h"
#include "controllers/ReadFailed.h"
#include "core/Commons.h"
#include "service/ServiceClient.h"
#include "service/ServiceError.h"
#include "support/FeedbackRecorder.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedServiceTest.h"
#include "support/SyncWait.h"

#include <QJsonArray>
#include <QtTest>

using Reply = ScriptedHttpServer::Reply;
using Kind = FeedbackRecorder::Kind;
using Style = Feedback::SnackbarStyle;

namespace {

// One expense record as the service returns it, with every field a string and the month spelled as
// the month list spells it.
QJsonObject expence(const QString& id, const QString& name, const QString& amount)
{
    return {{"id", id},           {"name", name},  {"amount", amount}, {"date", "03 Feb, 2026"},
            {"month", "Febuary"}, {"year", "2026"}};
}

} // namespace

// Same fixture as the other controller tests: gym "7" for the whole class and a fresh scripted
// service for each test.
class TestExpensesController : public ScriptedServiceTest
{
    Q_OBJECT

private slots:
    void initTestCase() { useGym("7"); }
    void init() { startService(); }
    void cleanup() { stopService(); }

    // A name with blanks, "&", "#", "=" and "+" is one value; nothing is added or cut off.
    void addSendsTypedValuesWhole()
    {
        // The success answer carries the message and the new record's `id`.
        server->enqueue(Reply::json(200, {{"message", "Expence Successfully added"}, {"id", "12"}}));
        ExpensesController controller;
        // The input fields are filled first, so the test can check that success empties them.
        controller.expenceName.set("Rent & water #2 = a+b");
        controller.expenceAmount.set("1200");
        feedback->showProgressDialog();
        // `addExpence` resolves to true only when the expense was added.
        QVERIFY(syncWait(controller.addExpence("Rent & water #2 = a+b", "1200", "Febuary", "2026")));

        const auto request = server->lastRequest();
        QCOMPARE(request.path(), QByteArray("/Test/addExpence.php"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        // Query keys and their order; `date` is not an argument of `addExpence`, so the controller
        // adds it itself.
        QCOMPARE(request.queryKeys(), QStringList({"name", "amount", "month", "year", "date", "gymId"}));
        QCOMPARE(request.queryValue("name"), "Rent & water #2 = a+b");
        QCOMPARE(request.queryValue("month"), "Febuary");
        // The date is today's, as `Commons::getCurrentDate` formats it.
        QCOMPARE(request.queryValue("date"), Commons::getCurrentDate());
        QCOMPARE(request.queryValue("gymId"), "7");
        // Each reserved character is percent-encoded: space %20, "&" %26, "#" %23, "=" %3D, "+"
        // %2B, so a "+" is not read as a space and "&" or "=" cannot start a new pair.
        QVERIFY(request.rawQuery().startsWith("name=Rent%20%26%20water%20%232%20%3D%20a%2Bb&amount=1200&"));

        QVERIFY(!feedback->isProgressDialogOpen());
        const auto dialogs = feedback->calls(Kind::RecordDialog);
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs[0].title, "Expence Added");
        // Each row reads as label=value: name, amount, date, month, year in that order.
        QCOMPARE(dialogs[0].rowTexts(),
                 QStringList({"Expence Name=Rent & water #2 = a+b", "Expence Amount=1200",
                              "Date=" + Commons::getCurrentDate(), "Month=Febuary", "Year=2026"}));
        QVERIFY(feedback->messages().isEmpty());
        // Success empties both fields for the next entry.
        QCOMPARE(controller.expenceName.value(), "");
        QCOMPARE(controller.expenceAmount.value(), "");
    }

    // Answers that refuse the add: a 200 without the success text, a 500 even with the success
    // text, and a 404.
    void addRefused_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("200, another message") << 200 << "Parameter amount must be digits";
        QTest::newRow("500 with the success text") << 500 << "Expence Successfully added";
        QTest::newRow("404") << 404 << "Not found";
    }
    // Every refusal gives false, one red snackbar titled "Failed", no record dialog, and the typed
    // values left in place.
    void addRefused()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        server->enqueue(Reply::json(status, {{"message", message}}));
        ExpensesController controller;
        controller.expenceName.set("Rent");
        controller.expenceAmount.set("abc");
        feedback->showProgressDialog();
        // The service, not the controller, refuses "abc" here: the amount is sent as typed.
        QVERIFY(!syncWait(controller.addExpence("Rent", "abc", "March", "2026")));
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(feedback->messages().size(), 1);
        QCOMPARE(feedback->snackbars().value(0).title, "Failed");
        QCOMPARE(feedback->snackbars().value(0).message, "Oops!, Something went wrong");
        QCOMPARE(feedback->snackbars().value(0).style, Style::Error);
        QVERIFY(feedback->calls(Kind::RecordDialog).isEmpty());
        // The operator can try again with what was typed.
        QCOMPARE(controller.expenceName.value(), "Rent");
        QCOMPARE(controller.expenceAmount.value(), "abc");
    }

    void addWithoutAnswer_data()
    {
        QTest::addColumn<bool>("unreachable");
        QTest::newRow("no connection") << true;
        QTest::newRow("html error page") << false;
    }
    // No usable answer, unlike a refusal, gives an "Error" dialog rather than a snackbar.
    void addWithoutAnswer()
    {
        QFETCH(bool, unreachable);
        if (unreachable)
            ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
        else
            server->enqueue(Reply::raw(502, "text/html", "<html>Bad gateway</html>"));
        ExpensesController controller;
        controller.expenceName.set("Rent");
        feedback->showProgressDialog();
        QVERIFY(!syncWait(controller.addExpence("Rent", "100", "March", "2026")));
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(feedback->dialogs().size(), 1);
        QCOMPARE(feedback->dialogs()[0].title, "Error");
        QVERIFY(!feedback->dialogs()[0].message.isEmpty());
        QCOMPARE(controller.expenceName.value(), "Rent");
    }

    // A null `date` and a missing `year` both come back as `std::nullopt`; the list keeps the
    // service's order.
    void listRequestAndOrder()
    {
        QJsonObject withNull = expence("3", "Water", "350");
        withNull.insert("date", QJsonValue::Null);
        withNull.remove("year");
        server->enqueue(Reply::json(200, fetched({expence("9", "Rent", "1200"), withNull})));
        const QList<Expence> list = syncWait(ExpensesController().fetchExpenceRecords("Febuary", "2026"));
        QCOMPARE(server->lastRequest().target, QByteArray("/Test/getExpences.php?month=Febuary&year=2026&gymId=7"));
        // The list read sends `application/json` without a charset, unlike the add and delete
        // requests.
        QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].id, "9");
        QCOMPARE(list[0].name, "Rent");
        QCOMPARE(list[1].amount, "350");
        QCOMPARE(list[1].date, std::nullopt);
        QCOMPARE(list[1].year, std::nullopt);
        QVERIFY(feedback->calls().isEmpty()); // a list read never touches the progress indicator
    }

    // Answers to the list read: a 200 with another message and a 404 give a quiet empty list; a
    // 500 or 403 is a refused read.
    void listAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("redSnackbar");
        QTest::newRow("200, another message") << 200 << "No records" << false;
        QTest::newRow("404") << 404 << "DATA FETCHED SUCCESSFULLY" << false;
        QTest::newRow("500") << 500 << "DATA FETCHED SUCCESSFULLY" << true;
        QTest::newRow("403") << 403 << "Forbidden" << true;
    }
    void listAnswers()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(bool, redSnackbar);
        // Records under an answer that is not a success are never shown; a refused read gives no
        // list at all, so no total is made from it.
        server->enqueue(Reply::json(status, {{"message", message}, {"data", QJsonArray{expence("1", "Rent", "5")}}}));
        // A refused read throws `ReadFailed`, while an unreadable answer throws `ServiceError`, as
        // `listUnreadable` shows.
        if (redSnackbar)
            QVERIFY_THROWS_EXCEPTION(ReadFailed, syncWait(ExpensesController().fetchExpenceRecords("March", "2026")));
        else
            QVERIFY(syncWait(ExpensesController().fetchExpenceRecords("March", "2026")).isEmpty());
        // A refused list read is shown as a red snackbar with "Error" and "Something went wrong!".
        if (redSnackbar) {
            QCOMPARE(feedback->messages().size(), 1);
            QCOMPARE(feedback->snackbars().value(0).title, "Error");
            QCOMPARE(feedback->snackbars().value(0).message, "Something went wrong!");
            QCOMPARE(feedback->snackbars().value(0).style, Style::Error);
        } else {
            QVERIFY(feedback->messages().isEmpty());
        }
    }

    void listUnreadable_data()
    {
        // The bodies are sent raw so that the amount can be a JSON number and the body can be
        // HTML.
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("amount as a number")
            << QByteArray(R"({"message":"DATA FETCHED SUCCESSFULLY","data":[{"id":"1","amount":1200}]})");
        QTest::newRow("html") << QByteArray("<html>oops</html>");
    }
    void listUnreadable()
    {
        QFETCH(QByteArray, body);
        server->enqueue(Reply::raw(200, "application/json", body));
        // Either body throws `ServiceError` and shows one "Error" dialog.
        QVERIFY_THROWS_EXCEPTION(ServiceError, syncWait(ExpensesController().fetchExpenceRecords("March", "2026")));
        QCOMPARE(feedback->dialogs().size(), 1);
        QCOMPARE(feedback->dialogs()[0].title, "Error");
    }

    // Only status 200 with the exact text "DATA DELTED SUCCESSFULLY" gives "done"; the other
    // spelling at 200, a 404, and a 500 with the same text give "failed".
    void deleteAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("result");
        QTest::newRow("deleted") << 200 << "DATA DELTED SUCCESSFULLY"
                                 << "done";
        QTest::newRow("200, another message") << 200 << "DATA DELETED SUCCESSFULLY"
                                              << "failed";
        QTest::newRow("404") << 404 << "Expence not found"
                             << "failed";
        QTest::newRow("500 with the success text") << 500 << "DATA DELTED SUCCESSFULLY"
                                                   << "failed";
    }
    // No row shows a message: the result string alone tells the caller, and the indicator is
    // closed in every case.
    void deleteAnswers()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QString, result);
        server->enqueue(Reply::json(status, {{"message", message}}));
        feedback->showProgressDialog();
        QCOMPARE(syncWait(ExpensesController().deleteExpence("5&x=1")), result);
        // The ID "5&x=1" is encoded as 5%26x%3D1, so it stays one value and cannot add an `x`
        // parameter.
        QCOMPARE(server->lastRequest().target, QByteArray("/Test/deleteExpence.php?id=5%26x%3D1&gymId=7"));
        QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        QVERIFY(!feedback->isProgressDialogOpen());
        QVERIFY(feedback->messages().isEmpty());
    }

    void deleteWithoutAnswer()
    {
        // Without a connection the delete still returns "failed", and in addition shows an "Error"
        // dialog.
        ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
        feedback->showProgressDialog();
        QCOMPARE(syncWait(ExpensesController().deleteExpence("5")), "failed");
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(feedback->dialogs().size(), 1);
        QCOMPARE(feedback->dialogs()[0].title, "Error");
    }

    // The total line groups thousands with commas and puts "Rs" before the sum.
    void totalLine_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("line");
        QTest::newRow("none") << QStringList() << "Total Expence : Rs 0";
        QTest::newRow("1200 + 350") << QStringList{"1200", "350"} << "Total Expence : Rs 1,550";
        QTest::newRow("999") << QStringList{"999"} << "Total Expence : Rs 999";
        QTest::newRow("millions") << QStringList{"1234567", "0"} << "Total Expence : Rs 1,234,567";
        // -2000 + 450 = -1550, shown as "-1,550".
        QTest::newRow("negative sum keeps its sign") << QStringList{"-2000", "450"} << "Total Expence : Rs -1,550";
        // What is not a whole number counts as 0 (no stale total of another month).
        QTest::newRow("not whole numbers")
            << QStringList{"100", "12.5", " 5", "+5", "1,000", "", "abc", "99999999999999999999"}
            << "Total Expence : Rs 100";
        // Leading zeros are still whole numbers: 7 + 3 = 10.
        QTest::newRow("leading zeros") << QStringList{"007", "0003"} << "Total Expence : Rs 10";
    }
    void totalLine()
    {
        QFETCH(QStringList, amounts);
        QFETCH(QString, line);
        // Each amount becomes one record with only `amount` set.
        QList<Expence> list;
        for (const QString& amount : amounts) {
            Expence e;
            e.amount = amount;
            list << e;
        }
        list << Expence{}; // no amount at all
        // The total line is static, so this test sends no requests.
        QCOMPARE(ExpensesController::totalExpenceLine(list), line);
    }
};

// Runs the test class without creating a GUI application.
QTEST_GUILESS_MAIN(TestExpensesController)
#include "tst_expenses_controller.moc"
