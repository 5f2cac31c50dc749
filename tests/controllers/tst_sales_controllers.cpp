// The sale requests against a scripted service (record a sale, the sales of a month, delete a
// sale), the sale record's reader, the bill and profit and the sale form's checks in order.
#include "controllers/ProductSaleController.h"
#include "controllers/ReadFailed.h"
#include "core/Commons.h"
#include "records/RecordError.h"
#include "service/ServiceClient.h"
#include "service/ServiceError.h"
#include "support/FeedbackRecorder.h"
#include "support/PrintedSlips.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedServiceTest.h"
#include "support/SyncWait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using Reply = ScriptedHttpServer::Reply;
using Kind = FeedbackRecorder::Kind;

namespace {

// Builds one sale as the month read returns it: every value is a string, and only the id, selling
// price, quantity and profit vary. The total bill stays "450" whatever the price and quantity, so
// no test here reads it as a computed value.
QJsonObject sale(const QString& id, const QString& price, const QString& quantity, const QString& profit)
{
    return {{"id", id},
            {"subscriber_id", "7"},
            {"name", "Whey"},
            {"purchase_price", "100"},
            {"selling_price", price},
            {"profit", profit},
            {"quantity", quantity},
            {"total_bill", "450"},
            {"month", "February"},
            {"year", "2025"},
            {"date", "05 Feb, 2025"},
            {"admin_name", "Sara"}};
}

} // namespace

// Each test gets a fresh scripted service from init and loses it in cleanup, so queued replies and
// the last request never carry over between tests. The gym id "7" is set once for the whole run
// and appears as gymId in every request target checked below.
class TestSalesControllers : public ScriptedServiceTest
{
    Q_OBJECT

    QString sendSale(ProductSaleController& c, const QString& month = "February")
    {
        // The fixed name and admin contain '&', spaces and (in the date) a comma, so the request's
        // encoding can be checked. The month is the only value a test can change. syncWait gives
        // back the controller's result text, which the tests compare with "done" or "failed".
        return syncWait(c.addProductSale("12", "Whey & Co Protein", "100", "150", "450", "3", "150", month, "2025",
                                         "05 Feb, 2025", "Sara Khan"));
    }

private slots:
    void initTestCase() { useGym("7"); }
    void init() { startService(); }
    void cleanup() { stopService(); }

    // Both spellings of February must reach the service as "February": the expected target below
    // is the same for both rows.
    void saleSendsEveryPairInOrder_data()
    {
        QTest::addColumn<QString>("month");
        QTest::newRow("as the date formatter writes it") << "February";
        QTest::newRow("as the month list writes it") << "Febuary";
    }
    void saleSendsEveryPairInOrder()
    {
        QFETCH(QString, month);
        // The reply gives saleId as a JSON number; the success path later shows and prints it as
        // the text "41".
        server->enqueue(Reply::json(200, {{"message", "Sale Successfully Added"}, {"saleId", 41}}));
        ProductSaleController c;
        sendSale(c, month);
        // The pairs must come in exactly this order, with gymId added last. '&' is sent as %26,
        // ',' as %2C and spaces as '+', so a name containing '&' does not split into a second
        // pair.
        QCOMPARE(server->lastRequest().target,
                 QByteArray("/Test/addProductSale.php?inventoryId=12&name=Whey+%26+Co+Protein&purchase_price=100"
                            "&selling_price=150&profit=150&quantity=3&total_bill=450&month=February&year=2025"
                            "&date=05+Feb%2C+2025&admin_name=Sara+Khan&gymId=7"));
        // The sale request carries a charset in its Content-Type, and the comparison is exact; the
        // month read below sends plain "application/json".
        QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
    }

