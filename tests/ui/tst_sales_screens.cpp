// The sale screens offscreen: the sale form (loading, search, picking, bill and profit, the checks,
// the sale and its reload, the February month, the slip printed from the confirmation), the
// monthly sales (the month check, totals, delete, the slip again) and the two menu tiles.
#include "controllers/ProductSaleController.h"
#include "core/Commons.h"
#include "desk/ExpencesSubScreen.h"
#include "print/SlipPrintService.h"
#include "support/FeedbackRecorder.h"
#include "support/FormTyping.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedScreenTest.h"
#include "support/SyncWait.h"
#include "ui/sales/AddProductSale.h"
#include "ui/sales/ViewSalesByMonth.h"
#include "ui/widgets/MonthYearPicker.h"
#include "ui/widgets/RecordTable.h"

#include "../print/PdfProbe.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QListView>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QtTest>

using Reply = ScriptedHttpServer::Reply;
using Kind = FeedbackRecorder::Kind;

namespace {

// One inventory record, whose parameters take the selling price before the purchase price.
// `quantity` is the stock left, so item("2", "Shaker Bottle", "500", "300", "0") is out of stock.
QJsonObject item(const QString& id, const QString& name, const QString& selling, const QString& purchase,
                 const QString& quantity)
{
    return {{"id", id},
            {"name", name},
            {"purchase_price", purchase},
            {"selling_price", selling},
            {"added_date", "05 Mar, 2025"},
            {"quantity", quantity}};
}

// A sale from February 2025 by admin Sara. total_bill and profit are given and not derived, so a
// row can carry a bill that is not price times quantity, such as "12.5".
QJsonObject sale(const QString& id, const QString& name, const QString& price, const QString& quantity,
                 const QString& total, const QString& profit)
{
    return {{"id", id},
            {"subscriber_id", "7"},
            {"name", name},
            {"purchase_price", "100"},
            {"selling_price", price},
            {"profit", profit},
            {"quantity", quantity},
            {"total_bill", total},
            {"month", "February"},
            {"year", "2025"},
            {"date", "05 Feb, 2025"},
            {"admin_name", "Sara"}};
}

// Finds the visible top-level window named as the slip preview. It returns nullptr until that
// window appears, which makes it usable inside QTRY_VERIFY.
QPrintPreviewDialog* openPreview()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(SlipPrintService::dialogObjectName) && w->isVisible())
            return qobject_cast<QPrintPreviewDialog*>(w);
    return nullptr;
}

// Removing every space lets wrapped text be compared with the one-line name no matter where the
// lines broke.
QString squeezed(QString text)
{
    return text.remove(u' ');
}

} // namespace

class TestSalesScreens : public ScriptedScreenTest
{
    Q_OBJECT

    QJsonArray stock;
    // The body every addProductSale request gets back. Its saleId 41 shows up on the slip as
    // "Order ID 41".
    QJsonObject saleAnswer;
    // Counts inventory reads, so a test can tell that the form loaded or reloaded its stock.
    int stockReads = 0;

    void serve()
    {
        // The lambda captures `this`, so a change to `stock` or `saleAnswer` after serve(), such
        // as in the slip test, reaches the next read. Any other path gets a 500.
        server->setHandler([this](const ScriptedHttpServer::Request& r) {
            if (r.path() == "/Test/getInventory.php") {
                ++stockReads;
                return Reply::json(200, fetchedWithStatus(stock));
            }
            if (r.path() == "/Test/addProductSale.php")
                return Reply::json(200, saleAnswer);
            return Reply::json(500, {});
        });
    }

    // Returns a shown form once it has stopped loading and at least one new inventory read has
    // been answered, or nullptr after 10 s. The count check ties the load to this form and not to
    // an earlier read.
    AddProductSale* loadedForm()
    {
        const int before = stockReads;
        auto* form = new AddProductSale(window);
        form->resize(1100, 750);
        form->show();
        if (!QTest::qWaitFor([&] { return !form->isLoading() && stockReads > before; }, 10000))
            return nullptr;
        return form;
    }

