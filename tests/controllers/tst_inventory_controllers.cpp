// The stock requests against a scripted service: URLs byte for byte (blanks as "+", every value
// encoded), the answers of add, list, update and delete, failures below HTTP, and the form check
// the add form and the update dialog share.
#include "controllers/InventoryController.h"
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

// Builds one inventory row as the service sends it. Prices and date are fixed, so a list test only
// varies id, name and quantity. Quantity alone decides out of stock, for example "0" against "12".
QJsonObject item(const QString& id, const QString& name, const QString& quantity)
{
    // Every value is a JSON string. The second row of listThatCannotBeReadThrowsAndSaysWhy shows
    // that one numeric quantity makes the whole list unreadable.
    return {{"id", id},
            {"name", name},
            {"purchase_price", "100"},
            {"selling_price", "150"},
            {"added_date", "05 Mar, 2025"},
            {"quantity", quantity}};
}

} // namespace

// Each slot enqueues its replies before calling the controller, and each reply is taken by the
// next request. lastRequest() then shows exactly what the controller sent. feedback records every
// dialog, snackbar and progress change for the assertions.
class TestInventoryControllers : public ScriptedServiceTest
{
    Q_OBJECT

    // What the operator was shown, as "title|message" (snackbars marked "snack:").
    QStringList shown() const
    {
        QStringList list;
        for (const auto& call : feedback->messages())
            list << (call.kind == Kind::Snackbar ? "snack:" : "") + call.title + "|" + call.message;
        return list;
    }

private slots:
    // The gym is set once for the whole case, which is why every expected URL carries gymId=7.
    void initTestCase() { useGym("7"); }
    // The service is started before each test and stopped in cleanup, so each test works with the
    // replies it enqueues itself.
    void init() { startService(); }
    void cleanup() { stopService(); }

    // Worked encoding: blanks become "+", "&" becomes %26, "+" becomes %2B and "," becomes %2C.
    // The leading zero in "0100" is sent unchanged. Order: gymId, name, purchase_price,
    // selling_price, quantity, added_date.
    void addSendsEveryValueEncodedWithBlanksAsPlus()
    {
        server->enqueue(Reply::json(200, {{"message", "Inventory item added successfully"}}));
        InventoryController c;
        syncWait(c.addInventoryItem("Whey & Co 1+1", "0100", "150", "3", "05 Mar, 2025"));
        QCOMPARE(server->lastRequest().target,
                 QByteArray("/Test/addInventoryItem.php?gymId=7&name=Whey+%26+Co+1%2B1&purchase_price=0100"
                            "&selling_price=150&quantity=3&added_date=05+Mar%2C+2025"));
        // Write requests carry the charset in Content-Type, while the list request below sends
        // plain application/json.
        QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
    }

