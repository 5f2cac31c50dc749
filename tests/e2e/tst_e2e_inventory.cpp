// Stock and sales against the real service: an item added through the stock form, sold through
// the sale screen until the stock runs short, the month's sales with their totals, and a deleted
// sale putting its pieces back, each read back through the service's own endpoints.
#include "E2eFixture.h"

#include "controllers/ProductSaleController.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "core/MonthLists.h"
#include "desk/ExpencesSubScreen.h"
#include "desk/InventorySubScreen.h"
#include "support/FeedbackRecorder.h"
#include "support/FormTyping.h"
#include "support/MainWindowDriver.h"
#include "ui/inventory/AddInventory.h"
#include "ui/inventory/ViewInventory.h"
#include "ui/main/MainScreen.h"
#include "ui/sales/AddProductSale.h"
#include "ui/sales/ViewSalesByMonth.h"
#include "ui/shell/Navigator.h"
#include "ui/widgets/MonthYearPicker.h"
#include "ui/widgets/RecordTable.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

// screensInTheMainWindow picks the item that addSellRefuseDeleteAndTotal added, so it depends on
// running second. It does, because slots run in the order they are declared.
class TestE2eInventory : public QObject
{
    Q_OBJECT

    FeedbackRecorder feedback;
    E2eFixture desk;
    QWidget* window = nullptr;
    // Every lookup matches this exact name. The counts assume no other item has the same name.
    const QString product = QStringLiteral("Whey & Oats Bar");

    // The item as the service lists it now.
    QJsonObject stockItem()
    {
        // The list is fetched again on each call, so every quantity is read fresh from the
        // service. An empty object comes back when the item is missing, and its quantity then
        // reads "".
        for (const auto& v : desk.list("getInventory"))
            if (v.toObject().value("name").toString() == product)
                return v.toObject();
        return {};
    }

    AddProductSale* loadedSaleForm()
    {
        auto* form = new AddProductSale(window);
        form->resize(1200, 800);
        form->show();
        // Gives nullptr after 30 seconds of loading, which the caller's QVERIFY catches.
        if (!QTest::qWaitFor([form] { return !form->isLoading(); }, 30000))
            return nullptr;
        return form;
    }

    void pick(AddProductSale* form)
    {
        // The item is taken from the form's own loaded list, not from the service.
        for (const Inventory& item : form->allItems())
            if (item.name == product)
                return form->pickItem(item);
        QFAIL("the item is not in the sale screen's list");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(desk.start());
        window = desk.window();
    }
    void cleanupTestCase()
    {
        desk.stop();
        ControllerRegistry::clear();
    }

