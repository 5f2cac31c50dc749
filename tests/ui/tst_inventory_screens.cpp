// The stock screens offscreen: the add form (check, request, cleared inputs, the date kept), the
// stock table (rows, "Out of Stock", empty), the update dialog (its texts shared with the add form,
// the close icon reloading, a tap outside not), deletion, and the inventory menu's screens.
#include "controllers/InventoryController.h"
#include "core/Commons.h"
#include "desk/InventorySubScreen.h"
#include "support/FeedbackRecorder.h"
#include "support/FormTyping.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedScreenTest.h"
#include "support/SyncWait.h"
#include "ui/inventory/AddInventory.h"
#include "ui/inventory/UpdateInventory.h"
#include "ui/inventory/ViewInventory.h"
#include "ui/shell/OverlayDialog.h"
#include "ui/widgets/RecordTable.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using Reply = ScriptedHttpServer::Reply;
using Kind = FeedbackRecorder::Kind;

namespace {

// Builds one stock record in the shape the service returns it. Only id, name and quantity vary.
// The prices are fixed at 100 and 150 and the date at "05 Mar, 2025", which the table and
// update-form checks below expect.
QJsonObject item(const QString& id, const QString& name, const QString& quantity)
{
    return {{"id", id},
            {"name", name},
            {"purchase_price", "100"},
            {"selling_price", "150"},
            {"added_date", "05 Mar, 2025"},
            {"quantity", quantity}};
}

} // namespace

class TestInventoryScreens : public ScriptedScreenTest
{
    Q_OBJECT

    QJsonArray stock;
    // Counts the stock-list reads the service has answered. The tests use it to tell that a load
    // has really happened, and that closing the update dialog did or did not read the list again.
    int listReads = 0;

    // The service's side: the stock list as it stands, and the answers to the writes.
    void serveStock()
    {
        // The handler reads the `stock` member each time a request arrives. A test can therefore
        // change `stock` (as the update test does with stock[0]) and the next list read returns
        // the new values. Any path not listed gets a 500 with an empty body.
        server->setHandler([this](const ScriptedHttpServer::Request& r) {
            if (r.path() == "/Test/getInventory.php") {
                ++listReads;
                // An empty stock list is answered with 404 "No items". The empty-stock test
                // expects this to show the table's "empty" page with no message raised.
                return stock.isEmpty() ? Reply::json(404, {{"message", "No items"}})
                                       : Reply::json(200, fetchedWithStatus(stock));
            }
            if (r.path() == "/Test/updateInventory.php")
                return Reply::json(200, {{"message", "Inventory item updated successfully"}});
            if (r.path() == "/Test/deleteInventory.php")
                return Reply::json(200, {{"message", "Inventory item deleted"}});
            if (r.path() == "/Test/addInventoryItem.php")
                return Reply::json(200, {{"message", "Inventory item added successfully"}});
            return Reply::json(500, {});
        });
    }

    // Returns null if the view has not loaded within 10 s, so callers must QVERIFY the result. It
    // waits for a new list read as well as for loading to end, because isLoading() can already be
    // false before the first request is sent. Callers hold the view in a unique_ptr, although it
    // is also parented to the window.
    ViewInventory* loadedTable()
    {
        const int before = listReads;
        auto* view = new ViewInventory(window);
        view->resize(1100, 700);
        view->show();
        if (!QTest::qWaitFor([&] { return !view->isLoading() && listReads > before; }, 10000))
            return nullptr;
        return view;
    }

    // Looks the dialog up by object name each time and returns null once it is gone. QTRY_VERIFY
    // on it therefore waits for the dialog to open or to close.
    OverlayDialog* updateDialog() { return window->findChild<OverlayDialog*>("updateInventoryDialog"); }

private slots:
    // Gym "7" is what appears as gymId=7 in the update and delete queries checked below. The admin
    // is set once, before any screen is made.
    void initTestCase()
    {
        useGym("7");
        Admin admin;
        admin.name = QString("Sara");
        Commons::setAdmin(admin);
    }
    // Each test gets fresh screens and a two-item stock: item 1 has 12 left, and item 2 has 0,
    // which the table shows as "Out of Stock".
    void init()
    {
        startScreens(1280, 900);
        stock = {item("1", "Whey Protein", "12"), item("2", "Shaker", "0")};
        listReads = 0;
        serveStock();
    }
    void cleanup() { stopScreens(); }

