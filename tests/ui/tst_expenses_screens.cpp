// The expense screens offscreen against a scripted service: the entry form's checks in order and
// what stays after an add, the month list with its total, the row menu's delete, a delete whose
// answer arrives after another month was shown, and the menu tiles that open them.
#include "controllers/ExpensesController.h"
#include "core/Commons.h"
#include "desk/ExpencesSubScreen.h"
#include "service/ServiceClient.h"
#include "support/FeedbackRecorder.h"
#include "support/FormTyping.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedScreenTest.h"
#include "support/SyncWait.h"
#include "ui/expenses/AddExpenceScreen.h"
#include "ui/expenses/ExpenceTableModel.h"
#include "ui/expenses/ViewExpences.h"
#include "ui/widgets/MonthYearPicker.h"
#include "ui/widgets/SelectBox.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QtTest>

using Reply = ScriptedHttpServer::Reply;
using Kind = FeedbackRecorder::Kind;

namespace {

// Builds one record in the shape the list service returns. Date and year are fixed, so records
// differ only by id, name, amount and month, e.g. expence("7", "Cleaning", "800", "April").
QJsonObject expence(const QString& id, const QString& name, const QString& amount, const QString& month = "March")
{
    return {{"id", id},       {"name", name},  {"amount", amount}, {"date", "03 Mar, 2026"},
            {"month", month}, {"year", "2026"}};
}

// What the table body shows: the empty text, the spinner or the rows.
QString bodyState(ViewExpences* view)
{
    // The placeholder stack covers the table while there are no rows to show or while a read is
    // running. When it is hidden, the rows are on screen.
    auto* placeholder = view->findChild<QStackedWidget*>("expencePlaceholder");
    if (!placeholder->isVisible())
        return "rows";
    // Page 0 of the placeholder is taken as the spinner. Any other page is read through the
    // "noRecordsFound" label, so the result is that label's text, such as "No Records Found!".
    return placeholder->currentIndex() == 0 ? "loading" : view->findChild<QLabel*>("noRecordsFound")->text();
}

// Reads every column of row r through the view's model as display strings, up to and including the
// last column, where the tests expect the menu dots.
QStringList row(ViewExpences* view, int r)
{
    QStringList cells;
    // ColumnCount bounds the loop, so adding a column to the model changes every expected row list
    // in these tests.
    for (int c = 0; c < ExpenceTableModel::ColumnCount; ++c)
        cells << view->model()->index(r, c).data().toString();
    return cells;
}

} // namespace

// Each case gets its window, scripted server and feedback from startScreens. A reply is queued
// before the action that sends its request, and feedback is read back afterwards to see which
// dialogs, snackbars and confirms the screens raised.
class TestExpensesScreens : public ScriptedScreenTest
{
    Q_OBJECT

    ViewExpences* shownMonth(const QJsonArray& records, const QString& month = "March")
    {
        // The list reply is queued before the click so the view's read finds it. The view is
        // parented to window rather than owned by the caller.
        server->enqueue(Reply::json(200, fetched(records)));
        auto* view = new ViewExpences(window);
        view->resize(1100, 700);
        view->show();
        // Month and year are chosen through the picker, and Show is clicked rather than calling
        // getRecords, so the button's own checks run on the way.
        view->picker()->setMonth(month);
        view->picker()->setYear("2026");
        QSignalSpy loaded(view, &ViewExpences::recordsLoaded);
        QTest::mouseClick(view->findChild<QPushButton*>("showButton"), Qt::LeftButton);
        // Returns null on timeout so each caller's QVERIFY(view) fails at its own line. QVERIFY
        // cannot be used here because it expands to a bare return, which a function returning a
        // pointer does not accept.
        if (!loaded.wait(10000))
            return nullptr;
        return view;
    }

private slots:
    // Runs once before all cases. Gym "7" appears in every request target checked below as
    // gymId=7, and the type "1" admin makes the menu tiles available for menuTiles.
    void initTestCase()
    {
        useGym("7");
        Admin admin;
        admin.name = QString("Sara");
        admin.type = QString("1");
        Commons::setAdmin(admin);
    }
    // init and cleanup bracket every case with startScreens and stopScreens at 1280 by 800.
    void init() { startScreens(1280, 800); }
    void cleanup() { stopScreens(); }