    // A quantity of "0" is accepted on add. On success the four typed inputs are emptied, the date
    // field keeps its value, and one record dialog sums up what was saved.
    void addSuccessClearsTheInputsKeepsTheDateAndConfirms()
    {
        server->enqueue(Reply::json(200, {{"message", "Inventory item added successfully"}}));
        InventoryController c;
        c.name.set("Shaker");
        c.purchasePrice.set("100");
        c.sellingPrice.set("150");
        c.quantity.set("0");
        c.date.set("05 Mar, 2025");
        // The progress dialog is opened by hand so the test can prove the controller closes it on
        // every path.
        feedback->showProgressDialog();
        QCOMPARE(syncWait(c.addInventoryItem(c.name, c.purchasePrice, c.sellingPrice, c.quantity, c.date)), "success");
        QVERIFY(!feedback->isProgressDialogOpen());
        for (auto* text : {&c.name, &c.purchasePrice, &c.sellingPrice, &c.quantity})
            QCOMPARE(text->value(), "");
        QCOMPARE(c.date.value(), "05 Mar, 2025");
        // The record dialog lists its rows in form order, labels first. The pairs come from the
        // values sent, so a cleared field doesn't blank the summary.
        const auto dialogs = feedback->calls(Kind::RecordDialog);
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs[0].title, "Inventory Added");
        QCOMPARE(dialogs[0].rowTexts(),
                 QStringList({"Item Name=Shaker", "Purchase Price=100", "Selling Price=150", "Quantity=0",
                              "Added Date=05 Mar, 2025"}));
        // A record dialog was shown, yet messages() stays empty, so record dialogs are not counted
        // among messages.
        QVERIFY(feedback->messages().isEmpty());
    }

    // HTTP 500 shows "Server error" whatever the body says. A 200 without success shows the body's
    // message, or the stock text when the body has none.
    void addRefusalsKeepTheForm_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("server error") << 500 << QJsonObject{{"message", "boom"}} << "Failed|Server error";
        QTest::newRow("refused with a message")
            << 200 << QJsonObject{{"message", "Item exists"}} << "Failed|Item exists";
        QTest::newRow("refused without a message") << 200 << QJsonObject{} << "Failed|Something went wrong";
    }
    void addRefusalsKeepTheForm()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        server->enqueue(Reply::json(status, body));
        InventoryController c;
        c.name.set("Shaker");
        feedback->showProgressDialog();
        // The arguments are literals while c.name is set separately, so the assertion below checks
        // that a refusal leaves the field alone.
        QCOMPARE(syncWait(c.addInventoryItem("Shaker", "100", "150", "3", "05 Mar, 2025")), "failed");
        QVERIFY(!feedback->isProgressDialogOpen());
        QTEST(shown().join(";"), "expected");
        QCOMPARE(c.name.value(), "Shaker");
        QVERIFY(feedback->calls(Kind::RecordDialog).isEmpty());
    }

    // With no service reachable, every call still resolves to "failed" and closes the progress
    // indicator. Add and delete report through an "Error" dialog, update through an error-styled
    // snackbar.
    void requestsThatFailBelowHttpNeverLeaveTheIndicatorUp()
    {
        ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
        InventoryController c;
        feedback->showProgressDialog();
        QCOMPARE(syncWait(c.addInventoryItem("A", "1", "2", "3", "d")), "failed");
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(feedback->dialogs().value(0).title, "Error");

        // Clearing between calls makes value(0) refer to the call just made and not an earlier
        // one.
        feedback->clear();
        feedback->showProgressDialog();
        QCOMPARE(syncWait(c.updateInventoryItem("4", "A", "1", "2", "3", "d")), "failed");
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(feedback->snackbars().value(0).title, "Error");
        QCOMPARE(feedback->snackbars().value(0).style, Style::Error);

        feedback->clear();
        feedback->showProgressDialog();
        QCOMPARE(syncWait(c.deleteInventory("4")), "failed");
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(feedback->dialogs().value(0).title, "Error");
    }

    void listReadsItemsInOrder()
    {
        // fetchedWithStatus builds the success envelope, including a "status" key that the next
        // data function removes. The items are sent id "2" first, to show the list is not
        // re-sorted by id.
        server->enqueue(Reply::json(200, fetchedWithStatus({item("2", "Shaker", "0"), item("1", "Whey", "12")})));
        const QList<Inventory> items = syncWait(InventoryController().fetchInventoryRecords());
        QCOMPARE(server->lastRequest().target, QByteArray("/Test/getInventory.php?gymId=7"));
        // Unlike add, update and delete, the list request sends no charset.
        QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].name, "Shaker");
        QVERIFY(items[0].isOutOfStock());
        QCOMPARE(items[1].quantity, "12");
        QVERIFY(!items[1].isOutOfStock());
        // A successful fetch shows nothing to the operator.
        QVERIFY(feedback->calls().isEmpty());
    }

    // Every row yields an empty list with no feedback, even HTTP 500, unlike add which shows
    // "Server error". Success needs HTTP 200, a body status and the fetched message together.
    void listWithoutSuccessIsEmptyAndSilent_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        // This copies a valid envelope and drops only "status", so that key alone is shown to be
        // required.
        QJsonObject noStatus = fetchedWithStatus({item("1", "Whey", "3")});
        noStatus.remove("status");
        QTest::newRow("nothing there (404)") << 404 << QJsonObject{{"message", "No records"}};
        QTest::newRow("server error") << 500 << QJsonObject{};
        QTest::newRow("body status missing") << 200 << noStatus;
        // The status is right but the message differs, and that alone makes the answer not a
        // success.
        QTest::newRow("other message") << 200 << QJsonObject{{"status", 200}, {"message", "Nothing"}};
    }
    void listWithoutSuccessIsEmptyAndSilent()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        server->enqueue(Reply::json(status, body));
        QVERIFY(syncWait(InventoryController().fetchInventoryRecords()).isEmpty());
        QVERIFY(feedback->calls().isEmpty());
    }

    // Unlike a non-success answer, an unreadable body throws ServiceError and also shows an
    // "Error" dialog.
    void listThatCannotBeReadThrowsAndSaysWhy_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not JSON") << QByteArray("<html>oops</html>");
        QTest::newRow("a number where a text belongs")
            << QByteArray(R"({"status":200,"message":"DATA FETCHED SUCCESSFULLY","data":[{"id":"1","quantity":3}]})");
    }
    void listThatCannotBeReadThrowsAndSaysWhy()
    {
        QFETCH(QByteArray, body);
        // A raw reply sends the body bytes as given, so malformed JSON can reach the controller.
        server->enqueue(Reply::raw(200, "application/json", body));
        QString error;
        // If nothing is thrown, error stays empty and the startsWith check fails. QVERIFY2 then
        // prints the empty text.
        try {
            syncWait(InventoryController().fetchInventoryRecords());
        } catch (const ServiceError& e) {
            error = e.message();
        }
        QVERIFY2(error.startsWith("Failed to fetch Inventory records: "), qPrintable(error));
        QCOMPARE(feedback->dialogs().value(0).title, "Error");
        // The dialog shows the same text the exception carries, prefix included.
        QCOMPARE(feedback->dialogs().value(0).message, error);
    }

    // Only a 200 answer with the update message is a success, shown as an "Updated" dialog. A
    // non-200 status becomes a "Server error" snackbar and ignores the body's message. A refusal
    // on 200 shows a dialog with the body message or the stock fallback.
    void updateSendsTheItemAndReportsEachWay_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("expected");
        QTest::newRow("updated") << 200 << QJsonObject{{"message", "Inventory item updated successfully"}} << "success"
                                 << "Updated|Inventory item updated successfully";
        QTest::newRow("server error") << 404 << QJsonObject{{"message", "Inventory item not found"}} << "failed"
                                      << "snack:Failed|Server error";
        QTest::newRow("refused") << 200 << QJsonObject{{"message", "Name taken"}} << "failed"
                                 << "Failed|Name taken";
        QTest::newRow("refused, no message") << 200 << QJsonObject{} << "failed"
                                             << "Failed|Something went wrong";
    }
    void updateSendsTheItemAndReportsEachWay()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        server->enqueue(Reply::json(status, body));
        feedback->showProgressDialog();
        // The update URL puts id before gymId, while add starts with gymId. The rest keeps the add
        // order and encoding.
        QTEST(syncWait(InventoryController().updateInventoryItem("4", "Gym Gloves", "100", "150", "3", "05 Mar, 2025")),
              "result");
        QCOMPARE(server->lastRequest().target,
                 QByteArray("/Test/updateInventory.php?id=4&gymId=7&name=Gym+Gloves&purchase_price=100"
                            "&selling_price=150&quantity=3&added_date=05+Mar%2C+2025"));
        QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        QVERIFY(!feedback->isProgressDialogOpen());
        QTEST(shown().join(";"), "expected");
    }

    // Delete returns "done" only for the exact deleted message, and "failed" otherwise. None of
    // the rows shows a message either way.
    void deleteIsDoneOnlyOnItsMessage_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("result");
        QTest::newRow("deleted") << 200 << "Inventory item deleted"
                                 << "done";
        QTest::newRow("other message") << 200 << "Nope"
                                       << "failed";
        QTest::newRow("not found") << 404 << "Inventory item not found"
                                   << "failed";
    }
    void deleteIsDoneOnlyOnItsMessage()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        server->enqueue(Reply::json(status, {{"message", message}}));
        feedback->showProgressDialog();
        QTEST(syncWait(InventoryController().deleteInventory("4")), "result");
        QCOMPARE(server->lastRequest().target, QByteArray("/Test/deleteInventory.php?id=4&gymId=7"));
        QVERIFY(!feedback->isProgressDialogOpen());
        QVERIFY(feedback->messages().isEmpty());
    }

    void formCheck_data()
    {
        // The four strings map onto checkForm's four arguments.
        QTest::addColumn<QStringList>("form"); // name, purchase, selling, quantity
        QTest::addColumn<QString>("title");    // "" = passes
        const QString purchaseBad = "Purchase price can be Number Only";
        const QString sellingBad = "Selling price can be Number Only";
        const QString quantityBad = "Quantity can be Number Only";
        QTest::newRow("all good") << QStringList{"Whey", "99", "100", "3"} << "";
        // Leading zeros are accepted in prices and quantity.
        QTest::newRow("leading zeros") << QStringList{"Whey", "007", "100", "007"} << "";
        QTest::newRow("quantity 0") << QStringList{"Whey", "99", "100", "0"} << "";
        // Purchase must be strictly lower than selling, so equal prices are refused.
        QTest::newRow("equal prices") << QStringList{"Whey", "100", "100", "3"} << "Purchase price is high";
        QTest::newRow("purchase higher") << QStringList{"Whey", "101", "100", "3"} << "Purchase price is high";
        // "0200" is read as 200, which is below 1000, so the form passes.
        QTest::newRow("compared as numbers") << QStringList{"Whey", "0200", "1000", "3"} << "";
        // Both values have 20 digits, beyond qint64's range of about 9.2e18. The test still
        // expects 99999999999999999999 to count as lower than 100000000000000000000.
        QTest::newRow("longer than a 64-bit number")
            << QStringList{"Whey", "99999999999999999999", "100000000000000000000", "1"} << "";
        // Each bad token is tried in each numeric field on its own. Decimals, signs, grouping
        // commas, surrounding blanks and the last escaped character all count as not a number.
        for (const QString& bad : {"12.5", "-3", "1,000", " 5", "5 ", "\u0665"}) {
            QTest::addRow("purchase '%s'", qPrintable(bad)) << QStringList{"Whey", bad, "100", "3"} << purchaseBad;
            QTest::addRow("selling '%s'", qPrintable(bad)) << QStringList{"Whey", "1", bad, "3"} << sellingBad;
            QTest::addRow("quantity '%s'", qPrintable(bad)) << QStringList{"Whey", "1", "100", bad} << quantityBad;
        }
        // Each field alone empty, and the emptiness check comes before the number checks.
        for (int i = 0; i < 4; ++i) {
            // Purchase is "12.5", which alone would fail the number check. A row therefore expects
            // "Fill All Fields" only if emptiness is checked first. Field 0 empty with "12.5"
            // still gives "Fill All Fields".
            QStringList form{"Whey", "12.5", "100", "3"};
            form[i] = "";
            QTest::addRow("field %d empty", i) << form << "Fill All Fields";
        }
        // When several numbers are bad, the first refusal wins, in the order purchase, selling,
        // quantity.
        QTest::newRow("purchase before selling") << QStringList{"Whey", "x", "y", "z"} << purchaseBad;
        QTest::newRow("selling before quantity") << QStringList{"Whey", "1", "y", "z"} << sellingBad;
    }
    void formCheck()
    {
        QFETCH(QStringList, form);
        QFETCH(QString, title);
        // checkForm is static and returns an optional refusal with title and message. An empty
        // result means the form passes.
        const auto refusal = InventoryController::checkForm(form[0], form[1], form[2], form[3]);
        // An empty QString stands for "no refusal", matching the data column's convention.
        QCOMPARE(refusal ? refusal->title : QString(), title);
        if (!refusal)
            return;
        // Each title comes with one fixed message, and all three "Number Only" titles share the
        // same one.
        if (title == "Fill All Fields")
            QCOMPARE(refusal->message, "Field cannot be empty, please fill all fields");
        else if (title == "Purchase price is high")
            QCOMPARE(refusal->message, "Purchase price must be lower than selling price");
        else
            QCOMPARE(refusal->message, "Please input correct data in numbers only");
    }
};

// The controllers here need no widgets, so a GUI-less application runs the tests.
QTEST_GUILESS_MAIN(TestInventoryControllers)
#include "tst_inventory_controllers.moc"
