// Start-up routing: the splash decides, after two seconds, on what the boxes hold alone.
#include "core/Commons.h"
#include "core/StartupRoute.h"
#include "store/Dbfunctions.h"
#include "store/LocalStore.h"
#include "ui/main/MainScreen.h"
#include "ui/shell/Navigator.h"
#include "ui/signin/AdminLoginScreen.h"
#include "ui/signin/ZentaraLogin.h"
#include "ui/startup/MyApp.h"
#include "ui/startup/SplashScreen.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds a subscriber whose id is the only part that varies; the gym name and username are fixed,
// so tests that store two subscribers tell them apart by id alone.
Subscriber gym(const QString& id)
{
    Subscriber s;
    s.id = id;
    s.gym_name = QStringLiteral("Iron House");
    s.username = QStringLiteral("ironhouse");
    return s;
}

// Builds an admin tied to subscriber id "7" with type "1"; the username is the lower-cased name,
// so each name passed in gives its own username.
Admin admin(const QString& id, const QString& name)
{
    Admin a;
    a.id = id;
    a.subscriber_id = QStringLiteral("7");
    a.name = name;
    a.type = QStringLiteral("1");
    a.username = name.toLower();
    return a;
}

// Builds a fee row whose standard fee is the given text, while the premium and admission fees stay
// fixed; amounts go in as strings because the record fields hold text.
MonthlyFee fees(const QString& id, const QString& standard)
{
    MonthlyFee f;
    f.id = id;
    f.standard_monthly_fee = standard;
    f.premium_monthly_fee = QStringLiteral("3500");
    f.admission_fee = QStringLiteral("1000");
    return f;
}

} // namespace