    // The checks run in order: month and year first, then the two fields; only emptiness counts.
    void addChecks_data()
    {
        // The columns are the picker's month and year, the two typed fields, and the expected
        // dialog title. An empty title means the add should go through.
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("title");
        const QString choose = "Select Month and Year";
        const QString fill = "Fill all fields";
        // With nothing set, the month-and-year check wins even though both fields are also empty,
        // which is how the order of the checks is shown.
        QTest::newRow("nothing chosen, nothing typed") << ""
                                                       << ""
                                                       << ""
                                                       << "" << choose;
        QTest::newRow("no year") << "March"
                                 << ""
                                 << "Rent"
                                 << "100" << choose;
        QTest::newRow("no month") << ""
                                  << "2026"
                                  << "Rent"
                                  << "100" << choose;
        // With month and year both set, the empty-field check is the next to run.
        QTest::newRow("no name") << "March"
                                 << "2026"
                                 << ""
                                 << "100" << fill;
        QTest::newRow("no amount") << "March"
                                   << "2026"
                                   << "Rent"
                                   << "" << fill;
        // Amounts that are present but not a plain non-negative whole number get their own title;
        // a point, a sign, words or a trailing blank are each refused.
        const QString invalid = "Invalid Amount";
        QTest::newRow("amount in words") << "March"
                                         << "2026"
                                         << "Rent"
                                         << "twelve" << invalid;
        QTest::newRow("amount with a point") << "March"
                                             << "2026"
                                             << "Rent"
                                             << "12.5" << invalid;
        QTest::newRow("negative amount") << "March"
                                         << "2026"
                                         << "Rent"
                                         << "-5" << invalid;
        QTest::newRow("amount with a blank") << "March"
                                             << "2026"
                                             << "Rent"
                                             << "15 " << invalid;
        // A lone blank passes the name check because only emptiness counts. This is the one row
        // expecting a request.
        QTest::newRow("a blank is a name") << "March"
                                           << "2026"
                                           << " "
                                           << "1500"
                                           << "";
    }
    void addChecks()
    {
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(QString, name);
        QFETCH(QString, amount);
        QFETCH(QString, title);
        // A success reply is queued in every row. Rows that should be refused then show the reply
        // was never asked for, because no request arrives.
        server->enqueue(Reply::json(200, {{"message", "Expence Successfully added"}}));
        AddExpenceScreen form(window);
        // An empty month or year is left unset rather than set to "", so the picker keeps its own
        // unset state.
        if (!month.isEmpty())
            form.picker()->setMonth(month);
        if (!year.isEmpty())
            form.picker()->setYear(year);
        typeInto(&form, "Expence Name", name);
        typeInto(&form, "Expence Amount", amount);
        QSignalSpy finished(&form, &AddExpenceScreen::requestFinished);
        QTest::mouseClick(form.findChild<QPushButton*>("addExpenceButton"), Qt::LeftButton);
        // For the only row without a title, exactly one request goes out and the name is sent
        // untrimmed as " ".
        if (title.isEmpty()) {
            QVERIFY(finished.wait(10000));
            QCOMPARE(server->requests().size(), 1);
            QCOMPARE(server->lastRequest().queryValue("name"), " ");
            QCOMPARE(server->lastRequest().queryValue("amount"), "1500");
            return;
        }
        QCOMPARE(feedback->dialogs().size(), 1);
        QCOMPARE(feedback->dialogs()[0].title, title);
        // Each title has its own expected message. The two special titles are matched and
        // everything else falls to the empty-field text.
        const QString message = title == "Select Month and Year" ? "Please select month and year."
            : title == "Invalid Amount" ? "Expence Amount must be a whole number of rupees, such as 1500."
                                        : "Field cannot be empty, please fill all fields";
        QCOMPARE(feedback->dialogs()[0].message, message);
        // A refused add never reaches the progress dialog.
        QVERIFY(feedback->calls(Kind::ProgressShown).isEmpty());
        // Waits 50 ms so a request sent a little late would still be counted before checking that
        // none arrived.
        QTest::qWait(50);
        QVERIFY(server->requests().isEmpty());
    }

