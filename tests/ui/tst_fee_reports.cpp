// The fee section's report screens offscreen: the monthly paid/pending screen (choice checks,
// counts, filter, red due dates), the open and received dues (menus, confirmations, reloads,
// "Clear All"), the daily and monthly collections (admin filter, totals), today's payers, the
// overdue months (late months, deletion) and the fee menu's tiles.
#include "core/Commons.h"
#include "desk/FeeSubScreen.h"
#include "support/FeedbackRecorder.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedScreenTest.h"
#include "ui/fees/ClearPendingDueFeeRecords.h"
#include "ui/fees/CollectedFeeModel.h"
#include "ui/fees/DailyCollectedFeeRecord.h"
#include "ui/fees/DueMembersModel.h"
#include "ui/fees/FeeListPanel.h"
#include "ui/fees/FeeRowDelegate.h"
#include "ui/fees/MonthlyCollectedFeeRecords.h"
#include "ui/fees/OverdueMonthsScreen.h"
#include "ui/fees/PaidPendingModel.h"
#include "ui/fees/PendingDueFeeRecords.h"
#include "ui/fees/PendingDuesModel.h"
#include "ui/fees/Showpendingfee.h"
#include "ui/fees/TodayFeePayingStudents.h"
#include "ui/widgets/MonthYearPicker.h"
#include "ui/widgets/SelectBox.h"

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using Reply = ScriptedHttpServer::Reply;
using Request = ScriptedHttpServer::Request;
using Kind = FeedbackRecorder::Kind;

namespace {

// Builds one member whose "id" is the local id with "9" in front, so a test can see which of the
// two a screen uses. For example, member("5") has id "95" and local_id "5". The due date defaults
// to "01 Jan, 2025", the last fee date to "01 Dec, 2024", and no image is set.
QJsonObject member(const QString& id, const QString& due = "01 Jan, 2025", const QString& last = "01 Dec, 2024")
{
    return {
        {"id", "9" + id},         {"local_id", id},        {"name", "Member " + id}, {"father_name", "Father " + id},
        {"coming_fee_date", due}, {"last_fee_date", last}, {"image_url", ""}};
}

// Builds one fee payment for March 2025 with id "F" plus the student id. Amount and collector
// default to "2000" and "Sara", so two records for one student are identical, as
// countsFilterAndRedDueDates needs.
QJsonObject feeRecord(const QString& studentId, const QString& amount = "2000", const QString& takenBy = "Sara")
{
    return {{"id", "F" + studentId},
            {"student_id", studentId},
            {"name", "Member " + studentId},
            {"amount", amount},
            {"month", "March"},
            {"year", "2025"},
            {"takenBy", takenBy},
            {"recieve_date", "05 Mar, 2025"}};
}

// Builds one pending due whose student_id is the due id with "5" in front. For example, due("2",
// …) belongs to student "52", which is what the id column and the update request show.
QJsonObject due(const QString& id, const QString& total, const QString& pending)
{
    return {{"id", id},
            {"student_id", "5" + id},
            {"name", "Member " + id},
            {"father_name", "F"},
            {"total_amount", total},
            {"pending_amount", pending},
            {"regarding", "Fee of March"},
            {"date", "05 Mar, 2025"},
            {"recieve_date", "06 Mar, 2025"},
            {"takenBy", "Sara"}};
}

// Reads one cell as text for the given role. A role the model leaves unset also gives an empty
// string, so comparing with "" cannot tell unset from empty.
QString cell(const QAbstractItemModel* model, int row, int column, int role = Qt::DisplayRole)
{
    return model->index(row, column).data(role).toString();
}

// Counts recorded requests whose path matches exactly, whatever their query strings, so it counts
// calls to an endpoint regardless of the parameters sent. Each match adds 1 through the
// bool-to-int conversion.
int countOf(const ScriptedHttpServer* server, const QByteArray& path)
{
    int n = 0;
    for (const Request& r : server->requests())
        n += r.path() == path;
    return n;
}

// Gives an empty list when the screen has no QMenu child with that object name, so a missing menu
// fails the comparison instead of crashing.
QStringList menuTexts(QWidget* screen, const QString& name)
{
    QStringList texts;
    if (auto* menu = screen->findChild<QMenu*>(name))
        for (QAction* a : menu->actions())
            texts << a->text();
    return texts;
}

// QVERIFY and QFAIL return only from this helper, so the calling test records the failure but
// keeps running its remaining checks.
void triggerMenu(QWidget* screen, const QString& name, const QString& text)
{
    auto* menu = screen->findChild<QMenu*>(name);
    QVERIFY(menu);
    for (QAction* a : menu->actions())
        if (a->text() == text) {
            a->trigger();
            // Closing the menu after the trigger leaves no popup open when the next openRowMenu
            // call builds one.
            menu->close();
            return;
        }
    QFAIL(qPrintable("no menu entry " + text));
}

// Replaces the global admin through Commons. Requests carrying admin=Sara take the name from here,
// and the type decides which row actions appear: "1" adds "Delete" to open dues and "0" does not.
// init resets it to "1" before every test.
void setAdmin(const QString& type)
{
    Admin admin;
    admin.name = QString("Sara");
    admin.type = type;
    Commons::setAdmin(admin);
}

} // namespace

