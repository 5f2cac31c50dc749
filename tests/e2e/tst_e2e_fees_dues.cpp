// Pending dues and collections against the real service with the demo gym: a fee taken with a
// remaining amount appears among the open dues, "Mark as Received" moves it to the received dues,
// and the day's collection report lists the payment with the day's total; the monthly paid and
// pending members agree with the service's fee records of the month. The monthly screen and the
// open dues are also shown inside the main window; with ZENTARA_SCREENSHOT_DIR set, they are
// saved there.
#include "E2eFixture.h"

#include "core/AmountText.h"
#include "core/Commons.h"
#include "core/MonthLists.h"
#include "desk/FeeSubScreen.h"
#include "support/FeedbackRecorder.h"
#include "support/MainWindowDriver.h"
#include "ui/fees/ClearPendingDueFeeRecords.h"
#include "ui/fees/CollectedFeeModel.h"
#include "ui/fees/DailyCollectedFeeRecord.h"
#include "ui/fees/PaidPendingModel.h"
#include "ui/fees/PendingDueFeeRecords.h"
#include "ui/fees/PendingDuesModel.h"
#include "ui/fees/Showpendingfee.h"
#include "ui/main/MainScreen.h"
#include "ui/shell/Navigator.h"
#include "ui/widgets/MonthYearPicker.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The row of `model` whose column `column` reads `text`, or -1.
int rowWith(const QAbstractItemModel* model, int column, const QString& text, int other = -1,
            const QString& otherText = QString())
{
    // Rows are scanned from the top and the first match is returned. With `other` left negative
    // only `column` is compared; otherwise both cells must match, so an id together with "Rs 1200"
    // picks out one due among several of the same member.
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, column).data().toString() == text
            && (other < 0 || model->index(row, other).data().toString() == otherText))
            return row;
    // An empty model also gives -1, because the loop never runs.
    return -1;
}

} // namespace

// QtTest runs the slots in the order they are declared. The first test only looks at screens, and
// the next two read `member` and `window`, which initTestCase sets.
class TestE2eFeesDues : public QObject
{
    Q_OBJECT

    FeedbackRecorder feedback;
    E2eFixture desk;
    // This is the parent for the screens built here. screensInTheMainWindow uses the navigator's
    // window instead.
    QWidget* window = nullptr;
    // This is the desk's own date text. It is sent as the fee's date and compared character for
    // character with every date column, so both come from the same formatting.
    QString today;
    // The first member the service lists. Its local_id is what the IdColumn of every list shows
    // for the added fee.
    QJsonObject member;

private slots:
    void initTestCase()
    {
        QVERIFY(desk.start(E2eFixture::Gym::Demo));
        today = Commons::getCurrentDate();
        const QJsonArray members = desk.list(QStringLiteral("getAllStudents"));
        // Without any member there is nobody to take a fee from, so the whole run stops here.
        QVERIFY(!members.isEmpty());
        member = members.first().toObject();
        window = desk.window();
    }
    void cleanupTestCase() { desk.stop(); }

    // First, so the pictures show the demo gym as it is made.
    void screensInTheMainWindow()
    {
        feedback.clear();
        QVERIFY(desk.notificationsSeen());
        MainScreen* main = MainWindowDriver::open(QSize(1366, 768));
        QVERIFY(main);
        QWidget* window = Navigator::instance().window();

        auto* monthly = MainWindowDriver::openTile<FeeSubScreen, Showpendingfee>(main, 2, "3");
        QVERIFY(monthly);
        QCOMPARE(Commons::headingText().value(), "Track Monthly Fee");
        // The month and year are set only after the members have loaded. showRecord() is awaited
        // through syncWait before the picture is taken.
        QVERIFY(QTest::qWaitFor([monthly] { return monthly->membersLoaded(); }, 30000));
        const QDate now = QDate::currentDate();
        monthly->picker()->setMonth(MonthLists::months().at(now.month() - 1));
        monthly->picker()->setYear(QString::number(now.year()));
        syncWait(monthly->showRecord());
        MainWindowDriver::shoot(window, "fees-track-monthly.png", {}, 150);

        auto* dues = MainWindowDriver::openTile<FeeSubScreen, PendingDueFeeRecords>(main, 2, "7");
        QVERIFY(dues);
        QCOMPARE(Commons::headingText().value(), "Pending Dues Records");
        // The list must have finished loading and must hold at least one due, so the picture never
        // shows an empty table.
        QVERIFY(QTest::qWaitFor([dues] { return !dues->isLoading(); }, 30000));
        QVERIFY(dues->model()->rowCount() > 0);
        MainWindowDriver::shoot(window, "fees-pending-dues.png", {}, 150);
        // Neither screen may have raised a message while loading.
        QVERIFY(feedback.messages().isEmpty());
    }

