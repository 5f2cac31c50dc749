// The main screen offscreen against a scripted service: the menu per admin type, headings and
// section menus, the dashboard and its QR codes, the refresh timer and logout, the notification
// poll, the notifications screen, the settings switch and the contact page.

#include "core/AppConfig.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "desk/FeeSubScreen.h"
#include "desk/MemberSubScreen.h"
#include "store/Box.h"
#include "store/Dbfunctions.h"
#include "store/DiagnosticLog.h"
#include "store/LocalStore.h"
#include "support/FeedbackRecorder.h"
#include "support/QrDecode.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedServiceTest.h"
#include "support/SyncWait.h"
#include "ui/main/AppsCard.h"
#include "ui/main/ContactUsScreen.h"
#include "ui/main/DashboardView.h"
#include "ui/main/DayTile.h"
#include "ui/main/LeftMenu.h"
#include "ui/main/MainScreen.h"
#include "ui/main/NotificationRow.h"
#include "ui/main/Notifications.h"
#include "ui/main/SettingsScreen.h"
#include "ui/main/ToggleSwitch.h"
#include "ui/main/TopBar.h"
#include "ui/main/TotalsCard.h"
#include "ui/main/WeekBand.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/OverlayDialog.h"
#include "ui/signin/AdminLoginScreen.h"
#include "ui/widgets/AdminCard.h"
#include "ui/widgets/HoverTile.h"
#include "ui/widgets/NotAvailableView.h"
#include "ui/widgets/NotificatnIconWithBadget.h"
#include "ui/widgets/QrCodeView.h"

#include <QAccessible>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

using Reply = ScriptedHttpServer::Reply;

namespace {

// Builds a signed-in admin with fixed ids; type "1" gives the super-admin menu and "0" the plain
// admin menu. Passing std::nullopt for the name or username exercises the "N/A" fallbacks.
Admin admin(const QString& type, std::optional<QString> name = QStringLiteral("Bilal"),
            std::optional<QString> username = QStringLiteral("bilal"))
{
    Admin a;
    a.id = QStringLiteral("11");
    // Matches the subscriber id set up in init, so the admin belongs to the gym the screen shows.
    a.subscriber_id = QStringLiteral("7");
    a.name = std::move(name);
    a.type = type;
    a.username = std::move(username);
    return a;
}

// A well-formed dashboard answer. Each total has a different value, so the tests can check the
// card order. total_students is 0 so the tests can check that a zero shows as "0" rather than the
// dash used for a missing value.
QJsonObject dashboardAnswer(const QString& android, const QString& ios)
{
    return {{"status", 200},
            {"total_students", 0},
            {"total_students_present", 5},
            {"added_this_month", 2},
            {"total_admins", 3},
            {"qr_Data", QJsonObject{{"id", "1"}, {"android_app_link", android}, {"ios_app_link", ios}}}};
}

} // namespace

// Lets Reply be used as a QTest data column, as the _data functions below do.
Q_DECLARE_METATYPE(ScriptedHttpServer::Reply)