    void saleDoneConfirmsWithPrintAndClearsTheSaleTexts()
    {
        server->enqueue(Reply::json(200, {{"message", "Sale Successfully Added"}, {"saleId", 41}}));
        // Records what the controller hands to the slip printer while the test runs, so the print
        // path can be checked without a printer.
        PrintedSlips slips;
        // Makes the record dialog answer as if Print had been pressed, so the success path goes on
        // to print.
        feedback->setPressPrint(true);
        ProductSaleController c;
        // Every form text starts as "x" so the end of the test can tell which texts the success
        // path empties and which it leaves alone.
        for (auto* text : {&c.productName, &c.sellingPrice, &c.purchasePrice, &c.profit, &c.quantity, &c.totalBill,
                           &c.date, &c.adminName})
            text->set("x");
        // Opened beforehand so the test can show that the success path closes it.
        feedback->showProgressDialog();
        QCOMPARE(sendSale(c), "done");
        QVERIFY(!feedback->isProgressDialogOpen());
        // Exactly one record dialog is shown. Its rows pair labels with the sent values plus the
        // id from the reply, and the two prices carry an "Rs " prefix.
        const auto dialogs = feedback->calls(Kind::RecordDialog);
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs[0].title, "Product Sale Added");
        QCOMPARE(dialogs[0].rowTexts(),
                 QStringList({"Order Id=41", "Product Name=Whey & Co Protein", "Item Price=Rs 150", "Quantity=3",
                              "Date=05 Feb, 2025", "Admin=Sara Khan", "Total Price=Rs 450"}));
        // "Print" prints the same seven values, without prefixes.
        QCOMPARE(slips.sales().size(), 1);
        QCOMPARE(slips.sales()[0].slip, SlipPrinter::SaleSlip::NewSale);
        // The reply's numeric saleId 41 reaches the printed sale as the string "41".
        const SalePayment printed = slips.sales()[0].sale;
        QCOMPARE(printed.saleId, "41");
        QCOMPARE(printed.name, "Whey & Co Protein");
        QCOMPARE(printed.sellingPrice, "150");
        QCOMPARE(printed.totalBill, "450");
        QCOMPARE(printed.quantity, "3");
        QCOMPARE(printed.date, "05 Feb, 2025");
        QCOMPARE(printed.adminName, "Sara Khan");
        // Only the per-sale texts are emptied. The purchase price, date and admin name keep "x",
        // so the next sale can reuse them.
        for (auto* cleared : {&c.productName, &c.sellingPrice, &c.profit, &c.totalBill, &c.quantity})
            QCOMPARE(cleared->value(), "");
        for (auto* kept : {&c.purchasePrice, &c.date, &c.adminName})
            QCOMPARE(kept->value(), "x");
    }

    void saleNotDone_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QStringList>("shown");
        // A 200 whose message is not the success text is a refusal: "Failed" is shown with the
        // service's own message.
        QTest::newRow("refused") << 200 << QJsonObject{{"message", "Only 2 left in stock"}}
                                 << QStringList{"Failed|Only 2 left in stock"};
        // A non-200 status also returns "failed", but no message at all is shown.
        QTest::newRow("status but 200: nothing shown")
            << 404 << QJsonObject{{"message", "Inventory item not found"}} << QStringList{};
    }
    void saleNotDone()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        QFETCH(QStringList, shown);
        server->enqueue(Reply::json(status, body));
        ProductSaleController c;
        c.productName.set("Whey");
        feedback->showProgressDialog();
        // Both rows fail, close the progress dialog, leave the form untouched and show no record
        // dialog.
        QCOMPARE(sendSale(c), "failed");
        QVERIFY(!feedback->isProgressDialogOpen());
        QStringList seen;
        for (const auto& call : feedback->messages())
            seen << call.title + "|" + call.message;
        QCOMPARE(seen, shown);
        QCOMPARE(c.productName.value(), "Whey");
        QVERIFY(feedback->calls(Kind::RecordDialog).isEmpty());
    }

    void saleThatCannotBeSentSaysWhy()
    {
        // No reply ever comes, so the failure is the request itself. Only the title is pinned; the
        // message just has to be non-empty.
        ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
        ProductSaleController c;
        feedback->showProgressDialog();
        QCOMPARE(sendSale(c), "failed");
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(feedback->dialogs().size(), 1);
        QCOMPARE(feedback->dialogs()[0].title, "Error");
        QVERIFY(!feedback->dialogs()[0].message.isEmpty());
    }

    // Only the misspelled "Febuary" is rewritten to "February" in the query; other months such as
    // March pass through as given.
    void monthSalesAskForFebruaryByItsDateName_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("Febuary") << "Febuary"
                                 << QByteArray("/Test/getSalesByMonth.php?month=February&year=2025&gymId=7");
        QTest::newRow("March") << "March" << QByteArray("/Test/getSalesByMonth.php?month=March&year=2025&gymId=7");
    }
    void monthSalesAskForFebruaryByItsDateName()
    {
        QFETCH(QString, month);
        // Two records in one success reply, each month being wrapped by fetchedWithStatus together
        // with its "status" field.
        server->enqueue(
            Reply::json(200, fetchedWithStatus({sale("3", "150", "3", "150"), sale("4", "200", "1", "50")})));
        // The records come back in the reply's order, with their string fields as sent.
        const QList<SaleRecord> sales = syncWait(ProductSaleController().fetchSaleRecords(month, "2025"));
        QTEST(server->lastRequest().target, "target");
        // The read's Content-Type has no charset, unlike the sale request.
        QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(sales.size(), 2);
        QCOMPARE(sales[0].id, "3");
        QCOMPARE(sales[1].selling_price, "200");
        // A successful read leaves no feedback call of any kind.
        QVERIFY(feedback->calls().isEmpty());
    }

    // No sales that month (404) is an empty month; a refusal, or a 200 without the success texts,
    // is a read that failed: "Error", and no list for the totals to be made from.
    void monthSalesWithoutSuccess_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<bool>("failed");
        // This body has the records but no "status" field; even with HTTP 200 that counts as a
        // failed read.
        QJsonObject noStatus = fetchedWithStatus({sale("3", "150", "3", "150")});
        noStatus.remove("status");
        QTest::newRow("nothing that month (404)") << 404 << QJsonObject{{"message", "No records"}} << false;
        QTest::newRow("server error") << 500 << QJsonObject{} << true;
        QTest::newRow("other message") << 200 << QJsonObject{{"status", 200}, {"message", "Hmm"}} << true;
        QTest::newRow("body status missing") << 200 << noStatus << true;
    }
    void monthSalesWithoutSuccess()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        QFETCH(bool, failed);
        server->enqueue(Reply::json(status, body));
        // A failed read throws ReadFailed. The 404 "No records" reply instead returns an empty
        // list and shows nothing.
        if (failed)
            QVERIFY_THROWS_EXCEPTION(ReadFailed, syncWait(ProductSaleController().fetchSaleRecords("March", "2025")));
        else
            QVERIFY(syncWait(ProductSaleController().fetchSaleRecords("March", "2025")).isEmpty());
        QCOMPARE(feedback->dialogs().size(), failed ? 1 : 0);
        if (failed) {
            QCOMPARE(feedback->dialogs()[0].title, "Error");
            // The dialog text is always the generic one, whatever the service's body said.
            QCOMPARE(feedback->dialogs()[0].message, "Something went wrong");
        }
    }

    void monthSalesThatCannotBeReadThrow()
    {
        // The HTML body cannot be read as JSON. This surfaces as a ServiceError whose message
        // starts with the fixed prefix, and an Error dialog is shown too.
        server->enqueue(Reply::raw(502, "text/html", "<html>bad gateway</html>"));
        QString error;
        try {
            syncWait(ProductSaleController().fetchSaleRecords("March", "2025"));
        } catch (const ServiceError& e) {
            error = e.message();
        }
        QVERIFY2(error.startsWith("Failed to fetch sale records: "), qPrintable(error));
        // value(0) gives an empty entry when no dialog was shown, so the comparison fails instead
        // of indexing past the end.
        QCOMPARE(feedback->dialogs().value(0).title, "Error");
    }

    void deleteIsDoneOnlyOnItsMessage_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("result");
        // Only this exact upper-case text means done. "Sale deleted" with status 200 fails, and so
        // does the 404.
        QTest::newRow("deleted") << 200 << "SALE DELETED SUCCESSFULLY"
                                 << "done";
        QTest::newRow("other message") << 200 << "Sale deleted"
                                       << "failed";
        QTest::newRow("not found") << 404 << "Sale not found"
                                   << "failed";
    }
    void deleteIsDoneOnlyOnItsMessage()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        server->enqueue(Reply::json(status, {{"message", message}}));
        feedback->showProgressDialog();
        QTEST(syncWait(ProductSaleController().deleteSale("9")), "result");
        QCOMPARE(server->lastRequest().target, QByteArray("/Test/deleteSale.php?id=9&gymId=7"));
        QVERIFY(!feedback->isProgressDialogOpen());
        // No row shows any message, and the progress dialog is closed in every case.
        QVERIFY(feedback->messages().isEmpty());
    }

    void saleRecordDefaultsAndKinds()
    {
        // Missing fields fall back to defaults: the two ids become "null", the name and month
        // become "", and the five amounts become "0".
        const SaleRecord empty = SaleRecord::fromJson({});
        QCOMPARE(empty.id, "null");
        QCOMPARE(empty.subscriber_id, "null");
        QCOMPARE(empty.name, "");
        for (const QString& zero :
             {empty.purchase_price, empty.selling_price, empty.profit, empty.quantity, empty.total_bill})
            QCOMPARE(zero, "0");
        QCOMPARE(empty.month, "");

        // Numeric ids are turned into text (41 becomes "41"), and a JSON null amount falls back to
        // "0".
        const SaleRecord numbers = SaleRecord::fromJson(
            QJsonDocument::fromJson(R"({"id":41,"subscriber_id":7,"selling_price":null,"name":"Whey"})").object());
        QCOMPARE(numbers.id, "41");
        QCOMPARE(numbers.subscriber_id, "7");
        QCOMPARE(numbers.selling_price, "0");
        // Amounts and names must be strings: a number in profit or a bool in name throws
        // RecordError, although numeric ids are accepted.
        QVERIFY_THROWS_EXCEPTION(RecordError, SaleRecord::fromJson(QJsonObject{{"profit", 150}}));
        QVERIFY_THROWS_EXCEPTION(RecordError, SaleRecord::fromJson(QJsonObject{{"name", true}}));
    }

    void billAndProfit_data()
    {
        QTest::addColumn<QString>("selling");
        QTest::addColumn<QString>("purchase");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("bill");
        QTest::addColumn<QString>("profit");
        // The bill is selling × quantity and the profit is (selling − purchase) × quantity; for
        // example, 150, 100 and 3 give 450 and (150−100)×3 = 150.
        QTest::newRow("one piece") << "150"
                                   << "100"
                                   << "1"
                                   << "150"
                                   << "50";
        QTest::newRow("three pieces") << "150"
                                      << "100"
                                      << "3"
                                      << "450"
                                      << "150";
        // A non-whole selling price counts as 0, so the bill is 0×3 = 0 and the profit is
        // (0−100)×3 = −300.
        QTest::newRow("selling 12.5 counts 0") << "12.5"
                                               << "100"
                                               << "3"
                                               << "0"
                                               << "-300";
        QTest::newRow("selling emptied") << ""
                                         << "100"
                                         << "1"
                                         << "0"
                                         << "-100";
        QTest::newRow("quantity 0") << "150"
                                    << "100"
                                    << "0"
                                    << "0"
                                    << "0";
        // A quantity that is not a number counts as 0, which zeroes both results.
        QTest::newRow("quantity not a number") << "150"
                                               << "100"
                                               << "3x"
                                               << "0"
                                               << "0";
        // 9000000000000000000 × 2 does not fit in 64 bits, so both texts are left empty rather
        // than holding a wrapped value.
        QTest::newRow("too large to hold") << "9000000000000000000"
                                           << "1"
                                           << "2"
                                           << ""
                                           << "";
    }
    void billAndProfit()
    {
        QFETCH(QString, selling);
        QFETCH(QString, purchase);
        QFETCH(QString, quantity);
        ProductSaleController c;
        c.sellingPrice.set(selling);
        c.purchasePrice.set(purchase);
        c.quantity.set(quantity);
        // Reads the three texts already set and writes the bill and profit texts; nothing else
        // feeds the result.
        c.manageTotal();
        QTEST(c.totalBill.value(), "bill");
        QTEST(c.profit.value(), "profit");
    }

    // checkSale returns only the first check that fails, so each row isolates one rule by breaking
    // just one field of an otherwise good form.
    void saleChecksInOrder_data()
    {
        // name, purchase, selling, quantity, date, admin, total; stock
        QTest::addColumn<QStringList>("form");
        QTest::addColumn<qint64>("stock");
        QTest::addColumn<QString>("title"); // "" = passes
        const QStringList good{"Whey", "100", "150", "3", "05 Mar, 2025", "Sara", "450"};
        QTest::newRow("all good") << good << qint64(5) << "";
        const QStringList titles{"Name is Required",       "Purchase price is Required", "Selling price is Required",
                                 "Quantity is Required",   "Date is Required",           "Admin Name is Required",
                                 "Total price is Required"};
        // Blanks each of the seven fields in turn; the expected title sits at the same index in
        // titles.
        for (int i = 0; i < 7; ++i) {
            QStringList form = good;
            form[i] = "";
            QTest::addRow("%s", qPrintable(titles[i])) << form << qint64(5) << titles[i];
        }
        QStringList nothingPicked{"", "", "", "", "05 Mar, 2025", "Sara", ""};
        // With every required field blank and no stock, the name check still comes first.
        QTest::newRow("nothing picked yet") << nothingPicked << qint64(0) << "Name is Required";
        QStringList form = good;
        form[2] = "12.5";
        QTest::newRow("selling 12.5") << form << qint64(5) << "Selling price must be Number";
        form = good;
        form[3] = "-1";
        QTest::newRow("quantity -1") << form << qint64(5) << "Quantity must be a Number";
        form = good;
        form[2] = "100";
        // A selling price equal to the purchase price passes; 99 against 100 is refused.
        QTest::newRow("selling equal to purchase") << form << qint64(5) << "";
        form[2] = "99";
        QTest::newRow("selling below purchase") << form << qint64(5) << "Purchase price is high";
        form = good;
        form[3] = "5";
        QTest::newRow("quantity equal to stock") << form << qint64(5) << "";
        form[3] = "6";
        // The title carries the stock passed in. A quantity equal to the stock passes, and a
        // quantity of 0 is not refused.
        QTest::newRow("one more than stock") << form << qint64(5) << "Maximum Stock is 5";
        form[3] = "0";
        QTest::newRow("quantity 0") << form << qint64(5) << "";
    }
    void saleChecksInOrder()
    {
        QFETCH(QStringList, form);
        QFETCH(qint64, stock);
        QFETCH(QString, title);
        const auto refusal
            = ProductSaleController::checkSale(form[0], form[1], form[2], form[3], form[4], form[5], form[6], stock);
        // A passing form gives no refusal, which is compared as an empty QString against the ""
        // marker in the data.
        QCOMPARE(refusal ? refusal->title : QString(), title);
        if (!refusal)
            return;
        // Only the price and stock refusals have their own messages; the missing-field and
        // number-format refusals all share the fill-all-fields text.
        if (title == "Purchase price is high")
            QCOMPARE(refusal->message, "Purchase price must be lower than selling price");
        else if (title.startsWith("Maximum Stock is "))
            QCOMPARE(refusal->message, "You cannot add sale record of items more than left stock.");
        else
            QCOMPARE(refusal->message, "Please fill all the data fields.");
    }
};

QTEST_GUILESS_MAIN(TestSalesControllers)
#include "tst_sales_controllers.moc"