    void partPaymentIsReceivedAndCollected()
    {
        feedback.clear();
        const QString id = member.value("local_id").toString();
        // A fee of a month the demo gym has no record of, taken today with 1200 left open, as the
        // fee entry sends it.
        const QJsonObject added = desk.get(QStringLiteral("addFee"),
                                           {{"id", id},
                                            {"name", member.value("name").toString()},
                                            {"fathername", member.value("father_name").toString()},
                                            {"month", "Febuary"},
                                            {"year", "2049"},
                                            {"amount", "3500"},
                                            {"date", today},
                                            {"image", member.value("image_url").toString()},
                                            {"remaining", "1200"},
                                            {"takenBy", Commons::admin().name.value_or(QString())}});
        // The reply text is the only check that the service stored the fee. Its month text
        // "Febuary" is matched again, unchanged, as "Febuary 2049" in the day's collection.
        QCOMPARE(added.value("message").toString(), "Fee Successfully added");

        // Open dues: the part left open, newest first.
        auto* open = new PendingDueFeeRecords(window);
        open->resize(1200, 800);
        open->show();
        QVERIFY(QTest::qWaitFor([open] { return !open->isLoading(); }, 30000));
        // The screen must show exactly as many rows as the service's open-dues list, with none
        // dropped and none doubled.
        QCOMPARE(open->model()->rowCount(), desk.list(QStringLiteral("getPendingDuesFeeRecords")).size());
        // Both the id and "Rs 1200" are matched, because the demo member may already have other
        // dues open.
        const int row = rowWith(open->model(), PendingDuesModel::IdColumn, id, PendingDuesModel::LastColumn, "Rs 1200");
        QVERIFY(row >= 0);
        // Row 0 holds only if the screen lists the newest due first.
        QCOMPARE(row, 0);
        QCOMPARE(open->model()->index(row, PendingDuesModel::AmountColumn).data().toString(), "Rs 3500");
        QCOMPARE(open->model()->index(row, PendingDuesModel::DateColumn).data().toString(), today);
        // The count is kept so the check can see that exactly one row leaves the list.
        const int openBefore = open->model()->rowCount();

        // "Mark as Received" (confirmed): the due leaves the open list for the received one.
        QSignalSpy reloaded(open, &PendingDuesList::listLoaded);
        open->openRowMenu(row, QPoint(20, 20));
        auto* menu = open->findChild<QMenu*>("duesRowMenu");
        QVERIFY(menu);
        // The spy is made before the menu's first action is triggered, so it cannot miss the
        // reload that follows the request.
        menu->actions().first()->trigger();
        menu->close();
        QVERIFY(reloaded.wait(30000));
        // value(0) returns an empty call when nothing was recorded, so a missing confirm or
        // snackbar fails the comparison instead of reading past the end.
        QCOMPARE(feedback.calls(FeedbackRecorder::Kind::Confirm).value(0).title, "Receive Pending Payment");
        QCOMPARE(feedback.snackbars().value(0).title, "Amount has Received.");
        // The message names the remaining 1200, not the 3500 fee.
        QCOMPARE(feedback.snackbars().value(0).message, "The Amount of 1200 has been Received");
        QVERIFY(!feedback.isProgressDialogOpen());
        QCOMPARE(open->model()->rowCount(), openBefore - 1);
        QCOMPARE(rowWith(open->model(), PendingDuesModel::IdColumn, id, PendingDuesModel::LastColumn, "Rs 1200"), -1);
        delete open;

        auto* received = new ClearPendingDueFeeRecords(window);
        received->resize(1200, 800);
        received->show();
        QVERIFY(QTest::qWaitFor([received] { return !received->isLoading(); }, 30000));
        // In the received list the AmountColumn holds the fee and the remaining amount together,
        // as "Rs 3500/ Rs 1200".
        const int cleared = rowWith(received->model(), PendingDuesModel::IdColumn, id, PendingDuesModel::AmountColumn,
                                    "Rs 3500/ Rs 1200");
        QVERIFY(cleared >= 0);
        QCOMPARE(received->model()->index(cleared, PendingDuesModel::DateColumn).data().toString(), today);
        // Here LastColumn holds the name of the admin who took the fee, not an amount as it does
        // in the open list.
        QCOMPARE(received->model()->index(cleared, PendingDuesModel::LastColumn).data().toString(),
                 Commons::admin().name.value_or(QString()));
        delete received;

        // The day's collection: the payment and the total of every payment of the day.
        auto* daily = new DailyCollectedFeeRecord(window);
        daily->resize(1200, 800);
        daily->show();
        QVERIFY(QTest::qWaitFor([daily] { return !daily->isLoading(); }, 30000));
        // The current admin must be one of the offered choices before the date is picked.
        QVERIFY(daily->adminChoices().contains(Commons::admin().name.value_or(QString())));
        daily->setPickedDate(today);
        QSignalSpy shown(daily, &CollectedFeeReport::recordsShown);
        daily->findChild<QPushButton*>("show")->click();
        QVERIFY(shown.wait(30000));
        // The service's records for today are the reference: the table must hold exactly as many
        // rows.
        const QJsonArray ofToday = desk.list(QStringLiteral("getDailyCollectedFeeRecords"), {{"date", today}});
        QCOMPARE(daily->model()->rowCount(), ofToday.size());
        QVERIFY(rowWith(daily->model(), CollectedFeeModel::IdColumn, id, CollectedFeeModel::MonthColumn, "Febuary 2049")
                >= 0);
        qint64 sum = 0;
        for (const auto& v : ofToday)
            sum += v.toObject().value("amount").toString().toLongLong();
        // The sum is at least 3500 because today's added fee is among the records; other payments
        // of the day add on top of it.
        QVERIFY(sum >= 3500);
        // The expected label is built from the same sum with the same grouping, so only the sum
        // itself is really tested.
        QCOMPARE(daily->totalText(), "Total Income : Rs " + AmountText::grouped(sum));
        QVERIFY(feedback.dialogs().isEmpty());
        delete daily;
    }