// Runs each fee report screen against a scripted HTTP server. Each test queues replies per path
// with serve, builds a screen with make, and checks the screen's state together with the requests
// and the feedback the screen produced.
class TestFeeReportScreens : public ScriptedScreenTest
{
    Q_OBJECT

    QHash<QByteArray, QList<Reply>> replies; // by path; the last one repeats

    // Calls for one path form a sequence: the first reply answers the first request, and the last
    // one answers every later request. For example, two serves of the pending dues path give the
    // first load two dues and every reload one.
    void serve(const QByteArray& path, const Reply& reply) { replies[path].append(reply); }

    // The screen is a child of the fixture window, so sheets and rows can be found through
    // window->findChild. It is shown because several checks depend on widget visibility.
    template <typename Screen>
    Screen* make()
    {
        auto* screen = new Screen(window);
        screen->resize(1200, 800);
        screen->show();
        return screen;
    }

private slots:
    // Runs once for the whole class, so every expected request target ends with gymId=7.
    void initTestCase() { useGym("7"); }

    // Runs before each test: the admin and the reply queues are reset first, so nothing from the
    // previous test leaks into the next.
    void init()
    {
        setAdmin("1");
        replies.clear();
        startScreens(1280, 900);
        server->setHandler([this](const Request& r) {
            QList<Reply>& queue = replies[r.path()];
            // A path with nothing queued answers 404 "No record". The screens treat that as an
            // empty result, which tests use for "nothing found" without serving anything.
            if (queue.isEmpty())
                return Reply::json(404, {{"message", "No record"}});
            // The last reply is never removed, which is what makes it repeat for every later
            // request.
            return queue.size() > 1 ? queue.takeFirst() : queue.first();
        });
    }
    void cleanup() { stopScreens(); }

    // ---- Monthly paid/pending ----