    // Returns the first loaded item whose name matches exactly. With no match it returns a single
    // shared empty Inventory.
    const Inventory& itemNamed(AddProductSale* form, const QString& name)
    {
        for (const Inventory& i : form->allItems())
            if (i.name == name)
                return i;
        static const Inventory none;
        return none;
    }

    // Presses "Add Product Sale" and waits until the form has loaded again (or, when the checks
    // refused, returns at once).
    void pressAddSale(AddProductSale* form) { syncWait(form->addSale()); }

    QList<ScriptedHttpServer::Request> saleRequests() const
    {
        QList<ScriptedHttpServer::Request> list;
        for (const auto& r : server->requests())
            if (r.path() == "/Test/addProductSale.php")
                list << r;
        return list;
    }

    QString saleParam(const QString& name) const
    {
        const auto sales = saleRequests();
        if (sales.isEmpty())
            return "<none>";
        for (const auto& [key, value] : sales.last().queryItems())
            if (key == name)
                return value;
        return "<absent>";
    }

private slots:
    void initTestCase()
    {
        // Gym id 7 puts gymId=7 into every request target, and the gym name and admin Sara appear
        // on the slips and in the Admin field.
        Subscriber gym;
        gym.id = "7";
        gym.gym_name = "Iron Temple Gym";
        gym.owner_phone = "03001234567";
        Commons::setSubscriber(gym);
        Admin admin;
        admin.name = QString("Sara");
        Commons::setAdmin(admin);
    }
    void init()
    {
        startScreens(1280, 900);
        // The three items have stock 3 (Whey Protein), 0 (Shaker Bottle) and 7 (Creatine), which
        // the stock checks below rely on.
        stock = {item("1", "Whey Protein", "150", "100", "3"), item("2", "Shaker Bottle", "500", "300", "0"),
                 item("3", "Creatine", "4000", "3000", "7")};
        saleAnswer = {{"message", "Sale Successfully Added"}, {"saleId", 41}};
        // The read count and the handler are reset before every test, so counts and answers never
        // carry over from one test to the next.
        stockReads = 0;
        serve();
    }
    void cleanup() { stopScreens(); }

    void loadingFillsAdminDateMonthAndYear()
    {
        std::unique_ptr<AddProductSale> form(loadedForm());
        QVERIFY(form);
        QCOMPARE(form->allItems().size(), 3);
        QCOMPARE(formField(form.get(), "Admin")->text(), "Sara");
        QCOMPARE(form->controller().date.value(), Commons::getCurrentDate());
        // The sale month is today's month name in English.
        QCOMPARE(form->saleMonth(), QLocale(QLocale::English).monthName(QDate::currentDate().month()));
        QCOMPARE(form->saleYear(), QString::number(QDate::currentDate().year()));
        for (const QString& label : {"Product Name", "Puchase Price", "Admin", "Total Bill"})
            QVERIFY2(formField(form.get(), label)->isReadOnly(), qPrintable(label));
        for (const QString& label : {"Selling Price", "Quantity"})
            QVERIFY2(!formField(form.get(), label)->isReadOnly(), qPrintable(label));
    }

    void searchNarrowsByNameIgnoringCase()
    {
        std::unique_ptr<AddProductSale> form(loadedForm());
        QVERIFY(form);
        auto* search = form->findChild<QLineEdit*>("saleSearch");
        QCOMPARE(search->placeholderText(), "Search Item...");
        // "SHAK" matches "Shaker Bottle" regardless of case. The result's accessible text joins
        // the name, the price and the stock, with 0 showing as "Out of stock".
        QTest::keyClicks(search, "SHAK");
        QVERIFY(form->resultsShown());
        QCOMPARE(form->matchingItems().size(), 1);
        QCOMPARE(form->resultsView()->model()->index(0, 0).data(Qt::AccessibleTextRole).toString(),
                 "Shaker Bottle Rs 500 Out of stock");
        search->clear();
        // Clearing the search hides the results, yet matchingItems() goes back to all three items.
        QVERIFY(!form->resultsShown());
        QCOMPARE(form->matchingItems().size(), 3);
        // "e" occurs in all three names, so all three match, and Creatine comes third with "7
        // Left".
        QTest::keyClicks(search, "e");
        QCOMPARE(form->matchingItems().size(), 3);
        QCOMPARE(form->resultsView()->model()->index(2, 0).data(Qt::AccessibleTextRole).toString(),
                 "Creatine Rs 4000 7 Left");
    }