class tst_MainScreen : public ScriptedServiceTest
{
    Q_OBJECT

private slots:
    // Runs before every test: each test gets a fresh temporary store, a running scripted service,
    // a navigator with no screens, a super-admin signed in and saved, and cleared shared flags.
    // Tests change the three reply fields before or after show(), because the handler reads them
    // at request time.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // LocalStore::open returns an error text, so an empty string means the store opened.
        QCOMPARE(LocalStore::open(m_dir->path()), QString());
        startService();
        m_dashboard = Reply::json(200, dashboardAnswer("https://play.example/zentara", "https://apps.example/zentara"));
        m_count = Reply::json(200, {{"count", 0}});
        m_list = Reply::json(404, {{"message", "NO DATA"}});
        // The lambda returns a copy of the current member reply for each request. Changing
        // m_dashboard mid-test therefore affects only later requests. Unknown paths get a 404 with
        // an empty body.
        server->setHandler([this](const ScriptedHttpServer::Request& request) {
            const QByteArray path = request.path();
            if (path == "/Test/dashboardApi.php")
                return m_dashboard;
            if (path == "/Test/getNotificationsCount.php")
                return m_count;
            if (path == "/Test/getNotifications.php")
                return m_list;
            if (path == "/Test/clearAllNotifications.php")
                return Reply::json(200, {{"message", "cleared"}});
            return Reply::json(404, {});
        });
        // The navigator and registry are emptied before the shared Commons values are set, so no
        // screen from an earlier test reacts to them.
        Navigator::instance().reset();
        ControllerRegistry::clear();
        Subscriber gym;
        gym.id = QStringLiteral("7");
        gym.gym_name = QStringLiteral("Iron House");
        Commons::setSubscriber(gym);
        Commons::setAdmin(admin(QStringLiteral("1")));
        // The admin must be in the store so that the logout tests can see the admins box emptied,
        // or kept when clearing fails.
        QVERIFY(Dbfunctions::addOrUpdateAdmins(Commons::admin()));
        // Commons keeps the heading and the notification flag between tests, so both are reset
        // here.
        Commons::headingText().set(QString());
        Commons::showNotificationIcon().set(false);
        m_buzzes = 0;
        // Counts chimes instead of playing them; aGrownCountIsAnnounced expects exactly one.
        MainScreen::setBuzzer([this] { ++m_buzzes; });
        // A minute is longer than any test, so the refresh timer does not tick unless a test
        // shortens the interval first.
        MainScreen::setRefreshIntervalMs(60 * 1000);
        m_lines.clear();
        // Collects every diagnostic line, so tests can count what a failed refresh printed.
        DiagnosticLog::setSink([this](const QString& line) { m_lines << line; });
    }

    // Tears down in dependency order. Screens and their timers go first, then the sink and buzzer
    // that capture this test object, then the service and the store. The temporary directory is
    // deleted only after the store has closed.
    void cleanup()
    {
        Navigator::instance().reset();
        DiagnosticLog::setSink({});
        MainScreen::setBuzzer({});
        stopService();
        LocalStore::close();
        m_dir.reset();
    }

    // Labels are listed in menu order. The plain admin sees 6 of the 10 entries, but option
    // indices keep their positions in the full list (Settings is 9).
    void menuEntriesFollowTheAdminType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("super-admin") << "1"
                                     << QStringList{"Overview",   "Members",          "Fee",       "Attendance",
                                                    "Admin",      "Sale and Expence", "Inventory", "Notification",
                                                    "Contact us", "Settings"};
        QTest::newRow("admin") << "0" << QStringList{"Overview",   "Members",          "Fee",
                                                     "Attendance", "Sale and Expence", "Contact us"};
    }
    // Every screen starts on entry 0 with the dashboard shown, and the role caption follows the
    // admin type.
    void menuEntriesFollowTheAdminType()
    {
        QFETCH(QString, type);
        Commons::setAdmin(admin(type));
        MainScreen* screen = show();
        QTEST(screen->leftMenu()->entryLabels(), "labels");
        QCOMPARE(screen->menuIndex(), 0);
        QVERIFY(screen->isDashboardShown());
        QVERIFY(screen->leftMenu()->entry(0)->isSelected());
        QCOMPARE(screen->dashboard()->roleText(),
                 type == "1" ? QStringLiteral("(Super-Admin)") : QStringLiteral("(Admin)"));
        // An entry the admin does not see cannot be selected either.
        if (type == "0") {
            // Index 9 is Settings, which a plain admin's menu lacks. The click is ignored, so the
            // index stays 0 and no right-side view is created.
            screen->onOptionClick(9);
            QCOMPARE(screen->menuIndex(), 0);
            QVERIFY(!screen->rightSideView());
        }
    }

    // Switching back to Overview hides the top bar but leaves the shared heading at "Members". The
    // dashboard does not reset Commons::headingText.
    void membersThenOverviewKeepsTheHeading()
    {
        MainScreen* screen = show();
        // Entry 1 is Members; it opens the MemberSubScreen section menu with the top bar visible.
        QTest::mouseClick(screen->leftMenu()->entry(1), Qt::LeftButton);
        QCOMPARE(screen->menuIndex(), 1);
        QVERIFY(!screen->isDashboardShown());
        QVERIFY(screen->topBar()->isVisible());
        QCOMPARE(screen->topBar()->headingText(), QStringLiteral("Members"));
        QVERIFY(qobject_cast<MemberSubScreen*>(screen->rightSideView()));
        QVERIFY(screen->leftMenu()->entry(1)->isSelected());
        QVERIFY(!screen->leftMenu()->entry(0)->isSelected());

        QTest::mouseClick(screen->leftMenu()->entry(0), Qt::LeftButton);
        QCOMPARE(screen->menuIndex(), 0);
        QVERIFY(screen->isDashboardShown());
        QVERIFY(!screen->topBar()->isVisible());
        QCOMPARE(Commons::headingText().value(), QStringLiteral("Members"));
    }

    // Choosing a section's entry again, after one of its tiles opened a page, swaps that page back
    // for the section menu and restores the section's heading.
    void choosingTheEntryAgainBringsTheSectionMenuBack()
    {
        MainScreen* screen = show();
        QTest::mouseClick(screen->leftMenu()->entry(2), Qt::LeftButton);
        // A QPointer, so the check below can see that the menu widget was deleted once the tile's
        // page replaced it.
        QPointer<FeeSubScreen> menu = qobject_cast<FeeSubScreen*>(screen->rightSideView());
        QVERIFY(menu);
        // The tiles need their final geometry before mouseClick aims at their centre.
        settle();
        QTest::mouseClick(menu->tile("2"), Qt::LeftButton);
        QCOMPARE(screen->topBar()->headingText(), QStringLiteral("Fee Records"));
        QCOMPARE(screen->rightSideView()->objectName(), QStringLiteral("CheckFeeRecords"));
        // QTRY waits in case the menu's deletion is deferred to the event loop.
        QTRY_VERIFY(!menu); // the replaced menu is gone

        QTest::mouseClick(screen->leftMenu()->entry(2), Qt::LeftButton);
        QCOMPARE(screen->topBar()->headingText(), QStringLiteral("Fee"));
        QVERIFY(qobject_cast<FeeSubScreen*>(screen->rightSideView()));

        // Also where the section screen kept the heading (the members tiles do not set one).
        QTest::mouseClick(screen->leftMenu()->entry(1), Qt::LeftButton);
        // The members tile opens a page that leaves the heading at "Members". Returning to the
        // menu must still work when the heading did not change.
        auto* members = qobject_cast<MemberSubScreen*>(screen->rightSideView());
        settle();
        QTest::mouseClick(members->tile("1"), Qt::LeftButton);
        // The members page (or its stand-in) replaces the menu.
        QVERIFY(screen->rightSideView() && !qobject_cast<MemberSubScreen*>(screen->rightSideView()));
        QCOMPARE(screen->topBar()->headingText(), QStringLiteral("Members"));
        QTest::mouseClick(screen->leftMenu()->entry(1), Qt::LeftButton);
        QVERIFY(qobject_cast<MemberSubScreen*>(screen->rightSideView()));
    }

    // Checks that a tile activated after keyboard focus passes the focus into the page that
    // replaces the menu, and not to any menu entry.
    void aTileChosenByKeyboardHandsTheFocusToItsScreen()
    {
        // The pressed tile goes with its menu: the focus moves into the new screen, not round the
        // chain to "Overview", whose focus ring would then stand beside the selected entry.
        MainScreen* screen = show();
        QWidget* window = Navigator::instance().window();
        // Focus only moves inside an active window, so the test waits for activation before
        // setting focus.
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        screen->leftMenu()->entry(2)->click();
        auto* menu = qobject_cast<FeeSubScreen*>(screen->rightSideView());
        QVERIFY(menu);
        settle();
        HoverTile* tile = menu->tile("2");
        // TabFocusReason mimics reaching the tile by keyboard, as opposed to the mouse clicks used
        // elsewhere.
        tile->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(tile->hasFocus());
        tile->click();
        QCOMPARE(screen->rightSideView()->objectName(), QStringLiteral("CheckFeeRecords"));
        QVERIFY(QApplication::focusWidget());
        QVERIFY(screen->rightSideView()->isAncestorOf(QApplication::focusWidget()));
        // Indices 0 to 9 cover the full menu; entry() may return null for an entry this admin
        // lacks, hence the check.
        for (int i = 0; i <= 9; ++i)
            if (QWidget* entry = screen->leftMenu()->entry(i))
                QVERIFY2(!entry->hasFocus(), qPrintable(entry->objectName()));
    }

    // As the super-admin from init, each entry from 3 to 9 sets its heading and selection. Some
    // headings differ from the menu labels, for example "Contact Us" against "Contact us".
    void headingsOfTheEntries()
    {
        MainScreen* screen = show();
        const QList<std::pair<int, QString>> headings
            = {{3, "Attendance"},   {4, "Admin"},      {5, "Sale and Expence"}, {6, "Inventory"},
               {7, "Notification"}, {8, "Contact Us"}, {9, "Settings"}};
        for (const auto& [index, heading] : headings) {
            screen->onOptionClick(index);
            QCOMPARE(screen->topBar()->headingText(), heading);
            QVERIFY(screen->leftMenu()->entry(index)->isSelected());
        }
    }

    // A missing name and username each show "N/A". The greeting keeps its ", " prefix, giving ",
    // N/A".
    void adminWithoutNameShowsNA()
    {
        Commons::setAdmin(admin(QStringLiteral("0"), std::nullopt, std::nullopt));
        MainScreen* screen = show();
        QCOMPARE(screen->topBar()->adminCard()->nameText(), QStringLiteral("N/A"));
        QCOMPARE(screen->topBar()->adminCard()->usernameText(), QStringLiteral("N/A"));
        QCOMPARE(screen->dashboard()->adminCard()->nameText(), QStringLiteral("N/A"));
        QCOMPARE(screen->dashboard()->greetingName(), QStringLiteral(", N/A"));
        QCOMPARE(screen->dashboard()->roleText(), QStringLiteral("(Admin)"));
    }

    // With a 30 ms period, at least three requests to each endpoint prove the timer runs. Logout
    // must stop the timer, empty the admins box and open the sign-in screen.
    void noRequestsAfterLogout()
    {
        MainScreen::setRefreshIntervalMs(30);
        MainScreen* screen = show();
        QTRY_VERIFY(requestsTo("/Test/dashboardApi.php") >= 3 && requestsTo("/Test/getNotificationsCount.php") >= 3);

        QTest::mouseClick(screen->leftMenu()->logoutButton(), Qt::LeftButton);
        QVERIFY(!screen->refreshTimer());
        QVERIFY(Dbfunctions::getAllAdmins().isEmpty());
        QVERIFY(qobject_cast<AdminLoginScreen*>(Navigator::instance().currentScreen()));

        // The first wait lets answers already sent arrive. After that, the count must stay fixed
        // for about thirteen periods.
        QTest::qWait(150); // answers still under way may land
        const qsizetype seen = server->requests().size();
        QTest::qWait(400); // a dozen periods
        QCOMPARE(server->requests().size(), seen);
    }

    // Destroying the screen through the navigator, without logging out, must also end the periodic
    // requests. The QPointer turning null proves the screen was deleted.
    void noRequestsAfterTheScreenIsGone()
    {
        MainScreen::setRefreshIntervalMs(30);
        QPointer<MainScreen> screen = show();
        QTRY_VERIFY(requestsTo("/Test/dashboardApi.php") >= 2);
        Navigator::instance().reset();
        QVERIFY(!screen);
        QTest::qWait(150);
        const qsizetype seen = server->requests().size();
        QTest::qWait(400);
        QCOMPARE(server->requests().size(), seen);
    }

    // The admins box cannot be emptied: the admin would be signed in again at the next start, so
    // the frame stays, keeps refreshing and says why.
    void logoutThatCannotClearTheAdminsStays()
    {
        MainScreen* screen = show();
        // Closing the store makes the logout's attempt to clear the admins fail.
        LocalStore::close(); // every store call now fails
        QTest::mouseClick(screen->leftMenu()->logoutButton(), Qt::LeftButton);
        // On failure the screen stays current, the timer survives, and one "Error" dialog starting
        // with "Logout failed: " explains why.
        QCOMPARE(Navigator::instance().currentScreen(), screen);
        QVERIFY(screen->refreshTimer());
        QCOMPARE(feedback->dialogs().size(), 1);
        QCOMPARE(feedback->dialogs().first().title, QStringLiteral("Error"));
        QVERIFY(feedback->dialogs().first().message.startsWith(QStringLiteral("Logout failed: ")));

        // Reopening the same directory shows the admin record still there. A second logout then
        // succeeds normally.
        QCOMPARE(LocalStore::open(m_dir->path()), QString());
        QCOMPARE(Dbfunctions::getAllAdmins().size(), 1); // still on disk: nothing was lost
        QTest::mouseClick(screen->leftMenu()->logoutButton(), Qt::LeftButton);
        QVERIFY(qobject_cast<AdminLoginScreen*>(Navigator::instance().currentScreen()));
        QVERIFY(Dbfunctions::getAllAdmins().isEmpty());
    }

    // A count that grew, answered after logout: no chime, no dialog and no dot over the sign-in.
    void aPollAnsweredAfterLogoutStaysSilent()
    {
        // A held reply keeps the count request open until the test releases it after logout.
        m_count = Reply::held();
        MainScreen* screen = show();
        // Exactly one count request: the first poll, still unanswered.
        QTRY_COMPARE(requestsTo("/Test/getNotificationsCount.php"), 1);
        QTest::mouseClick(screen->leftMenu()->logoutButton(), Qt::LeftButton);
        QVERIFY(qobject_cast<AdminLoginScreen*>(Navigator::instance().currentScreen()));
        // Count 5 is above the stored count, which would normally be announced.
        server->releaseHeld(Reply::json(200, {{"count", 5}}));
        // The "5" line in the sink shows the late answer was handled before the checks below run.
        QTRY_VERIFY(m_lines.contains(QStringLiteral("5")));
        // A short wait lets any queued chime or dialog appear before the test checks that none
        // did.
        QTest::qWait(10);
        QCOMPARE(m_buzzes, 0);
        QVERIFY(!Navigator::instance().window()->findChild<OverlayDialog*>("newNotificationDialog"));
        QVERIFY(!Commons::showNotificationIcon().value());
        // Nothing was stored, so the next sign-in compares against no count and still announces
        // the new notifications.
        QVERIFY(Dbfunctions::getAllNotifictionsCount().isEmpty()); // the next sign-in still announces it
    }

    // Each row gives a moment, the Monday of its week, and the marked tile, which is the number of
    // days since that Monday (Monday 0, Wednesday 2, Sunday 6). It also gives the month label for
    // each of the seven tiles. A week crossing a month or year end mixes labels, and the names
    // follow the table in nameTables.
    void weekBand_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDate>("monday");
        QTest::addColumn<int>("marked");
        QTest::addColumn<QStringList>("months");
        const QStringList march(7, "Mar");
        QTest::newRow("Wednesday") << QDateTime(QDate(2025, 3, 5), QTime(9, 0)) << QDate(2025, 3, 3) << 2 << march;
        QTest::newRow("Sunday") << QDateTime(QDate(2025, 3, 9), QTime(23, 59)) << QDate(2025, 3, 3) << 6 << march;
        QTest::newRow("Monday just after midnight")
            << QDateTime(QDate(2025, 3, 3), QTime(0, 1)) << QDate(2025, 3, 3) << 0 << march;
        QTest::newRow("two months") << QDateTime(QDate(2025, 1, 1), QTime(12, 0)) << QDate(2024, 12, 30) << 2
                                    << QStringList{"Dec", "Dec", "Jan", "Jan", "Jan", "Jan", "Jan"};
        QTest::newRow("April into May") << QDateTime(QDate(2025, 5, 1), QTime(12, 0)) << QDate(2025, 4, 28) << 3
                                        << QStringList{"April", "April", "April", "May", "May", "May", "May"};
        // Late on the Sunday the clocks went back: 144 hours earlier is already Tuesday.
        QTest::newRow("clocks went back this week")
            << QDateTime(QDate(2025, 10, 26), QTime(23, 30), QTimeZone("Europe/Berlin")) << QDate(2025, 10, 20) << 6
            << QStringList(7, "Oct");
    }
    // Passing the moment to getCurrentWeekDates also sets todayDayOfMonth, which must equal that
    // moment's day of the month.
    void weekBand()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDate, monday);
        QFETCH(int, marked);
        QFETCH(QStringList, months);
        MainScreen* screen = show();
        const QList<QDate> week = screen->getCurrentWeekDates(now);
        QCOMPARE(week.size(), 7);
        QCOMPARE(screen->todayDayOfMonth(), now.date().day());
        const QStringList weekdays{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        const auto tiles = screen->dashboard()->weekBand()->tiles();
        for (int i = 0; i < 7; ++i) {
            // The week runs on consecutive days from the expected Monday; the weekday, day and
            // month labels come from the same dates.
            QCOMPARE(week[i], monday.addDays(i));
            QCOMPARE(tiles[i]->weekdayText(), weekdays[i]);
            QCOMPARE(tiles[i]->dayText(), QString::number(monday.addDays(i).day()));
            QCOMPARE(tiles[i]->monthText(), months[i]);
        }
        QCOMPARE(screen->dashboard()->weekBand()->markedIndex(), marked);
        // Each tile is the window width divided by 10.5, rounded; a 1050 px window gives 100 px
        // tiles.
        for (auto* tile : tiles)
            QCOMPARE(tile->width(), qRound(Navigator::instance().window()->width() / 10.5));
    }

    // Weekdays are 1-based from Monday to Sunday, and months are 1-based. Out-of-range values give
    // "N/A" and "Invalid month". Month names mix abbreviations with full names such as "April" and
    // "August".
    void nameTables()
    {
        QCOMPARE(MainScreen::getCurrentWeekDayName(1), QStringLiteral("Mon"));
        QCOMPARE(MainScreen::getCurrentWeekDayName(7), QStringLiteral("Sun"));
        QCOMPARE(MainScreen::getCurrentWeekDayName(0), QStringLiteral("N/A"));
        QCOMPARE(MainScreen::getCurrentWeekDayName(8), QStringLiteral("N/A"));
        const QStringList months{"Jan",  "Feb",    "Mar", "April", "May", "June",
                                 "July", "August", "Sep", "Oct",   "Nov", "Dec"};
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(MainScreen::getCurrentMonthName(m), months[m - 1]);
        QCOMPARE(MainScreen::getCurrentMonthName(13), QStringLiteral("Invalid month"));
        QCOMPARE(MainScreen::getCurrentMonthName(0), QStringLiteral("Invalid month"));
    }

    // The cards read present, students, added this month, and admins, matching the distinct totals
    // of dashboardAnswer. QTRY waits for the asynchronous first answer.
    void dashboardShowsTotalsAndDecodableCodes()
    {
        MainScreen* screen = show();
        const auto cards = screen->dashboard()->totals();
        QTRY_COMPARE(cards[0]->valueText(), QStringLiteral("5"));
        QCOMPARE(cards[1]->valueText(), QStringLiteral("0")); // "total_students" 0
        QCOMPARE(cards[2]->valueText(), QStringLiteral("2"));
        QCOMPARE(cards[3]->valueText(), QStringLiteral("3"));
        QStringList titles, captions;
        for (auto* card : cards) {
            titles << card->titleText();
            captions << card->captionText();
        }
        QCOMPARE(titles, (QStringList{"Today Present", "Total Members", "New Members", "Total Admins"}));
        QCOMPARE(captions, (QStringList{"Marked Attendance", "Active Members", " Members Added this Month", "Admins"}));
        QCOMPARE(screen->dashboard()->findChild<QLabel*>("gymName")->text(), QStringLiteral("Iron House"));
        QCOMPARE(screen->dashboard()->greetingName(), QStringLiteral(", Bilal"));

        // The first request the service received must be the dashboard, ahead of the notification
        // count.
        const auto request = server->requests().first();
        QVERIFY(request.path() == "/Test/dashboardApi.php"); // the dashboard is asked before the poll

        // The codes can only be checked by decoding them, which needs the optional decoder.
        if (!QrDecode::available())
            QSKIP("ZXing is not installed");
        auto* apps = screen->dashboard()->appsCard();
        QTRY_COMPARE(apps->androidCode()->text(), QStringLiteral("https://play.example/zentara"));
        QCOMPARE(QrDecode::decode(apps->androidCode()->grab().toImage()),
                 std::optional<QString>("https://play.example/zentara"));
        QCOMPARE(QrDecode::decode(apps->iosCode()->grab().toImage()),
                 std::optional<QString>("https://apps.example/zentara"));

        // New links redraw the codes.
        m_dashboard = Reply::json(200, dashboardAnswer("https://play.example/v2", "https://apps.example/v2"));
        // syncWait returns only when this run of runDashboardData has finished, so the redrawn
        // code can be read at once.
        syncWait(screen->runDashboardData());
        QCOMPARE(QrDecode::decode(apps->androidCode()->grab().toImage()),
                 std::optional<QString>("https://play.example/v2"));
    }

    // A key that is absent and a key set to null both show "-": index 3 is admins and index 2 is
    // added this month.
    void dashboardMissingTotalShowsADash()
    {
        QJsonObject answer = dashboardAnswer("a", "b");
        answer.remove("total_admins");
        answer["added_this_month"] = QJsonValue::Null;
        m_dashboard = Reply::json(200, answer);
        MainScreen* screen = show();
        QTRY_COMPARE(screen->dashboard()->totals()[3]->valueText(), QStringLiteral("-"));
        QCOMPARE(screen->dashboard()->totals()[2]->valueText(), QStringLiteral("-"));
    }

    // An answer without qr_Data still updates the totals (admins becomes 9) but keeps the old
    // links. It prints an error line and a stack trace and shows the user nothing.
    void dashboardWithoutQrDataKeepsTheLinksAndPrints()
    {
        MainScreen* screen = show();
        QTRY_COMPARE(screen->dashboardTexts().androidLink.value(), QStringLiteral("https://play.example/zentara"));
        // The start-up poll must have finished, so none of its output lands in the lines counted
        // below.
        QTRY_VERIFY(!screen->notificationPoll().isFirstPoll());
        QJsonObject answer = dashboardAnswer("x", "y");
        answer.remove("qr_Data");
        answer["total_admins"] = 9;
        m_dashboard = Reply::json(200, answer);
        m_lines.clear();
        syncWait(screen->runDashboardData());
        QCOMPARE(screen->dashboardTexts().totalAdmins.value(), QStringLiteral("9"));
        QCOMPARE(screen->dashboardTexts().androidLink.value(), QStringLiteral("https://play.example/zentara"));
        QCOMPARE(m_lines.size(), 2);
        QVERIFY(m_lines[0].startsWith(QStringLiteral("❌ ERROR in runDashboardData: ")));
        QVERIFY(m_lines[1].startsWith(QStringLiteral("STACKTRACE:\n")));
        QVERIFY(feedback->messages().isEmpty());
    }

    // A 500 status is dropped silently. A body that is not JSON, or a total of the wrong type,
    // prints the error and stack trace lines, which makes 2.
    void dashboardFailuresChangeNothing_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<int>("printed");
        QTest::newRow("status 500") << Reply::json(500, dashboardAnswer("x", "y")) << 0;
        QTest::newRow("not JSON") << Reply::raw(200, "text/html", "<html>oops</html>") << 2;
        QTest::newRow("wrong kind") << Reply::json(200, {{"total_students", "many"}}) << 2;
    }
    // None of the failing answers may overwrite totals or links from the good start-up answer, or
    // show the user a message.
    void dashboardFailuresChangeNothing()
    {
        QFETCH(Reply, reply);
        MainScreen* screen = show();
        QTRY_COMPARE(screen->dashboardTexts().totalAdmins.value(), QStringLiteral("3"));
        QTRY_VERIFY(!screen->notificationPoll().isFirstPoll());
        m_dashboard = reply;
        m_lines.clear();
        syncWait(screen->runDashboardData());
        QCOMPARE(screen->dashboardTexts().totalAdmins.value(), QStringLiteral("3"));
        QCOMPARE(screen->dashboardTexts().iosLink.value(), QStringLiteral("https://apps.example/zentara"));
        QTEST(int(m_lines.size()), "printed");
        QVERIFY(feedback->messages().isEmpty());
    }

    // The attendance dialog shows a 300×300 code for the service's attendance address. A click at
    // (5, 5), outside the card, closes it without any request being made.
    void attendanceCodeCarriesTheAttendanceAddress()
    {
        MainScreen* screen = show();
        QTest::mouseClick(screen->dashboard()->appsCard()->attendanceQrButton(), Qt::LeftButton);
        auto* dialog = Navigator::instance().window()->findChild<OverlayDialog*>("attendanceQrDialog");
        QVERIFY(dialog);
        QVERIFY(dialog->isOpen());
        QCOMPARE(dialog->findChild<QLabel*>("dialogTitle")->text(), QStringLiteral("Attendance QR"));
        auto* code = dialog->findChild<QrCodeView*>("attendanceQr");
        QCOMPARE(code->size(), QSize(300, 300));
        QCOMPARE(code->text(), server->baseUrl() + QStringLiteral("/Test/markStudentAttendance.php"));
        if (QrDecode::available())
            QCOMPARE(QrDecode::decode(code->grab().toImage()), std::optional<QString>(code->text()));
        const qsizetype before = server->requests().size();
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5)); // outside the card
        QTRY_VERIFY(!dialog || !dialog->isOpen());
        QCOMPARE(server->requests().size(), before); // the address itself is never requested
    }

    // Count 3 against no stored count chimes once, opens the dialog, and shows the dot on both
    // bells. The count is stored as the string "3", so an unchanged count at the next poll stays
    // silent.
    void aGrownCountIsAnnounced()
    {
        m_count = Reply::json(200, {{"count", 3}});
        MainScreen* screen = show();
        QTRY_COMPARE(m_buzzes, 1);
        auto* dialog = Navigator::instance().window()->findChild<OverlayDialog*>("newNotificationDialog");
        QVERIFY(dialog && dialog->isOpen());
        QCOMPARE(dialog->findChild<QLabel*>("dialogTitle")->text(), QStringLiteral("New Notification"));
        QCOMPARE(dialog->findChild<QLabel*>("dialogMessage")->text(),
                 QStringLiteral("New Notification has been Received, please check."));
        QCOMPARE(dialog->findChild<QPushButton*>("dialogOk")->text(), QStringLiteral("OK"));
        QVERIFY(screen->dashboard()->adminCard()->bell()->isDotShown());
        QVERIFY(screen->topBar()->adminCard()->bell()->isDotShown());
        QCOMPARE(Dbfunctions::getAllNotifictionsCount().first().count, QStringLiteral("3"));

        // The same count at the next tick announces nothing more.
        syncWait(screen->getNotificationsInfo());
        QCOMPARE(m_buzzes, 1);
        QTest::mouseClick(dialog->findChild<QPushButton*>("dialogOk"), Qt::LeftButton);
        QTRY_VERIFY(!dialog || !dialog->isOpen());
    }

    // A 404 answer and a 200 answer with an empty data array are both treated as an empty list.
    void openingTheNotificationsRemovesTheDotEvenWhenEmpty_data()
    {
        QTest::addColumn<Reply>("list");
        QTest::newRow("404") << Reply::json(404, {{"message", "NO DATA"}});
        QTest::newRow("200, no records") << Reply::json(
            200, {{"message", "DATA FETCHED SUCCESSFULLY"}, {"data", QJsonArray{}}});
    }
    // With the flag set as if a poll had found news, opening Notifications (index 7) clears it and
    // hides the bell dot, even when no records come back.
    void openingTheNotificationsRemovesTheDotEvenWhenEmpty()
    {
        QFETCH(Reply, list);
        m_list = list;
        MainScreen* screen = show();
        Commons::showNotificationIcon().set(true);
        screen->onOptionClick(7);
        auto* page = qobject_cast<Notifications*>(screen->rightSideView());
        QVERIFY(page);
        QTRY_VERIFY(!page->isLoading());
        QVERIFY(!Commons::showNotificationIcon().value());
        QVERIFY(!screen->topBar()->adminCard()->bell()->isDotShown());
        QCOMPARE(page->recordsFoundText(), QStringLiteral("Records Found: 0"));
        QVERIFY(page->rows().isEmpty());
    }

    // An unreadable list still ends the loading state. It keeps the dot and shows one "Error"
    // dialog.
    void aListThatCannotBeReadEndsTheLoadingAndKeepsTheDot()
    {
        m_list = Reply::raw(200, "text/html", "<html>");
        MainScreen* screen = show();
        Commons::showNotificationIcon().set(true);
        screen->onOptionClick(7);
        auto* page = qobject_cast<Notifications*>(screen->rightSideView());
        QTRY_VERIFY(!page->isLoading());
        QVERIFY(Commons::showNotificationIcon().value());
        QCOMPARE(feedback->dialogs().size(), 1);
        QCOMPARE(feedback->dialogs().first().title, QStringLiteral("Error"));
    }

    // Rows come in reverse order of the data, so the later record is first. A null title shows as
    // empty text, and a missing date_time gives an empty date. date_time is split into its date
    // part and its trailing time.
    void notificationsNewestFirstAndClearAll()
    {
        m_list = Reply::json(
            200,
            {{"message", "DATA FETCHED SUCCESSFULLY"},
             {"data",
              QJsonArray{
                  QJsonObject{
                      {"id", "1"}, {"title", "Fee due"}, {"message", "Pay"}, {"date_time", "01 Mar, 2025 10:00:00"}},
                  QJsonObject{{"id", "2"}, {"title", QJsonValue::Null}, {"message", "No title"}}}}});
        MainScreen* screen = show();
        screen->onOptionClick(7);
        auto* page = qobject_cast<Notifications*>(screen->rightSideView());
        QTRY_VERIFY(!page->isLoading());
        QCOMPARE(page->recordsFoundText(), QStringLiteral("Records Found: 2"));
        const auto rows = page->rows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0]->titleText(), QString()); // the last sent comes first, drawn without a title
        QCOMPARE(rows[0]->messageText(), QStringLiteral("No title"));
        QCOMPARE(rows[0]->dateText(), QString());
        QCOMPARE(rows[1]->titleText(), QStringLiteral("Fee due"));
        QCOMPARE(rows[1]->dateText(), QStringLiteral("01 Mar, 2025"));
        QCOMPARE(rows[1]->timeText(), QStringLiteral("10:00:00"));

        // "Cancel" sends nothing.
        feedback->queueConfirmAnswers({false, true});
        QTest::mouseClick(page->clearAllButton(), Qt::LeftButton);
        QCOMPARE(requestsTo("/Test/clearAllNotifications.php"), 0);
        QCOMPARE(page->rows().size(), 2);

        // The second click asks with the fixed title and question, sends one clear request, and
        // empties the list.
        QTest::mouseClick(page->clearAllButton(), Qt::LeftButton);
        const auto confirms = feedback->calls(FeedbackRecorder::Kind::Confirm);
        QCOMPARE(confirms.size(), 2);
        QCOMPARE(confirms.last().title, QStringLiteral("Delete All Notifications"));
        QCOMPARE(confirms.last().message, QStringLiteral("Are you sure to delete All Notifications?"));
        QTRY_COMPARE(page->recordsFoundText(), QStringLiteral("Records Found: 0"));
        QVERIFY(page->rows().isEmpty());
        QCOMPARE(requestsTo("/Test/clearAllNotifications.php"), 1);
    }

    // In a 1024×700 window, a single row must keep its own height and not stretch to fill the
    // list. It may be at most its height-for-width or size hint plus 4 px, and below 140 px.
    void aSingleNotificationIsOneCompactRow()
    {
        m_list = Reply::json(200,
                             {{"message", "DATA FETCHED SUCCESSFULLY"},
                              {"data",
                               QJsonArray{QJsonObject{{"id", "1"},
                                                      {"title", "Fee Not Paid"},
                                                      {"message", "Ali (ID 5) has not paid the fee."},
                                                      {"date_time", "01 Mar, 2025 10:00:00"}}}}});
        MainScreen* screen = show();
        screen->window()->resize(1024, 700);
        screen->onOptionClick(7);
        auto* page = qobject_cast<Notifications*>(screen->rightSideView());
        QTRY_VERIFY(!page->isLoading());
        const auto rows = page->rows();
        QCOMPARE(rows.size(), 1);
        QTRY_VERIFY(rows.first()->isVisible());
        // As high as its two lines of text and their margins, not the height of the list.
        const int wanted = rows.first()->heightForWidth(rows.first()->width());
        const int height = rows.first()->height();
        QVERIFY2(height <= std::max(wanted, rows.first()->sizeHint().height()) + 4,
                 qPrintable(QStringLiteral("row %1 high, wants %2").arg(height).arg(wanted)));
        QVERIFY2(height < 140, qPrintable(QString::number(height)));
    }

    // A row whose text starts with a right-to-left name gets one left-to-right mark in front. The
    // text then reads left to right, and its length is the message length plus one.
    void notificationNamingMemberInUrduReadsLeftToRight()
    {
        // The service names the member first; an Urdu name must not turn the row's sentence round.
        const QString name = QStringLiteral("\u0639\u0644\u06CC \u0631\u0636\u0627");
        Notify notification;
        notification.title = name;
        notification.message = name + QStringLiteral(" (ID 5) has joined the gym.");
        NotificationRow row(notification, 1);
        QVERIFY(!row.messageText().isRightToLeft());
        QVERIFY(!row.titleText().isRightToLeft());
        QVERIFY(row.messageText().endsWith(notification.message.value()));
        QCOMPARE(row.messageText().size(), notification.message->size() + 1); // one left-to-right mark
    }

    // The switch writes one record under integer key 0 of the "settings" box, with "1" or "0" as
    // text. Before the first toggle there is no record; toggling again overwrites the same key. A
    // fresh page reads the stored value back.
    void settingsSwitchStoresOneRecordUnderKeyZero()
    {
        MainScreen* screen = show();
        screen->onOptionClick(9);
        auto* settings = qobject_cast<SettingsScreen*>(screen->rightSideView());
        QVERIFY(settings);
        QVERIFY(!settings->keepFixedFee());
        QVERIFY(!Dbfunctions::getSettings());

        QTest::mouseClick(settings->keepFixedFeeSwitch(), Qt::LeftButton);
        QVERIFY(settings->keepFixedFee());
        Box* box = LocalStore::box(QStringLiteral("settings"));
        QCOMPARE(box->keys().size(), 1);
        QVERIFY(box->keys().first().isInt());
        QCOMPARE(box->keys().first().toInt(), 0u);
        QCOMPARE(Dbfunctions::getSettings()->keepFixedFee, QStringLiteral("1"));
        QCOMPARE(Dbfunctions::getSettings()->id, 0);
        QVERIFY(SettingsScreen::isKeepFixedFeeOn());

        // A fresh page shows what is stored.
        screen->onOptionClick(9);
        settings = qobject_cast<SettingsScreen*>(screen->rightSideView());
        QVERIFY(settings->keepFixedFee());
        QTest::mouseClick(settings->keepFixedFeeSwitch(), Qt::LeftButton);
        QCOMPARE(box->keys().size(), 1);
        QCOMPARE(Dbfunctions::getSettings()->keepFixedFee, QStringLiteral("0"));
        QVERIFY(!SettingsScreen::isKeepFixedFeeOn());
    }

    // The contact details come from AppConfig::current, so the test sets its own and reads them
    // back through the labels' object names. For the two values, the accessible name is the
    // caption and the text interface returns the label's whole text.
    void contactPageShowsTheConfiguredContacts()
    {
        AppConfig config = AppConfig::current();
        config.contactPersonName = QStringLiteral("Sana Tariq");
        config.contactPhone = QStringLiteral("+92 321 1234567");
        config.contactEmail = QStringLiteral("help@gym.example");
        AppConfig::setCurrent(config);
        MainScreen* screen = show();
        screen->onOptionClick(8);
        auto* page = qobject_cast<ContactUsScreen*>(screen->rightSideView());
        QVERIFY(page);
        QCOMPARE(screen->topBar()->headingText(), QStringLiteral("Contact Us"));
        QCOMPARE(page->findChild<QLabel*>("contactHeading")->text(), QStringLiteral("Contact Information"));
        QCOMPARE(page->findChild<QLabel*>("directorValue")->text(), config.contactPersonName);
        QCOMPARE(page->findChild<QLabel*>("phoneLabel")->text(), QStringLiteral("Phone and Whatsapp"));
        QCOMPARE(page->findChild<QLabel*>("phoneValue")->text(), config.contactPhone);
        QCOMPARE(page->findChild<QLabel*>("emailLabel")->text(), QStringLiteral("Gmail"));
        QCOMPARE(page->findChild<QLabel*>("emailValue")->text(), config.contactEmail);
        // A screen reader hears each value under its caption, and the value as its text.
        const QList<std::pair<const char*, QString>> values{{"phoneValue", "Phone and Whatsapp"},
                                                            {"emailValue", "Gmail"}};
        for (const auto& [name, caption] : values) {
            QAccessibleInterface* value = QAccessible::queryAccessibleInterface(page->findChild<QLabel*>(name));
            QVERIFY(value);
            QCOMPARE(value->text(QAccessible::Name), caption);
            QAccessibleTextInterface* text = value->textInterface();
            QVERIFY2(text, name);
            QCOMPARE(text->text(0, text->characterCount()), page->findChild<QLabel*>(name)->text());
        }
    }

private:
    // Lets pending layouts run, as they have long before a person can click.
    static void settle() { QTest::qWait(10); }

    // The screen is pushed onto the navigator, which deletes it on reset in cleanup and init. An
    // unexposed window only warns, so headless runs can continue.
    MainScreen* show()
    {
        auto* screen = new MainScreen;
        Navigator::instance().push(screen);
        Navigator::instance().window()->show();
        if (!QTest::qWaitForWindowExposed(Navigator::instance().window()))
            qWarning("window not exposed");
        return screen;
    }

    // Counts requests whose path equals path exactly; each match adds the bool as 1.
    int requestsTo(const QByteArray& path) const
    {
        int n = 0;
        for (const auto& request : server->requests())
            n += request.path() == path;
        return n;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    // Read by the handler for each request; tests swap these to script later answers.
    Reply m_dashboard;
    Reply m_count;
    Reply m_list;
    // Chimes since init, counted by the buzzer set there.
    int m_buzzes = 0;
    // Diagnostic lines since init or since the last clear in a test.
    QStringList m_lines;
};

// QTEST_MAIN builds the application and runs each slot between init and cleanup. The moc include
// is needed because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(tst_MainScreen)
#include "tst_mainscreen.moc"