    // After an add the fields are empty and the month and year stay for the next expense of the
    // month; February is sent as the month list writes it.
    void addKeepsMonthAndYear()
    {
        // A single success reply serves the one add below.
        server->enqueue(Reply::json(200, {{"message", "Expence Successfully added"}}));
        AddExpenceScreen form(window);
        form.show();
        form.picker()->setMonth("Febuary");
        form.picker()->setYear("2027");
        typeInto(&form, "Expence Name", "Electricity & gas #3");
        typeInto(&form, "Expence Amount", "4500");
        QSignalSpy finished(&form, &AddExpenceScreen::requestFinished);
        // Return in the amount field submits the form the same way the button does.
        QTest::keyClick(form.findChild<QLineEdit*>("field_Expence Amount"), Qt::Key_Return);
        QVERIFY(finished.wait(10000));
        // The first argument of requestFinished is true on success. In typedTextSurvivesTheForm, a
        // 500 answer gives false.
        QCOMPARE(finished.first().first().toBool(), true);
        // The name holds & and #, which would split or cut a query string if sent raw, so reading
        // it back whole through queryValue shows it was encoded.
        QCOMPARE(server->lastRequest().queryValue("name"), "Electricity & gas #3");
        QCOMPARE(server->lastRequest().queryValue("month"), "Febuary");
        QCOMPARE(server->lastRequest().queryValue("year"), "2027");
        // One record dialog follows the success, and the progress dialog is already closed when
        // the signal is seen.
        QCOMPARE(feedback->calls(Kind::RecordDialog).size(), 1);
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(formField(&form, "Expence Name")->text(), "");
        QCOMPARE(formField(&form, "Expence Amount")->text(), "");
        // Both the picker's value and the text on its month box keep the chosen month after the
        // fields are cleared.
        QCOMPARE(form.picker()->month(), "Febuary");
        QCOMPARE(form.picker()->year(), "2027");
        QCOMPARE(form.picker()->monthBox()->text(), "Febuary");
    }

    // A refused add keeps what was typed; text typed and not added is there when the form opens again.
    void typedTextSurvivesTheForm()
    {
        // A 500 answer stands for a refused add.
        server->enqueue(Reply::json(500, {{"message", "oops"}}));
        {
            // The form lives only in this inner block, so it is destroyed before the second form
            // is built.
            AddExpenceScreen form(window);
            form.picker()->setMonth("March");
            form.picker()->setYear("2026");
            typeInto(&form, "Expence Name", "Rent");
            typeInto(&form, "Expence Amount", "900");
            QSignalSpy finished(&form, &AddExpenceScreen::requestFinished);
            QTest::mouseClick(form.findChild<QPushButton*>("addExpenceButton"), Qt::LeftButton);
            QVERIFY(finished.wait(10000));
            QCOMPARE(finished.first().first().toBool(), false);
            QCOMPARE(feedback->snackbars().value(0).title, "Failed");
            QCOMPARE(formField(&form, "Expence Name")->text(), "Rent");
        }
        // A new form built after the first was destroyed still shows the typed name and amount, so
        // that text is kept beyond a single form. The month choice, by contrast, returns to the
        // "Month" placeholder.
        AddExpenceScreen again(window);
        QCOMPARE(formField(&again, "Expence Name")->text(), "Rent");
        QCOMPARE(formField(&again, "Expence Amount")->text(), "900");
        QCOMPARE(again.picker()->month(), "Month"); // the choice belongs to the screen
    }

