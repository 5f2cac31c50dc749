// The monthly statistics' figures (sums, shares, rounding, texts) and its own reads of the month's
// collected fees and sales against a scripted service.
#include "controllers/ProfitLossController.h"
#include "controllers/ProfitLossReport.h"
#include "controllers/ReadFailed.h"
#include "core/Commons.h"
#include "service/ServiceError.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedServiceTest.h"
#include "support/SyncWait.h"

#include <QJsonArray>
#include <QtTest>

#include <limits>

using Reply = ScriptedHttpServer::Reply;

namespace {

// One sale record with every field a string; `total_bill` is price times quantity, e.g. "150" ×
// "3" gives "450", and the month is spelled "February".
QJsonObject sale(const QString& id, const QString& price, const QString& profit, const QString& quantity)
{
    return {{"id", id},
            {"name", "Shake"},
            {"selling_price", price},
            {"purchase_price", "100"},
            {"profit", profit},
            {"quantity", quantity},
            {"total_bill", QString::number(price.toLongLong() * quantity.toLongLong())},
            {"month", "February"},
            {"year", "2026"}};
}

} // namespace

// Same fixture: gym "7" for the class and a fresh scripted service for each test; the figure tests
// never touch the service.
class TestExpensesProfitLoss : public ScriptedServiceTest
{
    Q_OBJECT

private slots:
    void initTestCase() { useGym("7"); }
    void init() { startService(); }
    void cleanup() { stopService(); }

    // Expenses 5,000, fees 20,000, two sales at 150 (three pieces) and 200 (one) with profits 150
    // and 50: the sales count what the customers paid, 450 and 200.
    void workedExample()
    {
        // Arguments are expense amounts, fee amounts, sale bills and sale profits. Income 20000 +
        // 650 = 20650; net profit 20000 + 200 − 5000 = 15200.
        const auto r = ProfitLossReport::compute({"5000"}, {"12000", "8000"}, {"450", "200"}, {"150", "50"});
        // `compute` gives no report when a sum would leave the 64-bit range, so its presence is
        // checked first.
        QVERIFY(r);
        QCOMPARE(r->sales, 650);
        QCOMPARE(r->salesProfit, 200);
        QCOMPARE(r->income, 20650);
        QCOMPARE(r->netProfit, 15200);
        // The fee and sales texts are not grouped, while income, expenses and net profit are:
        // 20000 here but "20,650".
        QCOMPARE(r->feesText(), "20000");
        QCOMPARE(r->salesText(), "650");
        QCOMPARE(r->incomeText(), "20,650");
        QCOMPARE(r->salesProfitText(), "200");
        QCOMPARE(r->expensesText(), "5,000");
        QCOMPARE(r->netProfitText(), "15,200");
        // Shares are of income: sales 650/20650 ≈ 3.15 gives 3, expenses 5000/20650 ≈ 24.2 gives
        // 24, net profit 15200/20650 ≈ 73.6 gives 74.
        QCOMPARE(ProfitLossReport::percentText(r->incomePercent), "100.0%");
        QCOMPARE(ProfitLossReport::percentText(r->salesPercent), "3.0%");
        QCOMPARE(ProfitLossReport::percentText(r->expensesPercent), "24.0%");
        QCOMPARE(ProfitLossReport::percentText(r->netProfitPercent), "74.0%");
    }