    void pickingFillsTheFormAndQuantityDrivesTheBill()
    {
        std::unique_ptr<AddProductSale> form(loadedForm());
        QVERIFY(form);
        auto* search = form->findChild<QLineEdit*>("saleSearch");
        QTest::keyClicks(search, "whey");
        // The keyboard picks too: Enter on the first result.
        form->resultsView()->setFocus();
        form->resultsView()->setCurrentIndex(form->resultsView()->model()->index(0, 0));
        QTest::keyClick(form->resultsView(), Qt::Key_Return);
        QCOMPARE(search->text(), "");
        QVERIFY(!form->resultsShown());
        QCOMPARE(form->pickedId(), "1");
        QCOMPARE(form->stock(), 3);
        QCOMPARE(formField(form.get(), "Product Name")->text(), "Whey Protein");
        QCOMPARE(formField(form.get(), "Puchase Price")->text(), "100");
        QCOMPARE(formField(form.get(), "Selling Price")->text(), "150");
        // Picking sets Quantity to 1. That gives a bill of 150 and a profit of 150−100 = 50, and
        // at Quantity 3 the bill is 450 and the profit 150.
        QCOMPARE(formField(form.get(), "Quantity")->text(), "1");
        QCOMPARE(formField(form.get(), "Total Bill")->text(), "150");
        QCOMPARE(form->controller().profit.value(), "50");
        typeInto(form.get(), "Quantity", "3");
        QCOMPARE(formField(form.get(), "Total Bill")->text(), "450");
        QCOMPARE(form->controller().profit.value(), "150");
        // Text a screen reader puts in (its editable-text and value calls) counts like typed text.
        QAccessibleInterface* quantity = QAccessible::queryAccessibleInterface(formField(form.get(), "Quantity"));
        QVERIFY(quantity && quantity->editableTextInterface() && quantity->textInterface());
        // Replacing the whole text through the accessibility interface gives a Quantity of 2, a
        // bill of 300 and a profit of (150−100)×2 = 100.
        quantity->editableTextInterface()->replaceText(0, quantity->textInterface()->characterCount(), "2");
        QCOMPARE(formField(form.get(), "Quantity")->text(), "2");
        QCOMPARE(formField(form.get(), "Total Bill")->text(), "300");
        QCOMPARE(form->controller().profit.value(), "100");
        quantity->setText(QAccessible::Value, "4");
        QCOMPARE(formField(form.get(), "Total Bill")->text(), "600");
        QCOMPARE(form->controller().profit.value(), "200");
        typeInto(form.get(), "Quantity", "3");
        QCOMPARE(formField(form.get(), "Total Bill")->text(), "450");

        // A selling price that is no whole number counts 0, and the sale is refused.
        typeInto(form.get(), "Selling Price", "12.5");
        // With the price counting 0 at quantity 3, the bill is 0 and the profit is 0−100×3 = −300.
        QCOMPARE(formField(form.get(), "Total Bill")->text(), "0");
        QCOMPARE(form->controller().profit.value(), "-300");
        pressAddSale(form.get());
        QCOMPARE(feedback->dialogs().value(0).title, "Selling price must be Number");
        QVERIFY(saleRequests().isEmpty());
    }