    void addSellRefuseDeleteAndTotal()
    {
        // Add the item with three pieces.
        {
            AddInventory form(window);
            typeInto(&form, "Product Name", product);
            typeInto(&form, "Product Purchase Price", "100");
            typeInto(&form, "Product Selling Price", "150");
            typeInto(&form, "Product Quantity", "3");
            syncWait(form.addInventory());
            // value(0) returns an empty call when no dialog was recorded, so the title comparison
            // fails instead of reading past the end.
            QCOMPARE(feedback.calls(FeedbackRecorder::Kind::RecordDialog).value(0).title, "Inventory Added");
        }
        QJsonObject item = stockItem();
        // The service returns quantities as text.
        QCOMPARE(item.value("quantity").toString(), "3");
        QCOMPARE(item.value("added_date").toString(), Commons::getCurrentDate());

        // Sell two: the service keeps one, and the form reloads to show it.
        std::unique_ptr<AddProductSale> sale(loadedSaleForm());
        QVERIFY(sale);
        pick(sale.get());
        typeInto(sale.get(), "Quantity", "2");
        feedback.clear();
        // Selling 2 of the 3 pieces should leave 1 on the service.
        syncWait(sale->addSale());
        QCOMPARE(feedback.calls(FeedbackRecorder::Kind::RecordDialog).value(0).title, "Product Sale Added");
        QCOMPARE(stockItem().value("quantity").toString(), "1");
        QVERIFY(!sale->isLoading());
        {
            std::unique_ptr<ViewInventory> table(new ViewInventory(window));
            QTRY_VERIFY_WITH_TIMEOUT(!table->isLoading() && !table->items().isEmpty(), 30000);
            // Column 4 of row 0 is read as the quantity, so the new item must be the table's first
            // row.
            QCOMPARE(table->table()->model()->cell(0, 4), "1");
        }

        // Two more are refused: only one is left.
        pick(sale.get());
        // After the item is picked again the form reports 1 piece, from its reload after the sale.
        QCOMPARE(sale->stock(), 1);
        typeInto(sale.get(), "Quantity", "2");
        feedback.clear();
        syncWait(sale->addSale());
        QCOMPARE(feedback.dialogs().value(0).title, "Maximum Stock is 1");
        // After the refusal the stock still reads 1, so the refused sale changed nothing on the
        // service.
        QCOMPARE(stockItem().value("quantity").toString(), "1");
        const QDate today = QDate::currentDate();
        // The service's list is requested with the English month name, while the picker further
        // down is set from MonthLists. Exactly one sale is expected, so the month must hold no
        // other sales.
        const QJsonArray sold = desk.list(
            "getSalesByMonth",
            {{"month", QLocale(QLocale::English).monthName(today.month())}, {"year", QString::number(today.year())}});
        QCOMPARE(sold.size(), 1);

        // The month's sales with their totals, then the sale deleted: the pieces go back.
        ViewSalesByMonth month(window);
        month.picker()->setMonth(MonthLists::months().at(today.month() - 1));
        month.picker()->setYear(QString::number(today.year()));
        syncWait(month.showSales());
        QCOMPARE(month.sales().size(), 1);
        QCOMPARE(month.sales()[0].name, product);
        // The total bill is 2 × 150 = 300. The profit is 2 × (150 − 100) = 100.
        QCOMPARE(month.sales()[0].total_bill, "300");
        QCOMPARE(month.totalSalesText(), "Total Sales : Rs 300");
        QCOMPARE(month.totalProfitText(), "Total Profit : Rs 100");
        // One queued "yes" answers the delete confirmation.
        feedback.queueConfirmAnswers({true});
        syncWait(month.showDeleteDialog(month.sales()[0].id));
        QVERIFY(month.sales().isEmpty());
        QCOMPARE(month.totalSalesText(), "Total Sales : Rs 0");
        // Deleting the sale returns its 2 pieces: 1 + 2 = 3.
        QCOMPARE(stockItem().value("quantity").toString(), "3");
        QVERIFY(!feedback.isProgressDialogOpen());
    }

    // The stock list and a sale being made, inside the main window.
    void screensInTheMainWindow()
    {
        MainScreen* main = MainWindowDriver::open(QSize(1366, 768));
        QVERIFY(main);
        QWidget* window = Navigator::instance().window();

        auto* list = MainWindowDriver::openTile<InventorySubScreen, ViewInventory>(main, 6, "2");
        QVERIFY(list);
        QTRY_VERIFY_WITH_TIMEOUT(!list->isLoading(), 30000);
        QVERIFY(!list->items().isEmpty());
        MainWindowDriver::shoot(window, "inventory-list.png", {}, 200);

        auto* sale = MainWindowDriver::openTile<ExpencesSubScreen, AddProductSale>(main, 5, "1");
        QVERIFY(sale);
        QTRY_VERIFY_WITH_TIMEOUT(!sale->isLoading(), 30000);
        pick(sale);
        typeInto(sale, "Quantity", "2");
        // The total of 2 × 150 is already computed before any sale is sent. No sale is added here,
        // so the stock stays at 3.
        QCOMPARE(sale->controller().totalBill.value(), "300");
        MainWindowDriver::shoot(window, "product-sale.png", {}, 200);
        Navigator::instance().reset();
    }
};

QTEST_MAIN(TestE2eInventory)
#include "tst_e2e_inventory.moc"