    void showRecordNeedsMonthAndYear_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::newRow("only the month") << "March"
                                        << "";
        QTest::newRow("only the year") << ""
                                       << "2025";
        QTest::newRow("neither") << ""
                                 << "";
    }
    void showRecordNeedsMonthAndYear()
    {
        QFETCH(QString, month);
        QFETCH(QString, year);
        serve("/Test/getAllStudents.php", Reply::json(200, fetched({member("1")})));
        auto* screen = make<Showpendingfee>();
        // Waiting for the member list first makes sure the refusal comes from the missing choice
        // and not from an unfinished load.
        QTRY_VERIFY(screen->membersLoaded());
        if (!month.isEmpty())
            screen->picker()->setMonth(month);
        if (!year.isEmpty())
            screen->picker()->setYear(year);
        screen->findChild<QPushButton*>("showRecord")->click();
        QCOMPARE(feedback->dialogs().size(), 1);
        QCOMPARE(feedback->dialogs().value(0).title, "Select Month and Year");
        QCOMPARE(feedback->dialogs().value(0).message, "Please select month and year");
        QCOMPARE(countOf(server, "/Test/getFeeRecordByMonth.php"), 0);
        QVERIFY(!screen->findChild<QPushButton*>("paidCount")->isVisible());
        QCOMPARE(screen->model()->rowCount(), 0);
    }

    void monthWithoutRecordsLeavesEveryMemberPending()
    {
        serve("/Test/getAllStudents.php", Reply::json(200, fetched({member("1"), member("2"), member("3")})));
        auto* screen = make<Showpendingfee>();
        QTRY_VERIFY(screen->membersLoaded());
        QCOMPARE(screen->model()->rowCount(), 0); // nothing shown before the first month
        screen->picker()->setMonth("Febuary");
        screen->picker()->setYear("2025");
        // The spy is made before the click so that the signal from the asynchronous reply cannot
        // be missed.
        QSignalSpy shown(screen, &Showpendingfee::recordShown);
        screen->findChild<QPushButton*>("showRecord")->click();
        QVERIFY(shown.wait());
        QCOMPARE(server->lastRequest().target,
                 QByteArray("/Test/getFeeRecordByMonth.php?month=Febuary&year=2025&gymId=7"));
        QCOMPARE(screen->paidText(), "Paid: 0");
        QCOMPARE(screen->pendingText(), "Pending: 3");
        QVERIFY(screen->findChild<QPushButton*>("paidCount")->isVisible());
        QCOMPARE(screen->model()->rowCount(), 3);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(cell(screen->model(), row, PaidPendingModel::BadgeColumn, FeeRowDelegate::IconRole),
                     ":/lib/assets/images/pendinglightred.svg");
        QVERIFY(feedback->messages().isEmpty());
    }

    void countsFilterAndRedDueDates()
    {
        serve("/Test/getAllStudents.php",
              Reply::json(200,
                          fetched({member("1", "01 Jan, 2025"), member("2", "01 Jan, 2025"),
                                   member("3", Commons::getCurrentDate())})));
        // Member 2 paid twice, a deleted member 9 once.
        serve("/Test/getFeeRecordByMonth.php",
              Reply::json(200, fetched({feeRecord("2"), feeRecord("9"), feeRecord("2")})));
        auto* screen = make<Showpendingfee>();
        QTRY_VERIFY(screen->membersLoaded());
        screen->picker()->setMonth("March");
        screen->picker()->setYear("2025");
        QSignalSpy shown(screen, &Showpendingfee::recordShown);
        screen->findChild<QPushButton*>("showRecord")->click();
        QVERIFY(shown.wait());
        QCOMPARE(screen->paidText(), "Paid: 2");
        QCOMPARE(screen->pendingText(), "Pending: 1");
        QCOMPARE(screen->model()->rowCount(), 3); // the twice-paid member is listed once
        QCOMPARE(screen->filter(), "All");

        const QAbstractItemModel* model = screen->model();
        const int due = PaidPendingModel::DueDateColumn;
        // Unpaid and passed: red. Paid and passed: black. Unpaid, due today: black.
        QCOMPARE(model->index(0, due).data(Qt::ForegroundRole).value<QColor>(), QColor(0xED, 0x21, 0x28));
        // An invalid variant means the model sets no colour here, so the view draws the default
        // text colour.
        QVERIFY(!model->index(1, due).data(Qt::ForegroundRole).isValid());
        QVERIFY(!model->index(2, due).data(Qt::ForegroundRole).isValid());
        QCOMPARE(cell(model, 1, PaidPendingModel::BadgeColumn, FeeRowDelegate::IconRole),
                 ":/lib/assets/images/paidlightgreen.svg");

        // The filter sheet: "Paid", then "Pending".
        screen->findChild<SelectBox*>("filterBox")->click();
        auto* paidRow = window->findChild<QPushButton*>("sheetRow1");
        QVERIFY(paidRow);
        QCOMPARE(paidRow->accessibleName(), "Paid");
        paidRow->click();
        QTRY_COMPARE(screen->filter(), "Paid");
        QCOMPARE(screen->findChild<SelectBox*>("filterBox")->text(), "Paid");
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(cell(model, 0, PaidPendingModel::IdColumn), "2");
        // applyFilter sets the filter without the sheet. The pending rows keep the member order,
        // giving 1 then 3.
        screen->applyFilter("Pending");
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(cell(model, 0, PaidPendingModel::IdColumn), "1");
        QCOMPARE(cell(model, 1, PaidPendingModel::IdColumn), "3");

        // A new month resets the filter to "All".
        QTRY_VERIFY(!window->findChild<QPushButton*>("sheetRow1"));
        screen->findChild<QPushButton*>("showRecord")->click();
        QVERIFY(shown.wait());
        QCOMPARE(screen->filter(), "All");
        QCOMPARE(model->rowCount(), 3);
    }

    // ---- Pending dues ----

    void openDuesMenuFollowsTheAdminType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("entries");
        // The reminders stay after "Mark as Received" (no member of the due is known here).
        const QStringList reminders{"Send Reminder (member not found)", "Copy Reminder"};
        QTest::newRow("admin") << "0" << QStringList{"Mark as Received"} + reminders;
        QTest::newRow("super-admin") << "1" << QStringList{"Mark as Received"} + reminders + QStringList{"Delete"};
    }
    void openDuesMenuFollowsTheAdminType()
    {
        QFETCH(QString, type);
        setAdmin(type);
        serve("/Test/getPendingDuesFeeRecords.php", Reply::json(200, fetched({due("1", "3000", "500")})));
        auto* screen = make<PendingDueFeeRecords>();
        // No member path is served, so the reminder entry shows the member as not found. Waiting
        // for phonesSettled keeps the menu from being read before that lookup ends.
        QTRY_VERIFY(!screen->isLoading() && screen->phonesSettled());
        screen->openRowMenu(0, QPoint(10, 10));
        // QTEST compares against the "entries" column of the current data row.
        QTEST(menuTexts(screen, "duesRowMenu"), "entries");
    }

    void markAsReceivedAsksSendsTheTotalAndReloads()
    {
        serve("/Test/getPendingDuesFeeRecords.php",
              Reply::json(200, fetched({due("1", "3000", "500"), due("2", "2000", "700")})));
        serve("/Test/getPendingDuesFeeRecords.php", Reply::json(200, fetched({due("1", "3000", "500")})));
        serve("/Test/updatePendingFee.php", Reply::json(200, {{"message", "Data Updated Successfully"}}));
        auto* screen = make<PendingDueFeeRecords>();
        QTRY_VERIFY(!screen->isLoading());
        // Last received first.
        QCOMPARE(screen->countText(), "Records: 2");
        // Row 0 is due 2, so the rows come in the reverse of the server's order. The id column
        // shows the student id "52", the amount column the total and the last column the pending
        // amount.
        QCOMPARE(cell(screen->model(), 0, PendingDuesModel::IdColumn), "52");
        QCOMPARE(cell(screen->model(), 0, PendingDuesModel::AmountColumn), "Rs 2000");
        QCOMPARE(cell(screen->model(), 0, PendingDuesModel::LastColumn), "Rs 700");

        // The update is sent without any queued answer, so the confirmation passes by default. The
        // spy then waits for the reload that follows the update.
        QSignalSpy loaded(screen, &PendingDuesList::listLoaded);
        screen->openRowMenu(0, QPoint(10, 10));
        triggerMenu(screen, "duesRowMenu", "Mark as Received");
        QVERIFY(loaded.wait());
        const auto confirm = feedback->calls(Kind::Confirm).value(0);
        QCOMPARE(confirm.title, "Receive Pending Payment");
        // The question names the pending Rs 700, but the request below sends amount=2000, the
        // due's total. Spaces in the query are encoded as %20.
        QCOMPARE(confirm.message, "Are you sure you want to Clear this Record of Pending Rs 700?");
        QCOMPARE(countOf(server, "/Test/updatePendingFee.php"), 1);
        for (const Request& r : server->requests())
            if (r.path() == "/Test/updatePendingFee.php")
                QCOMPARE(r.target,
                         QByteArray("/Test/updatePendingFee.php?id=2&studentId=52&amount=2000&name=Member%202"
                                    "&admin=Sara&regarding=Fee%20of%20March&gymId=7"));
        // One progress dialog opens for the update and is closed again before the reload finishes.
        QCOMPARE(feedback->calls(Kind::ProgressShown).size(), 1);
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(screen->countText(), "Records: 1");
    }

    void refusedActionStillReloads()
    {
        serve("/Test/getPendingDuesFeeRecords.php", Reply::json(200, fetched({due("1", "3000", "500")})));
        serve("/Test/deletePendingFee.php", Reply::json(404, {{"message", "No record"}}));
        auto* screen = make<PendingDueFeeRecords>();
        QTRY_VERIFY(!screen->isLoading());
        QSignalSpy loaded(screen, &PendingDuesList::listLoaded);
        screen->openRowMenu(0, QPoint(10, 10));
        triggerMenu(screen, "duesRowMenu", "Delete");
        // The delete answers 404 and shows an "Error" dialog, yet the list still reloads, which
        // the two list requests confirm.
        QVERIFY(loaded.wait());
        QCOMPARE(feedback->calls(Kind::Confirm).value(0).title, "Delete Permanently?");
        QCOMPARE(feedback->calls(Kind::Confirm).value(0).message,
                 "Are you sure you want to delete this Record of Pending Rs 500?");
        QCOMPARE(feedback->dialogs().value(0).title, "Error");
        QCOMPARE(countOf(server, "/Test/getPendingDuesFeeRecords.php"), 2);

        // "Cancel" sends nothing.
        feedback->queueConfirmAnswers({false});
        screen->openRowMenu(0, QPoint(10, 10));
        triggerMenu(screen, "duesRowMenu", "Delete");
        QTRY_COMPARE(feedback->calls(Kind::Confirm).size(), 2);
        QTest::qWait(50);
        QCOMPARE(countOf(server, "/Test/deletePendingFee.php"), 1);
    }

    void receivedDuesClearAll()
    {
        setAdmin("0");
        // This first screen loads before anything is served, so it gets 404 and shows the empty
        // label. "Clear All" then asks nothing and sends nothing.
        auto* empty = make<ClearPendingDueFeeRecords>();
        QTRY_VERIFY(!empty->isLoading());
        QVERIFY(empty->panel()->emptyLabel()->isVisible());
        QCOMPARE(empty->panel()->emptyLabel()->text(), "No Records Found");
        empty->findChild<QPushButton*>("clearAll")->click();
        QTest::qWait(50);
        QVERIFY(feedback->calls(Kind::Confirm).isEmpty()); // nothing to clear: no question
        QCOMPARE(countOf(server, "/Test/deleteAllPendingRecord.php"), 0);

        // The second screen's first load gets one due. The 404 queued after it answers the reload
        // following "Clear All", which is why the count ends at 0.
        serve("/Test/getClearPendingDuesRecords.php", Reply::json(200, fetched({due("1", "3000", "500")})));
        serve("/Test/getClearPendingDuesRecords.php", Reply::json(404, {{"message", "No record"}}));
        serve("/Test/deleteAllPendingRecord.php",
              Reply::json(200, {{"message", "All pending records deleted successfully"}}));
        auto* screen = make<ClearPendingDueFeeRecords>();
        QTRY_VERIFY(!screen->isLoading());
        // Received dues show the total and the pending amount together, and the date column shows
        // the receive date, not the due's own date.
        QCOMPARE(cell(screen->model(), 0, PendingDuesModel::AmountColumn), "Rs 3000/ Rs 500");
        QCOMPARE(cell(screen->model(), 0, PendingDuesModel::DateColumn), "06 Mar, 2025");
        // Every admin may delete a received due.
        screen->openRowMenu(0, QPoint(10, 10));
        QCOMPARE(menuTexts(screen, "duesRowMenu"), QStringList{"Delete"});
        screen->findChild<QMenu*>("duesRowMenu")->close();

        QSignalSpy loaded(screen, &PendingDuesList::listLoaded);
        screen->findChild<QPushButton*>("clearAll")->click();
        QVERIFY(loaded.wait());
        QCOMPARE(feedback->calls(Kind::Confirm).value(0).title, "Delete all Records?");
        QCOMPARE(feedback->calls(Kind::Confirm).value(0).message, "Are you sure you want to delete all Records?");
        // The delete is the second-to-last request because the reload after it comes last. Unlike
        // "Mark as Received", no progress dialog is shown.
        QCOMPARE(server->requests().at(server->requests().size() - 2).target,
                 QByteArray("/Test/deleteAllPendingRecord.php?gymId=7&admin=Sara"));
        QVERIFY(feedback->calls(Kind::ProgressShown).isEmpty());
        QCOMPARE(feedback->snackbars().value(0).title, "All Records Deleted");
        QCOMPARE(screen->countText(), "Records: 0");
    }

    // ---- Collection reports ----

    void totalGroupsThousands_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("text");
        QTest::newRow("no records") << QStringList{} << "Total Income : Rs 0";
        QTest::newRow("999") << QStringList{"999"} << "Total Income : Rs 999";
        QTest::newRow("1000") << QStringList{"400", "600"} << "Total Income : Rs 1,000";
        QTest::newRow("1234567") << QStringList{"1234000", "567"} << "Total Income : Rs 1,234,567";
        QTest::newRow("not a whole number counts 0")
            << QStringList{"12500", "1,000", "2.5", ""} << "Total Income : Rs 12,500";
    }
    void totalGroupsThousands()
    {
        QFETCH(QStringList, amounts);
        QList<StudentFee> records;
        for (const QString& a : amounts) {
            StudentFee f;
            f.amount = a;
            records.append(f);
        }
        CollectedFeeModel model;
        model.setRecords(records);
        QTEST(model.totalText(), "text");
    }

    void dailyNeedsADateAndFiltersByAdmin()
    {
        serve("/Test/getAllAdmins.php",
              Reply::json(200,
                          fetched({QJsonObject{{"name", "Sara"}, {"type", "1"}},
                                   QJsonObject{{"name", "Ahmed"}, {"type", "0"}}})));
        serve("/Test/getDailyCollectedFeeRecords.php",
              Reply::json(200,
                          {{"data",
                            QJsonArray{feeRecord("1", "2000", "Sara"), feeRecord("2", "1500", "Ahmed"),
                                       feeRecord("3", "1000", "Sara")}}}));
        auto* screen = make<DailyCollectedFeeRecord>();
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(screen->adminChoices(), (QStringList{"All", "Sara", "Ahmed"}));
        QCOMPARE(screen->totalText(), "");

        // No date has been picked yet, so "Show" sends nothing.
        screen->findChild<QPushButton*>("show")->click();
        QTest::qWait(50);
        QCOMPARE(countOf(server, "/Test/getDailyCollectedFeeRecords.php"), 0); // no date: nothing

        screen->setPickedDate("05 Mar, 2025");
        QSignalSpy shown(screen, &CollectedFeeReport::recordsShown);
        screen->findChild<QPushButton*>("show")->click();
        QVERIFY(shown.wait());
        // The date is sent encoded, with %20 for spaces and %2C for the comma. The total adds 2000
        // + 1500 + 1000 = 4,500, and the month column joins month and year.
        QCOMPARE(server->lastRequest().target,
                 QByteArray("/Test/getDailyCollectedFeeRecords.php?date=05%20Mar%2C%202025&gymId=7"));
        QCOMPARE(screen->model()->rowCount(), 3);
        QCOMPARE(screen->totalText(), "Total Income : Rs 4,500");
        QCOMPARE(cell(screen->model(), 0, CollectedFeeModel::MonthColumn), "March 2025");

        // The admin choice narrows the list and the total alike.
        screen->findChild<SelectBox*>("adminBox")->click();
        // Sheet rows follow the choice order from 0, so row 2 is "Ahmed". Only his 1500 row
        // remains, and the total follows the filter.
        auto* ahmed = window->findChild<QPushButton*>("sheetRow2");
        QVERIFY(ahmed);
        ahmed->click();
        QTRY_COMPARE(screen->selectedAdmin(), "Ahmed");
        QCOMPARE(screen->model()->rowCount(), 1);
        QCOMPARE(screen->totalText(), "Total Income : Rs 1,500");
    }

    void monthlyAdminFilterIsASubstringInAnyCase()
    {
        // The only admin name is lower case. filterStudents also takes "Ahmed", which is not among
        // the choices, so it accepts any text.
        serve("/Test/getAllAdmins.php", Reply::json(200, fetched({QJsonObject{{"name", "sara"}}})));
        serve("/Test/getMonthlyCollectedFeeRecords.php",
              Reply::json(200,
                          {{"data",
                            QJsonArray{feeRecord("1", "2000", "Sara"), feeRecord("2", "1500", "Ahmed"),
                                       feeRecord("3", "1000", "SARA KHAN")}}}));
        auto* screen = make<MonthlyCollectedFeeRecords>();
        QTRY_VERIFY(!screen->isLoading());

        screen->picker()->setMonth("March");
        screen->findChild<QPushButton*>("show")->click();
        // A missing year gives a snackbar with the prompt as its title and an empty message, not a
        // dialog as on the paid/pending screen.
        QCOMPARE(feedback->snackbars().value(0).title, "Please select month and year");
        QCOMPARE(feedback->snackbars().value(0).message, "");
        QCOMPARE(countOf(server, "/Test/getMonthlyCollectedFeeRecords.php"), 0);

        screen->picker()->setYear("2025");
        QSignalSpy shown(screen, &CollectedFeeReport::recordsShown);
        screen->findChild<QPushButton*>("show")->click();
        QVERIFY(shown.wait());
        QCOMPARE(server->lastRequest().target,
                 QByteArray("/Test/getMonthlyCollectedFeeRecords.php?month=March&year=2025&gymId=7"));
        // "sara" matches "Sara" and "SARA KHAN" but not "Ahmed", so the total is 2000 + 1000 =
        // 3,000.
        screen->filterStudents("sara");
        QCOMPARE(screen->model()->rowCount(), 2);
        QCOMPARE(cell(screen->model(), 1, CollectedFeeModel::TakenByColumn), "SARA KHAN");
        QCOMPARE(screen->totalText(), "Total Income : Rs 3,000");
        screen->filterStudents("All");
        QCOMPARE(screen->model()->rowCount(), 3);

        // A new "Show" puts the admin back to "All".
        screen->filterStudents("Ahmed");
        screen->findChild<QPushButton*>("show")->click();
        QVERIFY(shown.wait());
        QCOMPARE(screen->selectedAdmin(), "All");
        QCOMPARE(screen->findChild<SelectBox*>("adminBox")->text(), "All");
        QCOMPARE(screen->model()->rowCount(), 3);
        QCOMPARE(screen->totalText(), "Total Income : Rs 4,500");
    }

    // A refused read shows no records and no total, not "Rs 0", and says why.
    void failedCollectionShowsNoTotal()
    {
        serve("/Test/getMonthlyCollectedFeeRecords.php", Reply::json(500, {{"message", "error"}}));
        auto* screen = make<MonthlyCollectedFeeRecords>();
        QTRY_VERIFY(!screen->isLoading());
        screen->picker()->setMonth("March");
        screen->picker()->setYear("2025");
        QSignalSpy shown(screen, &CollectedFeeReport::recordsShown);
        screen->findChild<QPushButton*>("show")->click();
        QVERIFY(shown.wait());
        // A 500 reply leaves the total empty, shows an "Error" dialog, and shows this screen's
        // empty label, which ends with "!".
        QCOMPARE(screen->totalText(), "");
        QCOMPARE(feedback->dialogs().value(0).title, "Error");
        QVERIFY(screen->panel()->emptyLabel()->isVisible());
        QCOMPARE(screen->panel()->emptyLabel()->text(), "No Records Found!");
    }

    // ---- Today's payers and overdue months ----

    void todayAsksForTodaysDate()
    {
        serve("/Test/getTodayFeePayingStudents.php", Reply::json(200, fetched({member("1"), member("2")})));
        auto* screen = make<TodayFeePayingStudents>();
        QTRY_VERIFY(!screen->isLoading());
        // Only the first query item is checked, and it must be today's formatted date. Columns 2
        // and 3 show the member's due date and last fee date.
        QCOMPARE(screen->date(), Commons::getCurrentDate());
        QCOMPARE(server->lastRequest().queryItems().value(0).second, Commons::getCurrentDate());
        QCOMPARE(screen->countText(), "Records Found: 2");
        QCOMPARE(cell(screen->model(), 1, 2), "01 Jan, 2025"); // due date
        QCOMPARE(cell(screen->model(), 1, 3), "01 Dec, 2024"); // last fee date
    }

    void calculateLateMonths_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("late"); // -1: cannot be read
        QTest::newRow("15 Jan to 14 Mar") << "15 Jan, 2025" << QDate(2025, 3, 14) << 1;
        QTest::newRow("15 Jan to 15 Mar") << "15 Jan, 2025" << QDate(2025, 3, 15) << 2;
        // This row runs from Nov 2024 to Feb 2025 across the year end and gives 3. A future last
        // date gives 0, not a negative count.
        QTest::newRow("across a year") << "20 Nov, 2024" << QDate(2025, 2, 21) << 3;
        QTest::newRow("paid this month") << "01 Mar, 2025" << QDate(2025, 3, 31) << 0;
        QTest::newRow("a future date") << "10 Jun, 2025" << QDate(2025, 3, 15) << 0;
        // A date in another format, or an empty string, gives nullopt, which value_or turns into
        // -1.
        QTest::newRow("unreadable") << "2025-01-15" << QDate(2025, 3, 15) << -1;
        QTest::newRow("empty") << "" << QDate(2025, 3, 15) << -1;
    }
    void calculateLateMonths()
    {
        QFETCH(QString, last);
        QFETCH(QDate, today);
        QFETCH(int, late);
        const std::optional<int> result
            = OverdueMonthsScreen::calculateLateMonths(last, QDateTime(today, QTime(10, 0)));
        QCOMPARE(result.value_or(-1), late);
    }

    void lateMonthsWording_data()
    {
        QTest::addColumn<int>("months");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "Clear";
        QTest::newRow("1") << 1 << "1 Month ago";
        QTest::newRow("2") << 2 << "2 Month ago";
        QTest::newRow("12") << 12 << "12 Month ago";
        QTest::newRow("unknown") << -1 << "-";
    }
    void lateMonthsWording()
    {
        QFETCH(int, months);
        // A negative number stands for nullopt here. The wording stays "Month" for every count, 0
        // reads "Clear" and nullopt reads "-".
        QTEST(DueMembersModel::lateMonthsText(months < 0 ? std::nullopt : std::optional<int>(months)), "text");
    }

    void overdueRowsAndDeletion()
    {
        // Steps back to the first day of the current month. For example, on the 17th it adds -16
        // days. A member last paid on that day is therefore 0 months late.
        const QString thisMonth = Commons::formatDate(QDate::currentDate().addDays(1 - QDate::currentDate().day()));
        QJsonObject photoMember = member("5", "01 Feb, 2025", "01 Jan, 2020");
        serve("/Test/getAllStudents.php",
              Reply::json(200, fetched({member("4", "01 Feb, 2025", thisMonth), photoMember})));
        // After the delete, the reload returns only member 4, so the count drops to 1.
        serve("/Test/getAllStudents.php", Reply::json(200, fetched({member("4", "01 Feb, 2025", thisMonth)})));
        serve("/Test/deleteStudent.php", Reply::json(200, {{"message", "deleted"}}));
        auto* screen = make<OverdueMonthsScreen>();
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(screen->countText(), "Records Found: 2");
        // The member with no late months reads "Clear" in green, and the member last paid in 2020
        // is shown late in red.
        QCOMPARE(cell(screen->model(), 0, 4), "Clear");
        QCOMPARE(screen->model()->index(0, 4).data(Qt::ForegroundRole).value<QColor>(), QColor(0x2E, 0x7D, 0x32));
        QVERIFY(cell(screen->model(), 1, 4).endsWith(" Month ago"));
        QCOMPARE(screen->model()->index(1, 4).data(Qt::ForegroundRole).value<QColor>(), QColor(0xED, 0x21, 0x28));

        QSignalSpy loaded(screen, &OverdueMonthsScreen::listLoaded);
        screen->openRowMenu(1, QPoint(10, 10));
        // The member JSON has no phone field, which gives the "no phone number" reminder entry.
        QCOMPARE(menuTexts(screen, "overdueRowMenu"),
                 (QStringList{"Send Reminder (no phone number)", "Copy Reminder", "Delete"}));
        triggerMenu(screen, "overdueRowMenu", "Delete");
        QVERIFY(loaded.wait());
        QCOMPARE(feedback->calls(Kind::Confirm).value(0).title, "Delete Member");
        QCOMPARE(feedback->calls(Kind::Confirm).value(0).message,
                 "Are you sure you want to delete Mmber id 5 Permanently?");
        // The request sends id=5, the local id rather than the "95" id, and an empty image. It is
        // second to last because the reload follows it.
        QCOMPARE(server->requests().at(server->requests().size() - 2).target,
                 QByteArray("/Test/deleteStudent.php?id=5&image=&gymId=7"));
        QCOMPARE(feedback->snackbars().value(0).title, "Member Deleted Successfully");
        QCOMPARE(screen->countText(), "Records Found: 1");
    }

    // ---- The fee menu ----

    void feeTilesOpenTheirScreens_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("screen");
        QTest::newRow("3") << "3"
                           << "Showpendingfee";
        QTest::newRow("4") << "4"
                           << "DailyCollectedFeeRecord";
        QTest::newRow("5") << "5"
                           << "MonthlyCollectedFeeRecords";
        QTest::newRow("11") << "11"
                            << "OverdueMonthsScreen";
        QTest::newRow("6") << "6"
                           << "TodayFeePayingStudents";
        QTest::newRow("7") << "7"
                           << "PendingDueFeeRecords";
        QTest::newRow("8") << "8"
                           << "ClearPendingDueFeeRecords";
    }
    void feeTilesOpenTheirScreens()
    {
        QFETCH(QString, key);
        QList<QWidget*> shown;
        // The callback collects each view the menu hands over instead of displaying it, so one
        // click must produce exactly one view.
        FeeSubScreen menu([&shown](QWidget* view) { shown.append(view); }, window);
        menu.resize(900, 700);
        menu.show();
        QTest::mouseClick(menu.tile(key), Qt::LeftButton);
        QCOMPARE(shown.size(), 1);
        // The runtime class name confirms which screen the tile built.
        QTEST(QString::fromLatin1(shown.first()->metaObject()->className()), "screen");
        // The test deletes the received view itself before the next row.
        delete shown.first();
    }
};

// QTEST_MAIN creates the application and runs the private slots in order. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFeeReportScreens)
#include "tst_fee_reports.moc"
