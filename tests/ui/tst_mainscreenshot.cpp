// The main screen as a super-admin sees it, rendered whole: the dashboard's codes must still be
// readable in the window's picture (not clipped or squeezed by the layout). With
// ZENTARA_SCREENSHOT_DIR set, the picture is also saved there as main-screen.png.

#include "core/Commons.h"
#include "service/ServiceClient.h"
#include "store/Dbfunctions.h"
#include "store/LocalStore.h"
#include "support/FeedbackRecorder.h"
#include "support/QrDecode.h"
#include "support/ScriptedHttpServer.h"
#include "ui/main/AppsCard.h"
#include "ui/main/DashboardView.h"
#include "ui/main/MainScreen.h"
#include "ui/main/TotalsCard.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/QrCodeView.h"

#include <QApplication>
#include <QDir>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using Reply = ScriptedHttpServer::Reply;

// Two slots run in order: initTestCase installs the theme on the application once, then
// superAdminDashboard builds the screen, grabs its picture and decodes both codes from it.
class tst_MainScreenshot : public QObject
{
    Q_OBJECT

private slots:
    // Runs before any test function, so the theme is in place before the first widget is built.
    void initTestCase() { Theme::install(*qobject_cast<QApplication*>(QCoreApplication::instance())); }

    void superAdminDashboard()
    {
        QTemporaryDir dir;
        // An empty error text from open means the store opened in the temporary directory, which
        // is removed when `dir` goes out of scope.
        QCOMPARE(LocalStore::open(dir.path()), QString());
        ScriptedHttpServer server;
        ServiceClient::setBaseUrl(server.baseUrl());
        // The dashboard path gets fixed totals and two app links, and the codes are drawn from
        // those links. Any other path gets a zero count, so the screen's other requests still
        // succeed.
        server.setHandler([](const ScriptedHttpServer::Request& request) {
            if (request.path() == "/Test/dashboardApi.php")
                return Reply::json(
                    200,
                    {{"status", 200},
                     {"total_students", 248},
                     {"total_students_present", 57},
                     {"added_this_month", 12},
                     {"total_admins", 3},
                     {"qr_Data",
                      QJsonObject{
                          {"id", "1"},
                          {"android_app_link", "https://play.google.com/store/apps/details?id=app.zentara.member"},
                          {"ios_app_link", "https://apps.apple.com/app/zentara-member/id6470000000"}}}});
            return Reply::json(200, {{"count", 0}});
        });
        FeedbackRecorder feedback;
        // An empty buzzer, so anything the screen buzzes for does nothing here.
        MainScreen::setBuzzer([] {});

        Subscriber gym;
        gym.id = QStringLiteral("7");
        gym.gym_name = QStringLiteral("Iron House Fitness");
        Commons::setSubscriber(gym);
        Admin admin;
        admin.name = QStringLiteral("Bilal Ahmed");
        // Type "1" is the super-admin whose view the header comment describes.
        admin.type = QStringLiteral("1");
        admin.username = QStringLiteral("bilal");
        Commons::setAdmin(admin);

        auto* screen = new MainScreen;
        Navigator::instance().push(screen);
        QWidget* window = Navigator::instance().window();
        // The picture and the bounds check below are both taken at this fixed window size.
        window->resize(1366, 768);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The first totals card must show the present count, 57 (not the total of 248). That
        // proves the dashboard reply arrived and was applied.
        QTRY_COMPARE(screen->dashboard()->totals().first()->valueText(), QStringLiteral("57"));
        QTRY_VERIFY(screen->dashboard()->appsCard()->iosCode()->hasCode());
        // A short wait lets pending layout and paint events run before the grab.
        QTest::qWait(50);

        const QImage shot = window->grab().toImage();
        if (const QByteArray target = qgetenv("ZENTARA_SCREENSHOT_DIR"); !target.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(target));
            // Saving is optional; when a directory is given, a failed save fails the test.
            QVERIFY(shot.save(QString::fromLocal8Bit(target) + QStringLiteral("/main-screen.png")));
        }

        // The picture is saved before the skip, so it is produced even without a decoder.
        if (!QrDecode::available())
            QSKIP("ZXing is not installed");
        for (QrCodeView* code :
             {screen->dashboard()->appsCard()->androidCode(), screen->dashboard()->appsCard()->iosCode()}) {
            // Maps the code's corner into window coordinates, so the crop is taken from the
            // grabbed picture.
            const QRect area(code->mapTo(window, QPoint(0, 0)), code->size());
            QVERIFY(window->rect().contains(area));
            // A clipped or squeezed code would not decode back to exactly the text the view
            // encodes.
            QCOMPARE(QrDecode::decode(shot.copy(area)), std::optional<QString>(code->text()));
        }
        // Removes the screen and closes the store that this test opened.
        Navigator::instance().reset();
        LocalStore::close();
    }
};

QTEST_MAIN(tst_MainScreenshot)
#include "tst_mainscreenshot.moc"