    // A sale by keyboard alone: the results follow the search field for Tab, a pick puts the
    // focus in Quantity, and Enter there adds the sale.
    void saleByKeyboardAlone()
    {
        std::unique_ptr<AddProductSale> form(loadedForm());
        QVERIFY(form);
        // The window must be active for focus changes and key presses to reach the focused widget.
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* search = form->findChild<QLineEdit*>("saleSearch");
        search->setFocus();
        QTest::keyClicks(search, "whey");
        QVERIFY(form->resultsShown());
        // Tab from the search field lands in the results, and Down then Return picks the only
        // match, Whey Protein.
        QTest::keyClick(search, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->resultsView());
        QTest::keyClick(form->resultsView(), Qt::Key_Down);
        QTest::keyClick(form->resultsView(), Qt::Key_Return);
        QCOMPARE(form->pickedId(), "1");
        QCOMPARE(QApplication::focusWidget(), formField(form.get(), "Quantity"));
        QTest::keyClicks(QApplication::focusWidget(), "2");
        QCOMPARE(formField(form.get(), "Total Bill")->text(), "300");
        // The read count is taken before Enter, so the later QTRY can see the reload that follows
        // the sale.
        const int reads = stockReads;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(saleRequests().size(), 1);
        QCOMPARE(saleParam("quantity"), "2");
        QTRY_VERIFY(stockReads > reads && !form->isLoading());

        // Down from the search field goes into the results too.
        std::unique_ptr<AddProductSale> again(loadedForm());
        QVERIFY(again);
        auto* field = again->findChild<QLineEdit*>("saleSearch");
        field->setFocus();
        QTest::keyClicks(field, "crea");
        // With "crea" typed, Down alone moves the focus into the results, and Return picks
        // Creatine (id 3).
        QTest::keyClick(field, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), again->resultsView());
        QTest::keyClick(again->resultsView(), Qt::Key_Return);
        QCOMPARE(again->pickedId(), "3");
    }

    void pickingAnItemWithNothingLeftLeavesTheForm()
    {
        std::unique_ptr<AddProductSale> form(loadedForm());
        QVERIFY(form);
        form->pickItem(itemNamed(form.get(), "Creatine"));
        // Shaker Bottle has stock 0, so picking it only shows the dialog, and the form stays on
        // Creatine at 1 × 4000 = 4000.
        form->pickItem(itemNamed(form.get(), "Shaker Bottle"));
        QCOMPARE(feedback->dialogs().size(), 1);
        QCOMPARE(feedback->dialogs()[0].title, "No Item Left");
        QCOMPARE(feedback->dialogs()[0].message, "There is no Shaker Bottle left to sale");
        QCOMPARE(formField(form.get(), "Product Name")->text(), "Creatine");
        QCOMPARE(formField(form.get(), "Total Bill")->text(), "4000");
        // The sale would still be of the item shown, under its own id and stock.
        QCOMPARE(form->pickedId(), "3");
        QCOMPARE(form->stock(), 7);
    }

    void stockIsTheLimit_data()
    {
        QTest::addColumn<QString>("quantity");
        // An empty refusal means the sale must be sent.
        QTest::addColumn<QString>("refusal"); // "" = sent
        QTest::newRow("all of it") << "3"
                                   << "";
        QTest::newRow("one more") << "4"
                                  << "Maximum Stock is 3";
        // Quantity 0 is not refused, and it is sent with a bill of 150×0 = 0.
        QTest::newRow("none (bill 0)") << "0"
                                       << "";
    }
    void stockIsTheLimit()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, refusal);
        std::unique_ptr<AddProductSale> form(loadedForm());
        QVERIFY(form);
        form->pickItem(itemNamed(form.get(), "Whey Protein"));
        typeInto(form.get(), "Quantity", quantity);
        const int readsBefore = stockReads;
        pressAddSale(form.get());
        if (refusal.isEmpty()) {
            QCOMPARE(saleRequests().size(), 1);
            QCOMPARE(saleParam("quantity"), quantity);
            // The bill sent is 150 times the quantity, for example 3 → "450".
            QCOMPARE(saleParam("total_bill"), QString::number(150 * quantity.toInt()));
            QCOMPARE(saleParam("inventoryId"), "1");
            // A sent sale reloads the stock exactly once, and a refused one reloads nothing.
            QCOMPARE(stockReads, readsBefore + 1);
        } else {
            QVERIFY(saleRequests().isEmpty());
            QCOMPARE(feedback->dialogs().value(0).title, refusal);
            QCOMPARE(stockReads, readsBefore);
        }
    }

    void everySaleAttemptReloadsTheStock_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // The three rows cover a success message, a 200 with any other message, and a 500.
        QTest::addColumn<bool>("kept"); // the form keeps its texts
        QTest::newRow("sold") << 200 << "Sale Successfully Added" << false;
        QTest::newRow("refused") << 200 << "Only 2 left in stock" << true;
        QTest::newRow("status but 200") << 500 << "boom" << true;
    }
    void everySaleAttemptReloadsTheStock()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(bool, kept);
        std::unique_ptr<AddProductSale> form(loadedForm());
        QVERIFY(form);
        form->pickItem(itemNamed(form.get(), "Whey Protein"));
        typeInto(form.get(), "Quantity", "2");
        // The stock served from now on has quantity 1, so the reloaded list can be told apart from
        // the first one.
        server->setHandler([&](const ScriptedHttpServer::Request& r) {
            if (r.path() == "/Test/getInventory.php") {
                ++stockReads;
                return Reply::json(200, fetchedWithStatus({item("1", "Whey Protein", "150", "100", "1")}));
            }
            return Reply::json(status, {{"message", message}, {"saleId", "41"}});
        });
        const int readsBefore = stockReads;
        pressAddSale(form.get());
        // Every outcome, success or not, reloads the stock once and ends the loading state.
        QCOMPARE(stockReads, readsBefore + 1);
        QVERIFY(!form->isLoading());
        QCOMPARE(form->allItems().value(0).quantity, "1");
        // Only the "Sale Successfully Added" answer clears the fields, and the other two rows keep
        // what was typed.
        QCOMPARE(formField(form.get(), "Product Name")->text(), kept ? "Whey Protein" : "");
        QCOMPARE(formField(form.get(), "Quantity")->text(), kept ? "2" : "");
        // The picked item and its remembered stock stay as they were.
        QCOMPARE(form->pickedId(), "1");
        // stock() still holds the 3 remembered at pick time, not the 1 just reloaded.
        QCOMPARE(form->stock(), 3);
        QVERIFY(!feedback->isProgressDialogOpen());
    }

    // Dates away from today's month and year, whenever the test runs: a month or year taken from
    // the clock instead of the picked date shows.
    void aPickedDateSendsItsMonthAndYear_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("shown");
        const QDate today = QDate::currentDate();
        // The date is seven years back, in February, or in March when today is in February, so the
        // month never equals the current month.
        const QDate yearsAgo(today.year() - 7, today.month() == 2 ? 3 : 2, 14);
        QTest::newRow("a month of years ago")
            << yearsAgo << QLocale::c().monthName(yearsAgo.month()) << QLocale::c().toString(yearsAgo, "dd MMM, yyyy");
        // The year rounds down to a multiple of 4, going a full 4 years back when this year is
        // itself a multiple: 2027 gives 2024 and 2028 gives 2024.
        const QDate leap(today.year() % 4 == 0 ? today.year() - 4 : today.year() - today.year() % 4, 2, 29);
        QTest::newRow("29 February") << leap << "February" << QLocale::c().toString(leap, "dd MMM, yyyy");
        // 31 December of last year differs from today in its year, whatever today is.
        const QDate lastYearEnd(today.year() - 1, 12, 31);
        QTest::newRow("last day of last year")
            << lastYearEnd << "December" << QLocale::c().toString(lastYearEnd, "dd MMM, yyyy");
    }
    void aPickedDateSendsItsMonthAndYear()
    {
        QFETCH(QDate, date);
        QFETCH(QString, month);
        QFETCH(QString, shown);
        std::unique_ptr<AddProductSale> form(loadedForm());
        QVERIFY(form);
        form->pickItem(itemNamed(form.get(), "Whey Protein"));
        form->setPickedDate(date);
        // The date button shows the picked date in "dd MMM, yyyy" form, and the same text is sent
        // as the date.
        QCOMPARE(form->findChild<QAbstractButton*>("saleDateBox")->text(), shown);
        pressAddSale(form.get());
        QCOMPARE(saleParam("month"), month);
        QCOMPARE(saleParam("year"), QString::number(date.year()));
        QCOMPARE(saleParam("date"), shown);
        // Loading again resets the date to today.
        QCOMPARE(form->controller().date.value(), Commons::getCurrentDate());
    }

    void slipFromTheSaleConfirmationCarriesTheSale()
    {
        const QString longName = "Whey Protein Isolate Double Rich Chocolate Flavour 2 kg tub with free shaker";
        stock = {item("1", longName, "150", "100", "5")};
        std::unique_ptr<AddProductSale> form(loadedForm());
        QVERIFY(form);
        form->pickItem(form->allItems().first());
        typeInto(form.get(), "Quantity", "3");
        // With the recorder set to press print, the sale confirmation leads on to the slip preview
        // checked below.
        feedback->setPressPrint(true);
        pressAddSale(form.get());
        QTRY_VERIFY(openPreview());
        QPrintPreviewDialog* preview = openPreview();
        // The preview carries the slip's PDF bytes in a property, and PdfProbe turns them into
        // text lines.
        const QStringList lines = PdfProbe::textLines(preview->property(SlipPrintService::pdfProperty).toByteArray());
        const QString all = lines.join('\n');
        // The order id comes from saleAnswer (41), and the total is 150×3 = 450.
        for (const QString& expected : {"Sales Slip", "Iron Temple Gym", "Order ID 41", "Product Price Rs. 150",
                                        "Quantity 3", "Admin Sara", "Total Rs. 450"})
            QVERIFY2(lines.contains(expected), qPrintable(expected + " in " + lines.join('|')));
        QVERIFY(all.contains("Date " + Commons::getCurrentDate()));
        // The long name wraps over several lines and keeps every word, in order.
        const qsizetype from = all.indexOf("Product Name");
        const qsizetype to = all.indexOf("Product Price");
        QVERIFY(from >= 0 && to > from);
        // 12 is the length of "Product Name", so the slice starts just after that label and ends
        // at "Product Price".
        const QString nameText = all.mid(from + 12, to - from - 12);
        // At least two line breaks show that the name spans three or more lines.
        QVERIFY2(nameText.count('\n') >= 2, qPrintable(nameText));
        QCOMPARE(squeezed(nameText.simplified()), squeezed(longName));
        preview->reject();
    }

    void monthSalesNeedMonthAndYear()
    {
        ViewSalesByMonth view(window);
        // The picker starts with the text "Month". Setting only the month leaves the year
        // unpicked, so the view refuses and reads nothing.
        QCOMPARE(view.picker()->month(), "Month");
        view.picker()->setMonth("March");
        syncWait(view.showSales());
        QCOMPARE(feedback->dialogs().value(0).title, "Select month and year");
        QCOMPARE(feedback->dialogs().value(0).message, "Please select month and year");
        QVERIFY(server->requests().isEmpty());
        QCOMPARE(view.totalSalesText(), ""); // nothing until "Show"
    }

    void monthSalesTotalsAndDelete()
    {
        QJsonArray sales{sale("8", "Whey Protein", "150", "3", "450", "150"),
                         sale("9", "Creatine", "200", "1", "200", "50")};
        // The lambda captures `deleted` by reference, so this flag records whether the delete
        // request arrived.
        bool deleted = false;
        server->setHandler([&](const ScriptedHttpServer::Request& r) {
            if (r.path() == "/Test/getSalesByMonth.php")
                return Reply::json(200, fetchedWithStatus(sales));
            if (r.path() == "/Test/deleteSale.php") {
                deleted = true;
                return Reply::json(200, {{"message", "SALE DELETED SUCCESSFULLY"}});
            }
            return Reply::json(500, {});
        });
        ViewSalesByMonth view(window);
        view.resize(1100, 700);
        view.show();
        view.picker()->setMonth("Febuary");
        view.picker()->setYear("2025");
        syncWait(view.showSales());
        // The picker's "Febuary" goes out as month=February.
        QCOMPARE(server->lastRequest().target,
                 QByteArray("/Test/getSalesByMonth.php?month=February&year=2025&gymId=7"));
        QCOMPARE(view.table()->shownPage(), "rows");
        const RecordTableModel* model = view.table()->model();
        // Rows are numbered from "1" in the first cell. The bill column uses "Rs." while the other
        // amounts use "Rs".
        QCOMPARE(model->rows()[0].cells.mid(0, 7),
                 QStringList({"1", "Whey Protein", "Rs 150", "Rs. 450", "Rs 150", "3", "05 Feb, 2025"}));
        QCOMPARE(model->cell(1, 3), "Rs. 200");
        // The sales line adds what the customers paid (the bills), not the one-piece prices.
        QCOMPARE(view.totalSalesText(), "Total Sales : Rs 650");
        QCOMPARE(view.totalProfitText(), "Total Profit : Rs 200");

        // The single queued confirm answer is "yes", so the delete goes ahead.
        feedback->queueConfirmAnswers({true});
        const int requestsBefore = int(server->requests().size());
        syncWait(view.showDeleteDialog("8"));
        QCOMPARE(feedback->calls(Kind::Confirm).value(0).title, "Delete Sale Record?");
        QCOMPARE(feedback->calls(Kind::Confirm).value(0).message,
                 "Are you sure you want to delete this Record of Sale Whey Protein?");
        QVERIFY(deleted);
        QCOMPARE(server->lastRequest().target, QByteArray("/Test/deleteSale.php?id=8&gymId=7"));
        // After the delete, the row is removed and the totals are recomputed locally: 650−450 =
        // 200 and 200−150 = 50. The remaining row is numbered "1" again.
        QCOMPARE(server->requests().size(), requestsBefore + 1); // no new fetch
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->cell(0, 0), "1");
        QCOMPARE(model->cell(0, 1), "Creatine");
        QCOMPARE(view.totalSalesText(), "Total Sales : Rs 200");
        QCOMPARE(view.totalProfitText(), "Total Profit : Rs 50");
        QVERIFY(!feedback->isProgressDialogOpen());
    }

    void monthTotals_data()
    {
        // Any month with no sales is answered with a 404 "No records" (see the handler below).
        QTest::addColumn<QJsonArray>("sales");
        QTest::addColumn<QString>("salesLine");
        QTest::addColumn<QString>("profitLine");
        QTest::newRow("no sales") << QJsonArray{} << "Total Sales : Rs 0"
                                  << "Total Profit : Rs 0";
        // Sales of 1200+1234567 = 1,235,767 and profit of 200+1000 = 1,200, both grouped by
        // thousands.
        QTest::newRow("grouped by thousands")
            << QJsonArray{sale("1", "A", "1200", "1", "1200", "200"), sale("2", "B", "1234567", "1", "1234567", "1000")}
            << "Total Sales : Rs 1,235,767"
            << "Total Profit : Rs 1,200";
        // A bill of "12.5" is not a whole number, so both total lines stay empty.
        QTest::newRow("a bill that is no whole number keeps the lines")
            << QJsonArray{sale("1", "A", "12", "1", "12.5", "2")} << ""
            << "";
        QTest::newRow("three pieces count three times")
            << QJsonArray{sale("1", "A", "150", "3", "450", "150")} << "Total Sales : Rs 450"
            << "Total Profit : Rs 150";
    }
    void monthTotals()
    {
        QFETCH(QJsonArray, sales);
        server->setHandler([sales](const ScriptedHttpServer::Request&) {
            return sales.isEmpty() ? Reply::json(404, {{"message", "No records"}})
                                   : Reply::json(200, fetchedWithStatus(sales));
        });
        ViewSalesByMonth view(window);
        view.picker()->setMonth("March");
        view.picker()->setYear("2025");
        syncWait(view.showSales());
        QTEST(view.totalSalesText(), "salesLine");
        QTEST(view.totalProfitText(), "profitLine");
        QCOMPARE(view.table()->shownPage(), sales.isEmpty() ? "empty" : "rows");
        // Even the 404 for an empty month raises no message.
        QVERIFY(feedback->messages().isEmpty());
    }

    // A month that could not be read shows no rows and no totals, not the last month's under it.
    void aFailedReadShowsNoTotals()
    {
        // Only March is answered, so the April read fails with a 500.
        server->setHandler([](const ScriptedHttpServer::Request& r) {
            if (r.queryValue("month") == "March")
                return Reply::json(200, fetchedWithStatus({sale("1", "A", "150", "3", "450", "150")}));
            return Reply::json(500, {{"message", "Internal error"}});
        });
        ViewSalesByMonth view(window);
        view.picker()->setMonth("March");
        view.picker()->setYear("2025");
        syncWait(view.showSales());
        QCOMPARE(view.totalSalesText(), "Total Sales : Rs 450");
        view.picker()->setMonth("April");
        syncWait(view.showSales());
        QCOMPARE(view.totalSalesText(), "");
        QCOMPARE(view.totalProfitText(), "");
        QCOMPARE(view.table()->shownPage(), "empty");
        QCOMPARE(feedback->dialogs().value(0).title, "Error");
    }

    void viewSlipShowsTheSaleAndPrintsItAgain()
    {
        server->setHandler([](const ScriptedHttpServer::Request&) {
            return Reply::json(200, fetchedWithStatus({sale("78", "Creatine", "4000", "1", "4000", "1000")}));
        });
        ViewSalesByMonth view(window);
        view.picker()->setMonth("March");
        view.picker()->setYear("2025");
        syncWait(view.showSales());
        feedback->setPressPrint(true);
        // The slip dialog lists the sale as "key=value" rows. With print pressed, it reopens the
        // preview, which carries the same order id and total.
        view.showSlipDialog("78");
        const auto dialogs = feedback->calls(Kind::RecordDialog);
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs[0].title, "Product Sale Added");
        QCOMPARE(dialogs[0].rowTexts(),
                 QStringList({"Order Id=78", "Product Name=Creatine", "Item Price=Rs 4000", "Quantity=1",
                              "Date=05 Feb, 2025", "Admin=Sara", "Total Price=Rs 4000"}));
        QTRY_VERIFY(openPreview());
        const QStringList lines
            = PdfProbe::textLines(openPreview()->property(SlipPrintService::pdfProperty).toByteArray());
        QVERIFY2(lines.contains("Order ID 78") && lines.contains("Total Rs. 4000"), qPrintable(lines.join('|')));
        openPreview()->reject();
    }

    void salesMenuTilesOpenTheSaleScreens()
    {
        // The admin type is set to "1" before the menu is built.
        Admin admin = Commons::admin();
        admin.type = QString("1");
        Commons::setAdmin(admin);
        QList<QWidget*> shown;
        // The menu hands each view it opens to this callback, which keeps them in `shown` in click
        // order.
        ExpencesSubScreen menu([&shown](QWidget* view) { shown.append(view); });
        menu.resize(900, 700);
        menu.show();
        QTest::mouseClick(menu.tile("1"), Qt::LeftButton);
        QCOMPARE(Commons::headingText().value(), "Add Product Sale");
        QTest::mouseClick(menu.tile("2"), Qt::LeftButton);
        QCOMPARE(Commons::headingText().value(), "View Sales");
        QCOMPARE(shown.size(), 2);
        QVERIFY(qobject_cast<AddProductSale*>(shown[0]));
        QVERIFY(qobject_cast<ViewSalesByMonth*>(shown[1]));
        // The sale form's stock load is allowed to finish before both views are deleted.
        QTRY_VERIFY(!static_cast<AddProductSale*>(shown[0])->isLoading());
        qDeleteAll(shown);
    }
};

QTEST_MAIN(TestSalesScreens)
#include "tst_sales_screens.moc"