    void showNeedsMonthAndYear_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::newRow("month only") << "March"
                                    << "";
        QTest::newRow("year only") << ""
                                   << "2026";
        QTest::newRow("neither") << ""
                                 << "";
    }
    void showNeedsMonthAndYear()
    {
        QFETCH(QString, month);
        QFETCH(QString, year);
        // The view is on the stack and never shown; clicking Show still runs its month-and-year
        // check.
        ViewExpences view(window);
        if (!month.isEmpty())
            view.picker()->setMonth(month);
        if (!year.isEmpty())
            view.picker()->setYear(year);
        QTest::mouseClick(view.findChild<QPushButton*>("showButton"), Qt::LeftButton);
        // Exactly one error snackbar with an empty message is raised, and the view never enters
        // the loading state.
        QCOMPARE(feedback->snackbars().size(), 1);
        QCOMPARE(feedback->snackbars()[0].title, "Please select month and year");
        QCOMPARE(feedback->snackbars()[0].message, "");
        QCOMPARE(feedback->snackbars()[0].style, Feedback::SnackbarStyle::Error);
        QVERIFY(!view.isLoading());
        // The 50 ms wait gives a stray request time to arrive before checking that none was sent.
        QTest::qWait(50);
        QVERIFY(server->requests().isEmpty());
    }

    void startsEmpty()
    {
        ViewExpences view(window);
        view.show();
        // Before any Show, the body reads the empty text and the total label is blank, not "Rs 0".
        QCOMPARE(bodyState(&view), "No Records Found!");
        QCOMPARE(view.findChild<QLabel*>("totalExpence")->text(), "");
        QTest::qWait(50);
        QVERIFY(server->requests().isEmpty()); // nothing is fetched on opening
    }

    void rowsAndTotal()
    {
        // Two records: 1200 + 350 = 1550, which the total shows as "Rs 1,550" with a thousands
        // separator.
        ViewExpences* view = shownMonth({expence("4", "Rent", "1200"), expence("9", "Water & gas", "350")});
        QVERIFY(view);
        // The request carries the picker's month and year and the gym id set in initTestCase.
        QCOMPARE(server->lastRequest().target, QByteArray("/Test/getExpences.php?month=March&year=2026&gymId=7"));
        QCOMPARE(bodyState(view), "rows");
        // The first column is the row's position from 1, not the record id "4". Month and year are
        // joined as "March 2026", and the last column holds the vertical ellipsis that opens the
        // row menu.
        QCOMPARE(row(view, 0), QStringList({"1", "Rent", "1200", "March 2026", "03 Mar, 2026", "\u22EE"}));
        QCOMPARE(row(view, 1), QStringList({"2", "Water & gas", "350", "March 2026", "03 Mar, 2026", "\u22EE"}));
        // Reads the background of the name column. The first row is tinted with a colour other
        // than white and the second row is white.
        const auto background
            = [view](int r) { return view->model()->index(r, 1).data(Qt::BackgroundRole).value<QBrush>().color(); };
        QVERIFY(background(0) != QColor(Qt::white));
        QCOMPARE(background(1), QColor(Qt::white));
        QCOMPARE(view->findChild<QLabel*>("totalExpence")->text(), "Total Expence : Rs 1,550");
        // The header for column 1 is read through the table's own model, which the table is set up
        // with.
        QCOMPARE(view->table()->model()->headerData(1, Qt::Horizontal).toString(), "Expence");
    }

    void emptyMonthAndFailedRead()
    {
        // An empty array gives zero rows, the empty text and a total of "Rs 0". This differs from
        // startsEmpty, where the total stays blank.
        ViewExpences* view = shownMonth({});
        QVERIFY(view);
        QCOMPARE(bodyState(view), "No Records Found!");
        QCOMPARE(view->findChild<QLabel*>("totalExpence")->text(), "Total Expence : Rs 0");

        // A read that gets no answer ends the loading state and claims no total.
        ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
        // recordsLoaded is emitted after a failed read too, so this wait ends instead of timing
        // out.
        QSignalSpy loaded(view, &ViewExpences::recordsLoaded);
        view->getRecords();
        QVERIFY(loaded.wait(10000));
        QVERIFY(!view->isLoading());
        QCOMPARE(bodyState(view), "No Records Found!");
        // After the failure the total goes back to blank rather than keeping the "Rs 0" of the
        // earlier read.
        QCOMPARE(view->findChild<QLabel*>("totalExpence")->text(), "");
        // value(0) yields an empty entry instead of failing if no dialog was raised, so the title
        // comparison reports the difference.
        QCOMPARE(feedback->dialogs().value(0).title, "Error");
    }

    // The row's dots open the menu; "Delete" asks first and removes the only row once deleted.
    void deleteTheOnlyRecordThroughTheMenu()
    {
        ViewExpences* view = shownMonth({expence("4", "Rent", "1200")});
        QVERIFY(view);
        // The delete reply is queued before the menu is used. No confirm answer is set here, and
        // the test expects the delete to go ahead.
        server->enqueue(Reply::json(200, {{"message", "DATA DELTED SUCCESSFULLY"}}));
        const QModelIndex dots = view->model()->index(0, ExpenceTableModel::MenuColumn);
        // Mouse events for cells go to the table's viewport, so the click lands at the centre of
        // the dots cell's visual rectangle.
        QTest::mouseClick(view->table()->viewport(), Qt::LeftButton, {}, view->table()->visualRect(dots).center());
        auto* menu = view->findChild<QMenu*>("expenceRowMenu");
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions()[0]->text(), "Delete");
        // trigger runs the Delete action without the menu having to be shown.
        menu->actions()[0]->trigger();
        // The row leaves only after the service answers, so the test polls for up to 10 s.
        QVERIFY(QTest::qWaitFor([view] { return view->model()->rowCount() == 0; }, 10000));

        const auto confirms = feedback->calls(Kind::Confirm);
        QCOMPARE(confirms.size(), 1);
        QCOMPARE(confirms[0].title, "Delete Expence Record?");
        // The question quotes the raw amount "1200", without the separator the total uses.
        QCOMPARE(confirms[0].message, "Are you sure you want to delete this Record of Expence Rs 1200?");
        // The delete is sent by the record id 4, not by the row's position.
        QCOMPARE(server->lastRequest().target, QByteArray("/Test/deleteExpence.php?id=4&gymId=7"));
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(bodyState(view), "No Records Found!");
        QCOMPARE(view->findChild<QLabel*>("totalExpence")->text(), "Total Expence : Rs 0");
    }

    void deleteCancelledOrRefused_data()
    {
        // confirm false is a user saying no. With confirm true, status 404 is the service
        // refusing.
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("status");
        QTest::newRow("cancelled") << false << 200;
        QTest::newRow("refused") << true << 404;
    }
    void deleteCancelledOrRefused()
    {
        QFETCH(bool, confirm);
        QFETCH(int, status);
        ViewExpences* view = shownMonth({expence("4", "Rent", "1200"), expence("5", "Water", "350")});
        QVERIFY(view);
        // The reply is queued in both rows; in the cancelled row it is never asked for.
        server->enqueue(Reply::json(status, {{"message", "Expence not found"}}));
        feedback->setDefaultConfirmAnswer(confirm);
        const int requests = server->requests().size();
        // syncWait waits on what showDeleteDialog returns, so the checks below run after the whole
        // delete attempt is over.
        syncWait(view->showDeleteDialog(view->model()->expences().at(1)));
        // A request is counted only when the user confirmed.
        QCOMPARE(server->requests().size(), requests + (confirm ? 1 : 0));
        QCOMPARE(view->model()->rowCount(), 2);
        // In both rows the model still has both records, so the total stays 1200 + 350 = "Rs
        // 1,550".
        QCOMPARE(view->findChild<QLabel*>("totalExpence")->text(), "Total Expence : Rs 1,550");
        QVERIFY(feedback->messages().isEmpty());
        QVERIFY(!feedback->isProgressDialogOpen());
    }

    // The deleted record is found by its id when the answer arrives: had another month been shown
    // meanwhile, removing by the old position would take away a record that was never deleted.
    void deleteAnsweredAfterAnotherMonthWasShown()
    {
        ViewExpences* view = shownMonth({expence("4", "Rent", "1200"), expence("5", "Water", "350")});
        QVERIFY(view);
        // The held reply keeps the delete request unanswered until releaseHeld is called.
        server->enqueue(Reply::held());
        QSignalSpy received(server, &ScriptedHttpServer::requestReceived);
        view->showDeleteDialog(view->model()->expences().at(0));
        // Waits until the server has the delete request, so it is in flight before the month
        // changes.
        QVERIFY(received.wait(10000));

        // April's list is queued after the held reply and answers the read below while the delete
        // is still open.
        server->enqueue(Reply::json(
            200, fetched({expence("7", "Cleaning", "800", "April"), expence("8", "Repairs", "200", "April")})));
        // Only the month changes; the year stays 2026 from shownMonth.
        view->picker()->setMonth("April");
        QSignalSpy loaded(view, &ViewExpences::recordsLoaded);
        view->getRecords();
        QVERIFY(loaded.wait(10000));

        // The held delete now succeeds for record 4, which is no longer among the model's rows.
        server->releaseHeld(Reply::json(200, {{"message", "DATA DELTED SUCCESSFULLY"}}));
        // The progress dialog closing is taken as the sign that the delete's answer was handled.
        QVERIFY(QTest::qWaitFor([this] { return !feedback->isProgressDialogOpen(); }, 10000));
        // A further 50 ms lets any late row removal happen before the rows are counted.
        QTest::qWait(50);
        QCOMPARE(view->model()->rowCount(), 2);
        QCOMPARE(row(view, 0).value(1), "Cleaning");
        // Both April rows remain, so the total is 800 + 200 = "Rs 1,000".
        QCOMPARE(view->findChild<QLabel*>("totalExpence")->text(), "Total Expence : Rs 1,000");
    }

    // The menu's expense and statistics tiles open their screens under their headings; a plain
    // admin sees none of them.
    void menuTiles_data()
    {
        // key names the tile on the menu, heading is the text expected in Commons' heading, and
        // screen is the objectName of the widget that opens.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("screen");
        QTest::newRow("Add Expence") << "3"
                                     << "Add Expence"
                                     << "AddExpenceScreen";
        QTest::newRow("View Expences") << "4"
                                       << "View Expences"
                                       << "ViewExpences";
        QTest::newRow("Monthly Statistics") << "5"
                                            << "Monthly Statistics"
                                            << "ProfitLossScreen";
    }
    void menuTiles()
    {
        QFETCH(QString, key);
        QFETCH(QString, heading);
        QFETCH(QString, screen);
        QWidget* shown = nullptr;
        // The menu hands the screen it creates to this callback. shown captures it so the test can
        // check it and then delete it.
        ExpencesSubScreen menu([&shown](QWidget* view) { shown = view; });
        QVERIFY(menu.tile(key));
        QTest::mouseClick(menu.tile(key), Qt::LeftButton);
        QVERIFY(shown);
        QCOMPARE(shown->objectName(), screen);
        QCOMPARE(Commons::headingText().value(), heading);
        // The test owns the screen the callback received, so it deletes it here.
        delete shown;

        // An admin of type "0" should see none of the three tiles.
        Admin plain;
        plain.name = QString("Ali");
        plain.type = QString("0");
        Commons::setAdmin(plain);
        // This callback deletes whatever it is given, since no tile is clicked on this menu.
        ExpencesSubScreen limited([](QWidget* view) { delete view; });
        QVERIFY(!limited.tile(key));
        // The type "1" admin is set again so the next data row starts with its tiles available.
        Admin super;
        super.name = QString("Sara");
        super.type = QString("1");
        Commons::setAdmin(super);
    }
};

// QTEST_MAIN builds the application object and runs every private slot as a test.
QTEST_MAIN(TestExpensesScreens)
#include "tst_expenses_screens.moc"