    // Whole per cent, halves away from zero, worked in whole numbers (a double makes 29 of 200
    // 14.499... and rounds it down).
    void shares_data()
    {
        QTest::addColumn<qint64>("part");
        QTest::addColumn<qint64>("whole");
        QTest::addColumn<qint64>("percent");
        // 29/200 = 14.5 rounds to 15, and 23/40 = 57.5 to 58; 1/3 and 2/3 round to the nearest, 33
        // and 67.
        QTest::newRow("29 of 200") << qint64(29) << qint64(200) << qint64(15);
        QTest::newRow("23 of 40") << qint64(23) << qint64(40) << qint64(58);
        QTest::newRow("1 of 3") << qint64(1) << qint64(3) << qint64(33);
        QTest::newRow("2 of 3") << qint64(2) << qint64(3) << qint64(67);
        // A loss rounds away from zero in the same way: −14.5 gives −15.
        QTest::newRow("a loss of 29 of 200") << qint64(-29) << qint64(200) << qint64(-15);
        QTest::newRow("a loss of 1 of 3") << qint64(-1) << qint64(3) << qint64(-33);
        QTest::newRow("the whole") << qint64(200) << qint64(200) << qint64(100);
        // The part is the largest value that can still be multiplied by 100 without wrapping.
        QTest::newRow("largest amounts") << std::numeric_limits<qint64>::max() / 100
                                         << std::numeric_limits<qint64>::max() / 100 << qint64(100);
    }
    void shares()
    {
        QFETCH(qint64, part);
        QFETCH(qint64, whole);
        QFETCH(qint64, percent);
        QCOMPARE(ProfitLossReport::share(part, whole), percent);
    }

    // A month whose sums leave the range of whole numbers has no figures, rather than wrapped ones.
    void sumsThatWouldWrap_data()
    {
        // The largest 64-bit value as text, so that one more unit makes a sum wrap.
        const QString max = QString::number(std::numeric_limits<qint64>::max());
        QTest::addColumn<QStringList>("expenses");
        QTest::addColumn<QStringList>("fees");
        QTest::addColumn<QStringList>("bills");
        QTest::addColumn<QStringList>("profits");
        // Expenses max + 1, fees max + max, and income of fees max plus a bill of 1 each leave the
        // range.
        QTest::newRow("expenses") << QStringList{max, "1"} << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("fees") << QStringList{} << QStringList{max, max} << QStringList{} << QStringList{};
        QTest::newRow("income") << QStringList{} << QStringList{max} << QStringList{"1"} << QStringList{};
        // The expenses −1 and −max sum to the lowest 64-bit value, which still fits, but fees 2
        // minus that sum does not.
        QTest::newRow("net profit") << QStringList{"-1", "-" + max} << QStringList{"2"} << QStringList{}
                                    << QStringList{};
    }
    void sumsThatWouldWrap()
    {
        QFETCH(QStringList, expenses);
        QFETCH(QStringList, fees);
        QFETCH(QStringList, bills);
        QFETCH(QStringList, profits);
        QVERIFY(!ProfitLossReport::compute(expenses, fees, bills, profits));
    }

    // The third column goes to `compute` as the sale amounts, and the percent column is ordered
    // income, net profit, sales, expenses.
    void figures_data()
    {
        QTest::addColumn<QStringList>("expenses");
        QTest::addColumn<QStringList>("fees");
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<QStringList>("profits");
        QTest::addColumn<QString>("netProfit");
        QTest::addColumn<QStringList>("percents"); // income, net profit, sales, expenses
        // Sales 350 and profit 200 give income 20350 and net profit 20000 + 200 − 30000 = −9800;
        // −48.2 gives −48, sales 1.7 gives 2, and expenses 147.4 give 147.
        QTest::newRow("expenses above profit and fees")
            << QStringList{"30000"} << QStringList{"20000"} << QStringList{"150", "200"} << QStringList{"150", "50"}
            << "-9,800" << QStringList{"100.0%", "-48.0%", "2.0%", "147.0%"};
        // Net profit 3500 of 4000 is 87.5, rounded to 88; expenses of 500 are 12.5, rounded to 13.
        QTest::newRow("fees without sales")
            << QStringList{"500"} << QStringList{"4000"} << QStringList{} << QStringList{} << "3,500"
            << QStringList{"100.0%", "88.0%", "0.0%", "13.0%"};
        // 1 of 200 is half a per cent: rounded away from zero, up and down alike.
        QTest::newRow("halves away from zero")
            << QStringList{"200"} << QStringList{"199"} << QStringList{"1"} << QStringList{"0"} << "-1"
            << QStringList{"100.0%", "-1.0%", "1.0%", "100.0%"};
        // With no income every share is 0.0% rather than a division by zero.
        QTest::newRow("no income: no shares") << QStringList{"700"} << QStringList{} << QStringList{} << QStringList{}
                                              << "-700" << QStringList{"0.0%", "0.0%", "0.0%", "0.0%"};
        // Counted: expenses 300, fees 1000, no sales or profit; net profit 700 is 70% and expenses
        // are 30%.
        QTest::newRow("what is not a whole number counts 0")
            << QStringList{"1,000", "12.5", "300"} << QStringList{"abc", "1000"} << QStringList{" 5", "x"}
            << QStringList{"2.5"} << "700" << QStringList{"100.0%", "70.0%", "0.0%", "30.0%"};
        QTest::newRow("grouping of millions")
            << QStringList{} << QStringList{"1234567"} << QStringList{} << QStringList{} << "1,234,567"
            << QStringList{"100.0%", "100.0%", "0.0%", "0.0%"};
    }
    // Builds the report from each row and compares the net profit text and the four shares in the
    // column's order.
    void figures()
    {
        QFETCH(QStringList, expenses);
        QFETCH(QStringList, fees);
        QFETCH(QStringList, prices);
        QFETCH(QStringList, profits);
        QFETCH(QString, netProfit);
        QFETCH(QStringList, percents);
        const auto r = ProfitLossReport::compute(expenses, fees, prices, profits);
        QVERIFY(r);
        QCOMPARE(r->netProfitText(), netProfit);
        QCOMPARE((QStringList{ProfitLossReport::percentText(r->incomePercent),
                              ProfitLossReport::percentText(r->netProfitPercent),
                              ProfitLossReport::percentText(r->salesPercent),
                              ProfitLossReport::percentText(r->expensesPercent)}),
                 percents);
    }