    // Runs the same add twice: once by clicking the add button, once by pressing Return in the
    // quantity field.
    void addFormSendsAndClearsKeepingTheDate_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("button") << false;
        QTest::newRow("Enter in the last field") << true;
    }
    void addFormSendsAndClearsKeepingTheDate()
    {
        QFETCH(bool, byEnter);
        AddInventory form(window);
        // The Date field is prefilled with today's date and cannot be edited.
        QCOMPARE(formField(&form, "Date")->text(), Commons::getCurrentDate());
        QVERIFY(formField(&form, "Date")->isReadOnly());
        typeInto(&form, "Product Name", "Gym Gloves");
        typeInto(&form, "Product Purchase Price", "99");
        typeInto(&form, "Product Selling Price", "100");
        // A quantity of "0" passes the form's checks and is sent.
        typeInto(&form, "Product Quantity", "0");
        if (byEnter)
            QTest::keyClick(formField(&form, "Product Quantity"), Qt::Key_Return);
        else
            form.findChild<QPushButton*>("addInventoryButton")->click();
        // Waits both for the request to reach the service and for the single record dialog shown
        // afterwards.
        QTRY_VERIFY(!server->requests().isEmpty());
        QTRY_COMPARE(feedback->calls(Kind::RecordDialog).size(), 1);
        QCOMPARE(server->lastRequest().path(), QByteArray("/Test/addInventoryItem.php"));
        // Only the typed fields are checked, as one contiguous run in this order. The query may
        // carry other parameters around them.
        QVERIFY(server->lastRequest().rawQuery().contains(
            "name=Gym+Gloves&purchase_price=99&selling_price=100&quantity=0"));
        // Exactly one progress dialog was shown, and it has been closed again.
        QCOMPARE(feedback->calls(Kind::ProgressShown).size(), 1);
        QVERIFY(!feedback->isProgressDialogOpen());
        // The four typed inputs are emptied after a successful add, while Date still holds today's
        // date.
        for (const QString& label :
             {"Product Name", "Product Purchase Price", "Product Selling Price", "Product Quantity"})
            QCOMPARE(formField(&form, label)->text(), "");
        QCOMPARE(formField(&form, "Date")->text(), Commons::getCurrentDate());
    }

    // Each row is a check that refuses before sending. The rows cover equal purchase and selling
    // prices, a decimal purchase price "12.5", a comma-grouped selling price "1,000", and an empty
    // purchase price. Each row gives the dialog title expected for it.
    void addFormRefusesBeforeSending_data()
    {
        QTest::addColumn<QString>("purchase");
        QTest::addColumn<QString>("selling");
        QTest::addColumn<QString>("title");
        QTest::newRow("equal prices") << "100"
                                      << "100"
                                      << "Purchase price is high";
        QTest::newRow("12.5") << "12.5"
                              << "100"
                              << "Purchase price can be Number Only";
        QTest::newRow("1,000") << "1"
                               << "1,000"
                               << "Selling price can be Number Only";
        QTest::newRow("empty") << ""
                               << "100"
                               << "Fill All Fields";
    }
    void addFormRefusesBeforeSending()
    {
        QFETCH(QString, purchase);
        QFETCH(QString, selling);
        AddInventory form(window);
        typeInto(&form, "Product Name", "Gym Gloves");
        typeInto(&form, "Product Purchase Price", purchase);
        typeInto(&form, "Product Selling Price", selling);
        typeInto(&form, "Product Quantity", "3");
        // Calls the add directly and runs the event loop until it finishes, so the assertions that
        // follow see its whole outcome.
        syncWait(form.addInventory());
        // When refused, nothing is sent, one dialog is shown, no progress appears, and the typed
        // text stays in place.
        QVERIFY(server->requests().isEmpty());
        QCOMPARE(feedback->dialogs().size(), 1);
        QTEST(feedback->dialogs()[0].title, "title");
        QVERIFY(feedback->calls(Kind::ProgressShown).isEmpty());
        QCOMPARE(formField(&form, "Product Name")->text(), "Gym Gloves");
    }

    void tableShowsItemsAndOutOfStock()
    {
        std::unique_ptr<ViewInventory> view(loadedTable());
        QVERIFY(view);
        QCOMPARE(view->table()->shownPage(), "rows");
        const RecordTableModel* model = view->table()->model();
        // Column 4 holds the quantity and is headed "Items Left".
        QCOMPARE(model->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), "Items Left");
        // The first six cells are id, name, purchase price, selling price, quantity and date, in
        // the order the record's values are shown here.
        QCOMPARE(model->rows()[0].cells.mid(0, 6),
                 QStringList({"1", "Whey Protein", "100", "150", "12", "05 Mar, 2025"}));
        // A quantity of "0" is shown as the text "Out of Stock" in red (0xD3, 0x2F, 0x2F). Row 0,
        // with 12 left, is not red.
        QCOMPARE(model->cell(1, 4), "Out of Stock");
        QCOMPARE(model->data(model->index(1, 4), Qt::ForegroundRole).value<QColor>(), QColor(0xD3, 0x2F, 0x2F));
        QVERIFY(model->data(model->index(0, 4), Qt::ForegroundRole).value<QColor>() != QColor(0xD3, 0x2F, 0x2F));
        // Rows alternate, the first light grey, the second white.
        QVERIFY(model->data(model->index(0, 0), Qt::BackgroundRole).value<QColor>() != QColor(Qt::white));
        QCOMPARE(model->data(model->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    }

    void emptyStockSaysNoRecords()
    {
        // An empty list makes the service answer 404 "No items".
        stock = {};
        std::unique_ptr<ViewInventory> view(loadedTable());
        QVERIFY(view);
        QCOMPARE(view->table()->shownPage(), "empty");
        QVERIFY(feedback->messages().isEmpty());
    }

    void updateDialogReloadsOnlyWhenClosedWithItsIcon()
    {
        std::unique_ptr<ViewInventory> view(loadedTable());
        QVERIFY(view);
        // Closed by a tap beside it: no reload.
        view->showUpdateDialog("1");
        QTRY_VERIFY(updateDialog());
        OverlayDialog* dialog = updateDialog();
        // Clicks at (3, 3) in the overlay, its top-left corner, which is outside the form it
        // holds.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_VERIFY(!updateDialog());
        // Gives a reload 50 ms to start before checking that the list was read only once, by
        // loadedTable.
        QTest::qWait(50);
        QCOMPARE(listReads, 1);

        // Updated, then closed with the close icon: the table is read again.
        view->showUpdateDialog("1");
        QTRY_VERIFY(updateDialog());
        auto* form = updateDialog()->findChild<UpdateInventory*>();
        QCOMPARE(formField(form, "Product Name")->text(), "Whey Protein");
        QCOMPARE(formField(form, "Product Quantity")->text(), "12");
        QCOMPARE(formField(form, "Date")->text(), "05 Mar, 2025");
        typeInto(form, "Product Quantity", "20");
        // Changes the service's list before updating, so the reload triggered by the close icon
        // returns quantity 20.
        stock[0] = item("1", "Whey Protein", "20");
        syncWait(form->updateInventory());
        // Checks the parameter order as well as the values: id, then gymId from useGym, then the
        // form's fields.
        QVERIFY(server->lastRequest().rawQuery().startsWith("id=1&gymId=7&name=Whey+Protein&purchase_price=100"
                                                            "&selling_price=150&quantity=20"));
        QCOMPARE(feedback->dialogs().value(0).title, "Updated");
        // After the "Updated" message the dialog stays open and the list has not been read again;
        // only the close icon triggers the reload.
        QVERIFY(updateDialog()); // stays open under the message
        QCOMPARE(listReads, 1);
        updateDialog()->findChild<QToolButton*>("closeUpdateInventory")->click();
        QTRY_COMPARE(listReads, 2);
        QTRY_COMPARE(view->table()->model()->cell(0, 4), "20");
    }

    // After the update dialog for item 2 is closed, a new add form shows that item's name and
    // quantity. Its Date still shows today's date rather than the record's.
    void updateTextsStayInTheAddFormUntilAnAdd()
    {
        std::unique_ptr<ViewInventory> view(loadedTable());
        QVERIFY(view);
        view->showUpdateDialog("2");
        QTRY_VERIFY(updateDialog());
        updateDialog()->findChild<QToolButton*>("closeUpdateInventory")->click();
        AddInventory form(window);
        QCOMPARE(formField(&form, "Product Name")->text(), "Shaker");
        QCOMPARE(formField(&form, "Product Quantity")->text(), "0");
        QCOMPARE(formField(&form, "Date")->text(), Commons::getCurrentDate());
    }

    void updateCheckRefusesEqualPrices()
    {
        // The form is built straight from a record, with no table or dialog. Setting the purchase
        // price to 150 makes it equal to the selling price of 150.
        UpdateInventory form(Inventory::fromJson(item("1", "Whey Protein", "12")));
        typeInto(&form, "Product Purchase Price", "150");
        syncWait(form.updateInventory());
        QCOMPARE(feedback->dialogs().value(0).title, "Purchase price is high");
        QVERIFY(server->requests().isEmpty());
    }

    // Three cases: confirmed and deleted, confirmed but answered 404 "not found" so the row stays,
    // and cancelled so nothing is sent.
    void deleteAsksThenRemovesTheRow_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("rowsLeft");
        QTest::newRow("deleted") << true << "Inventory item deleted" << 1;
        QTest::newRow("refused: the row stays") << true << "Inventory item not found" << 2;
        QTest::newRow("cancelled") << false << "" << 2;
    }
    void deleteAsksThenRemovesTheRow()
    {
        QFETCH(bool, confirm);
        QFETCH(QString, answer);
        std::unique_ptr<ViewInventory> view(loadedTable());
        QVERIFY(view);
        // Replaces the handler only after the table has loaded. It answers 200 only for "Inventory
        // item deleted" and 404 for any other message.
        server->setHandler([answer](const ScriptedHttpServer::Request&) {
            return Reply::json(answer == "Inventory item deleted" ? 200 : 404, {{"message", answer}});
        });
        // Queues one answer for the single confirmation the delete asks for.
        feedback->queueConfirmAnswers({confirm});
        syncWait(view->showDeleteDialog("1"));
        const auto asked = feedback->calls(Kind::Confirm);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].title, "Delete Inventory Record?");
        // The question names the item, "Whey Protein", taken from the loaded row with id 1.
        QCOMPARE(asked[0].message, "Are you sure you want to delete this Inventory Whey Protein?");
        if (confirm)
            QCOMPARE(server->lastRequest().target, QByteArray("/Test/deleteInventory.php?id=1&gymId=7"));
        else
            QCOMPARE(server->requests().size(), 1); // the list read only
        // Both the view's item list and the table model must have the expected number of rows.
        QTEST(int(view->items().size()), "rowsLeft");
        QTEST(view->table()->model()->rowCount(), "rowsLeft");
        QCOMPARE(view->table()->model()->cell(0, 0), "1");
        // No case leaves a progress dialog open or raises a message, not even the 404 refusal.
        QVERIFY(!feedback->isProgressDialogOpen());
        QVERIFY(feedback->messages().isEmpty());
    }

    void menuTilesOpenTheStockScreens()
    {
        QList<QWidget*> shown;
        // The menu hands each screen it opens to this callback, which collects them in order.
        InventorySubScreen menu([&shown](QWidget* view) { shown.append(view); });
        menu.resize(900, 700);
        menu.show();
        QTest::mouseClick(menu.tile("1"), Qt::LeftButton);
        QTest::mouseClick(menu.tile("2"), Qt::LeftButton);
        QCOMPARE(shown.size(), 2);
        QVERIFY(qobject_cast<AddInventory*>(shown[0]));
        QVERIFY(qobject_cast<ViewInventory*>(shown[1]));
        // Opening the view screen sets the shared heading to "View Inventory".
        QCOMPARE(Commons::headingText().value(), "View Inventory");
        // Lets the view's list read finish before the collected screens are deleted below.
        QTRY_VERIFY(!static_cast<ViewInventory*>(shown[1])->isLoading());
        qDeleteAll(shown);
    }
};

QTEST_MAIN(TestInventoryScreens)
#include "tst_inventory_screens.moc"