// Each slot runs on a fresh store: init opens it in the shared temporary folder, and cleanup
// closes it and deletes every file there, so no record carries over from one test to the next.
class TestStartup : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        // LocalStore::open returns an empty string on success and the error text otherwise, so
        // QCOMPARE prints the cause when opening fails.
        QCOMPARE(LocalStore::open(dir.path()), QString());
    }
    void cleanup()
    {
        // The navigator is a process-wide singleton, so its stack is reset here; otherwise screens
        // pushed by one test would still be on it in the next.
        Navigator::instance().reset();
        LocalStore::close();
        // Only the files go; the folder itself belongs to the QTemporaryDir member for the whole
        // run.
        for (const QString& f : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(dir.filePath(f));
    }

    // The four rows cover every combination of the two flags: without a gym account the route is
    // the sign-in screen whatever admin is stored, and the admin matters only once a gym account
    // exists.
    void routes_data()
    {
        QTest::addColumn<bool>("withGym");
        QTest::addColumn<bool>("withAdmin");
        QTest::addColumn<QString>("screen");
        QTest::newRow("nothing stored") << false << false << "ZentaraLogin";
        QTest::newRow("admin without gym account") << false << true << "ZentaraLogin";
        QTest::newRow("gym account without admin") << true << false << "AdminLoginScreen";
        QTest::newRow("gym account and admin") << true << true << "MainScreen";
    }
    void routes()
    {
        QFETCH(bool, withGym);
        QFETCH(bool, withAdmin);
        QFETCH(QString, screen);
        // The gym case also stores a fee row, so routing is tested with a full schedule; the case
        // without fees is covered separately.
        if (withGym) {
            QVERIFY(Dbfunctions::addOrUpdateSubscriber(gym("7")));
            QVERIFY(Dbfunctions::addOrUpdateMonthlyFee(fees("7", "2000")));
        }
        if (withAdmin)
            QVERIFY(Dbfunctions::addOrUpdateAdmins(admin("3", "Sara")));

        // Showing the app puts the splash on the navigator as its only screen, which the depth
        // check of 1 relies on.
        MyApp app;
        app.show();
        auto& navigator = Navigator::instance();
        QVERIFY(qobject_cast<SplashScreen*>(navigator.currentScreen()));
        // Nothing happens before the two seconds are over.
        QTest::qWait(SplashScreen::routingDelayMs - 300);
        // The wait stopped 300 ms short of SplashScreen::routingDelayMs, so the depth must still
        // be 1; up to 3000 ms more are then allowed for the second screen.
        QCOMPARE(navigator.depth(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(navigator.depth(), 2, 3000);
        // The class name comes from the meta-object, so the expected text must match the screen's
        // own class exactly.
        QCOMPARE(navigator.currentScreen()->metaObject()->className(), screen.toLatin1());
        // The splash stays beneath: screens are pushed, never replaced.
        QVERIFY(qobject_cast<SplashScreen*>(navigator.window()->findChild<SplashScreen*>()));
    }

    void mainScreenRouteFillsTheSignInStateWithTheFirstRecords()
    {
        QVERIFY(Dbfunctions::addOrUpdateSubscriber(gym("9")));
        QVERIFY(Dbfunctions::addOrUpdateSubscriber(gym("12")));
        QVERIFY(Dbfunctions::addOrUpdateAdmins(admin("5", "Bilal")));
        QVERIFY(Dbfunctions::addOrUpdateAdmins(admin("14", "Ayesha")));
        QVERIFY(Dbfunctions::addOrUpdateMonthlyFee(fees("9", "2500")));
        // StartupRoute::decide both returns the destination and fills Commons with the first
        // stored records; two subscribers and two admins are stored so the test can show which of
        // them counts as first.
        QCOMPARE(StartupRoute::decide(), StartupDestination::MainScreen);
        // "First" is key order: text keys compare by character code, so "12" comes before "9".
        QCOMPARE(Commons::subscriber().id, QStringLiteral("12"));
        // The admin ids are "5" and "14"; by character code "14" sorts first, so the admin stored
        // under "14" is the one read.
        QCOMPARE(Commons::admin().name.value_or(QString()), QStringLiteral("Ayesha"));
        // Only one fee row exists, with id "9", so its standard fee "2500" is read and
        // hasMonthlyFee is true.
        QCOMPARE(Commons::monthlyFee().standard_monthly_fee.value_or(QString()), QStringLiteral("2500"));
        QVERIFY(Commons::hasMonthlyFee());
    }

    void emptyFeeScheduleStillReachesTheMainScreen()
    {
        QVERIFY(Dbfunctions::addOrUpdateSubscriber(gym("7")));
        QVERIFY(Dbfunctions::addOrUpdateAdmins(admin("3", "Sara")));
        // No fee row is stored, yet the route is still MainScreen: a missing fee schedule does not
        // block start-up.
        QCOMPARE(StartupRoute::decide(), StartupDestination::MainScreen);
    }

    void secondCopyIsRefusedAndWritesNothing()
    {
        // This process holds the boxes; a second program on the same folder must stop with the cause.
        const QString program = qEnvironmentVariable("ZENTARA_BUILD_DIR") + QStringLiteral("/app/zentara");
        // The test only runs when ZENTARA_BUILD_DIR points at a build that contains app/zentara.
        if (!QFile::exists(program))
            QSKIP("the program is not built");
        QVERIFY(Dbfunctions::addOrUpdateAdmins(admin("3", "Sara")));
        // One admin is written first, so the box file has a known size to compare with after the
        // second program exits.
        const qint64 sizeBefore = QFileInfo(dir.filePath("admins.cask")).size();
        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the second program start its window without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        second.setProcessEnvironment(env);
        second.start(program, {"--data-dir", dir.path(), "--base-url", "http://127.0.0.1:9"});
        QVERIFY(second.waitForStarted());
        QByteArray errors;
        // Standard error is read in pieces and gathered in errors, since the message may arrive
        // over several reads; up to 20 seconds are allowed.
        QTRY_VERIFY_WITH_TIMEOUT((errors += second.readAllStandardError()).contains("Zentara is already running"),
                                 20000);
        second.kill(); // the message box waits for a click that no one gives here
        second.waitForFinished();
        // An unchanged size of admins.cask shows the refused copy wrote nothing to the box.
        QCOMPARE(QFileInfo(dir.filePath("admins.cask")).size(), sizeBefore);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