    // The fee read keeps the records under any message at 200, and a 404 is a month with no fees.
    void feeRead_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("count");
        QTest::newRow("200 whatever the message") << 200 << 2;
        QTest::newRow("404") << 404 << 0;
    }
    // A successful or empty fee read shows nothing to the operator.
    void feeRead()
    {
        QFETCH(int, status);
        QFETCH(int, count);
        const QJsonArray data{QJsonObject{{"id", "1"}, {"amount", "2000"}},
                              QJsonObject{{"id", "2"}, {"amount", "1500"}}};
        server->enqueue(Reply::json(status, {{"message", "anything"}, {"data", data}}));
        // The month goes out exactly as chosen, "Febuary" included, unlike the sales read below.
        const QList<StudentFee> fees = syncWait(ProfitLossController().getMonthlyCollectedFee("Febuary", "2026"));
        QCOMPARE(server->lastRequest().target,
                 QByteArray("/Test/getMonthlyCollectedFeeRecords.php?month=Febuary&year=2026&gymId=7"));
        QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        QCOMPARE(fees.size(), count);
        if (count)
            QCOMPARE(fees[1].amount, "1500");
        QVERIFY(feedback->calls().isEmpty());
    }

    // Fees that could not be read are not a month without fees: the operator is told and the
    // statistics get no list.
    void feeReadRefused()
    {
        // A 500 is a refused read: `ReadFailed` and an "Error" dialog, where the expense list
        // shows a snackbar.
        server->enqueue(Reply::json(500, {{"message", "Internal error"}}));
        QVERIFY_THROWS_EXCEPTION(ReadFailed, syncWait(ProfitLossController().getMonthlyCollectedFee("March", "2026")));
        QCOMPARE(feedback->dialogs().size(), 1);
        QCOMPARE(feedback->dialogs()[0].title, "Error");
        QCOMPARE(feedback->dialogs()[0].message, "Something went wrong!");
    }

    // An HTML body throws `ServiceError` instead, with an "Error" dialog.
    void feeReadUnreadable()
    {
        server->enqueue(Reply::raw(200, "text/html", "<html>oops</html>"));
        QVERIFY_THROWS_EXCEPTION(ServiceError,
                                 syncWait(ProfitLossController().getMonthlyCollectedFee("March", "2026")));
        QCOMPARE(feedback->dialogs().size(), 1);
        QCOMPARE(feedback->dialogs()[0].title, "Error");
    }

    // February's sales carry the formatter's "February"; the month list's "Febuary" must find them.
    void salesReadAsksForTheSalesMonth_data()
    {
        // `chosen` is the month passed in; `sent` is the month that must appear in the request.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("Febuary") << "Febuary" << QByteArray("February");
        QTest::newRow("March") << "March" << QByteArray("March");
    }
    void salesReadAsksForTheSalesMonth()
    {
        QFETCH(QString, chosen);
        QFETCH(QByteArray, sent);
        // The answer includes the status field and the success text, both of which the sales read
        // requires, as `salesAnswers` shows.
        server->enqueue(
            Reply::json(200, fetchedWithStatus({sale("1", "150", "150", "3"), sale("2", "200", "50", "1")})));
        const QList<ProfitLossController::Sale> list
            = syncWait(ProfitLossController().fetchSaleRecords(chosen, "2026"));
        QCOMPARE(server->lastRequest().target, "/Test/getSalesByMonth.php?month=" + sent + "&year=2026&gymId=7");
        // The sales read sends `application/json` without a charset.
        QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(list.size(), 2);
        // The bill of the first sale is 150 × 3 = 450, carried as text.
        QCOMPARE(list[0].total_bill, "450");
        QCOMPARE(list[1].profit, "50");
        QVERIFY(feedback->calls().isEmpty());
    }

    // No sales (404) is an empty month; a refusal or a 200 without the success texts is a read
    // that failed: "Error" and no list.
    void salesAnswers_data()
    {
        // `failed` rows must throw `ReadFailed` and show one "Error" dialog; the other rows give a
        // quiet empty list.
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<bool>("failed");
        const QJsonArray data{sale("1", "150", "150", "3")};
        QTest::newRow("500") << 500 << fetchedWithStatus(data) << true;
        QTest::newRow("404") << 404 << fetchedWithStatus(data) << false;
        // A 200 with the success text but without the `status` field is still a failed read.
        QTest::newRow("200 without the status field")
            << 200 << QJsonObject{{"message", "DATA FETCHED SUCCESSFULLY"}, {"data", data}} << true;
        QTest::newRow("200 with another message")
            << 200 << QJsonObject{{"status", 200}, {"message", "No sales"}, {"data", data}} << true;
    }
    void salesAnswers()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        QFETCH(bool, failed);
        server->enqueue(Reply::json(status, body));
        if (failed) {
            QVERIFY_THROWS_EXCEPTION(ReadFailed, syncWait(ProfitLossController().fetchSaleRecords("March", "2026")));
            QCOMPARE(feedback->messages().size(), 1);
            QCOMPARE(feedback->dialogs().value(0).title, "Error");
            // The sales failure text has no "!", unlike the fee and expense failures.
            QCOMPARE(feedback->dialogs().value(0).message, "Something went wrong");
        } else {
            QVERIFY(syncWait(ProfitLossController().fetchSaleRecords("March", "2026")).isEmpty());
            QVERIFY(feedback->messages().isEmpty());
        }
    }

    void salesUnreadable_data()
    {
        QTest::addColumn<QByteArray>("body");
        // `id` and `total_bill` as numbers make the whole answer unreadable.
        QTest::newRow("bill as a number")
            << QByteArray(R"({"status":200,"message":"DATA FETCHED SUCCESSFULLY","data":[{"id":1,"total_bill":450}]})");
        QTest::newRow("html") << QByteArray("<html>oops</html>");
    }
    void salesUnreadable()
    {
        QFETCH(QByteArray, body);
        server->enqueue(Reply::raw(200, "application/json", body));
        QVERIFY_THROWS_EXCEPTION(ServiceError, syncWait(ProfitLossController().fetchSaleRecords("March", "2026")));
        QCOMPARE(feedback->dialogs().size(), 1);
        QCOMPARE(feedback->dialogs()[0].title, "Error");
        // The dialog text starts with this fixed prefix, followed by whatever detail the read
        // failure carries.
        QVERIFY(feedback->dialogs()[0].message.startsWith("Failed to fetch sale records: "));
    }
};

// Runs the test class without creating a GUI application.
QTEST_GUILESS_MAIN(TestExpensesProfitLoss)
#include "tst_expenses_profitloss.moc"