    // Paid is the number of fee records of the month and pending is all members minus that. For
    // example, 40 members and 12 records give "Paid: 12" and "Pending: 28". This assumes at most
    // one record per member for the month.
    void monthlyPaidAndPendingAgreeWithTheService()
    {
        feedback.clear();
        const QDate now = QDate::currentDate();
        const QString month = MonthLists::months().at(now.month() - 1);
        const QString year = QString::number(now.year());
        auto* screen = new Showpendingfee(window);
        screen->resize(1200, 800);
        screen->show();
        // The month is set only after the members have loaded, and the spy is made before the
        // click.
        QVERIFY(QTest::qWaitFor([screen] { return screen->membersLoaded(); }, 30000));
        screen->picker()->setMonth(month);
        screen->picker()->setYear(year);
        QSignalSpy shown(screen, &Showpendingfee::recordShown);
        screen->findChild<QPushButton*>("showRecord")->click();
        QVERIFY(shown.wait(30000));
        const int members = desk.list(QStringLiteral("getAllStudents")).size();
        const int records = desk.list(QStringLiteral("getFeeRecordByMonth"), {{"month", month}, {"year", year}}).size();
        QCOMPARE(screen->paidText(), "Paid: " + QString::number(records));
        QCOMPARE(screen->pendingText(), "Pending: " + QString::number(members - records));
        // The table lists every member, paid or pending.
        QCOMPARE(screen->model()->rowCount(), members);
        QVERIFY(feedback.messages().isEmpty());
        delete screen;
    }
};

// QTEST_MAIN creates the application and runs the slots in the order they are declared.
QTEST_MAIN(TestE2eFeesDues)
#include "tst_e2e_fees_dues.moc"
