// The gym account sign-in and the admin sign-in screens, driven offscreen with keyboard and mouse.

#include "controllers/Adminlogincontroller.h"
#include "core/ControllerRegistry.h"
#include "service/ServiceClient.h"
#include "store/Dbfunctions.h"
#include "store/LocalStore.h"
#include "support/FeedbackRecorder.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedServiceTest.h"
#include "ui/main/MainScreen.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/OverlayDialog.h"
#include "ui/shell/WidgetFeedback.h"
#include "ui/signin/AdminLoginScreen.h"
#include "ui/signin/ZentaraLogin.h"
#include "ui/widgets/HeadingText.h"

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

using Reply = ScriptedHttpServer::Reply;
using Style = Feedback::SnackbarStyle;

namespace {

// Serves as the gym account saved locally by storeGymAccount and as the server's answer to a
// successful gym sign-in; its id "7" is the gymId the tests type and then expect in request lines.
QJsonObject gymAccount()
{
    return {{"id", "7"},          {"gym_name", "Iron House"}, {"owner_name", "Asad"}, {"owner_phone", "0300"},
            {"owner_cnic", "35"}, {"store_name", "Iron"},     {"country", "PK"},      {"city", "Lahore"},
            {"address", "Mall"},  {"username", "iron"}};
}

// Wraps one record as a 200 reply whose "data" is a one-element array, the shape each successful
// sign-in answer takes in these tests.
Reply withData(const QJsonObject& record)
{
    return Reply::json(200, {{"message", "ok"}, {"data", QJsonArray{record}}});
}

// Looks up a line edit by object name and stops the whole run with qFatal when it is missing, so a
// renamed input fails loudly at the lookup instead of as a null pointer later; loginButton below
// has no such check and yields null from findChild.
QLineEdit* input(QWidget* screen, const char* name)
{
    auto* edit = screen->findChild<QLineEdit*>(QString::fromLatin1(name));
    if (!edit)
        qFatal("no input %s", name);
    return edit;
}

QPushButton* loginButton(QWidget* screen)
{
    return screen->findChild<QPushButton*>(QStringLiteral("loginButton"));
}

} // namespace

class tst_SignInScreens : public ScriptedServiceTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void emptyChecks_data();
    void emptyChecks();
    void singleSpaceUserNameIsSentAsTyped();
    void gymSignInLeadsToEmptyAdminSignInThenMainScreen();
    void passwordEyeTogglesMasking_data();
    void passwordEyeTogglesMasking();
    void keyboard_data();
    void keyboard();
    void cannotConnectNeverLeavesProgressUp_data();
    void cannotConnectNeverLeavesProgressUp();
    void keysUnderTheProgressStartNoSecondSignIn_data();
    void keysUnderTheProgressStartNoSecondSignIn();

private:
    // Creates the gym or the admin screen, pushes it onto the navigator and shows the window at
    // 1200x760, so the layout checks measure against a fixed width; any string other than "gym"
    // opens the admin screen.
    QWidget* open(const QString& which)
    {
        QWidget* screen = which == "gym" ? static_cast<QWidget*>(new ZentaraLogin) : new AdminLoginScreen;
        Navigator::instance().push(screen);
        Navigator::instance().window()->resize(1200, 760);
        Navigator::instance().window()->show();
        return screen;
    }
    // QVERIFY inside a helper only returns from the helper on failure, but the failure is still
    // recorded and the test reports it.
    void storeGymAccount() { QVERIFY(Dbfunctions::addOrUpdateSubscriber(Subscriber::fromJson(gymAccount()))); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

// Each test gets a new temporary directory for the local store; the comparison treats an empty
// returned string as a successful open.
void tst_SignInScreens::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QCOMPARE(LocalStore::open(m_dir->path()), QString());
    startService();
    // Anything the main screen asks once it opens: nothing to list.
    server->setHandler([](const auto&) { return Reply::json(404, {{"message", "NO DATA"}}); });
    // Registered controllers are cleared so no earlier test's controller state leaks into this
    // one.
    ControllerRegistry::clear();
}

// Screens are removed before the registry is cleared and the service stops, and the store is
// closed before its temporary directory is deleted.
void tst_SignInScreens::cleanup()
{
    Navigator::instance().reset();
    ControllerRegistry::clear();
    stopService();
    LocalStore::close();
    m_dir.reset();
}

// One row per screen; labels and hints are listed in input order because layout() pairs them with
// inputs() by index.
void tst_SignInScreens::layout_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("hints");

    QTest::newRow("gym") << "gym"
                         << "Zentara Login"
                         << "Please enter your details to use this application"
                         << QStringList{"ID", "Username", "Password"}
                         << QStringList{"Enter your ID", "Enter your username", "Enter your password"};
    QTest::newRow("admin") << "admin" << QStringLiteral("Admin Login \U0001F44B")
                           << "Please enter your details to sign in to your account."
                           << QStringList{"Username", "Password"}
                           << QStringList{"Enter your username", "Enter your password"};
}

void tst_SignInScreens::layout()
{
    QFETCH(QString, which);
    QFETCH(QString, heading);
    QFETCH(QString, description);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, hints);

    // The cast relies on both ZentaraLogin and AdminLoginScreen being SignInPage screens that
    // provide inputs().
    auto* screen = static_cast<SignInPage*>(open(which));
    QVERIFY(QTest::qWaitForWindowExposed(Navigator::instance().window()));

    QCOMPARE(screen->findChild<QLabel*>("signInHeading")->text(), heading);
    QCOMPARE(screen->findChild<QLabel*>("signInHeading")->font().bold(), true);
    QCOMPARE(screen->findChild<QLabel*>("signInDescription")->text(), description);
    const QList<QLineEdit*> inputs = screen->inputs();
    QCOMPARE(inputs.size(), labels.size());
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        // A screen reader reads the visible label.
        QCOMPARE(inputs.at(i)->accessibleName(), labels.at(i));
        QCOMPARE(inputs.at(i)->placeholderText(), hints.at(i));
    }

    // Picture on the left half, the form in a column of at most 450 on the right half.
    QWidget* picture = screen->findChild<QWidget*>("signInPicture");
    QWidget* form = screen->findChild<QWidget*>("signInForm");
    // mapTo turns each widget's origin into the screen's coordinates, since picture and form sit
    // inside nested layouts; right() is left plus width minus one, and the one-pixel allowance
    // covers an odd split, e.g. a width of 1201 gives a half of 600.
    const QRect pictureBox(picture->mapTo(screen, QPoint(0, 0)), picture->size());
    const QRect formBox(form->mapTo(screen, QPoint(0, 0)), form->size());
    QVERIFY(pictureBox.right() <= screen->width() / 2 + 1);
    QVERIFY(formBox.left() >= screen->width() / 2);
    QVERIFY(formBox.width() <= 450);
    QCOMPARE(loginButton(screen)->text(), QStringLiteral("Login"));
    QCOMPARE(loginButton(screen)->height(), 50);
    QCOMPARE(loginButton(screen)->width(), form->width());
}

// Rows are ordered to pin down the check order ID, Username, Password: "gym: only password" still
// reports the empty ID although a later field is filled.
void tst_SignInScreens::emptyChecks_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QStringList>("typed"); // in input order
    QTest::addColumn<QString>("title");     // "": no snackbar, the request goes out
    QTest::addColumn<QString>("message");
    QTest::addColumn<Style>("style");

    QTest::newRow("gym: all empty") << "gym" << QStringList{"", "", ""} << "ID"
                                    << "ID cannot be empty!" << Style::Error;
    QTest::newRow("gym: only password") << "gym" << QStringList{"", "", "pw"} << "ID"
                                        << "ID cannot be empty!" << Style::Error;
    QTest::newRow("gym: id only") << "gym" << QStringList{"7", "", ""} << "Username"
                                  << "Username cannot be empty!" << Style::Error;
    QTest::newRow("gym: no password") << "gym" << QStringList{"7", "iron", ""} << "Password"
                                      << "Password cannot be empty!" << Style::Error;
    QTest::newRow("gym: complete") << "gym" << QStringList{"7", "iron", "pw"} << ""
                                   << "" << Style::Default;
    QTest::newRow("admin: all empty") << "admin" << QStringList{"", ""} << "Username"
                                      << "Username cannot be empty!" << Style::Error;
    QTest::newRow("admin: no password") << "admin" << QStringList{"bilal", ""} << "Password"
                                        << "Password cannot be empty!" << Style::Error;
    QTest::newRow("admin: complete") << "admin" << QStringList{"bilal", "pw"} << ""
                                     << "" << Style::Default;
}

void tst_SignInScreens::emptyChecks()
{
    QFETCH(QString, which);
    QFETCH(QStringList, typed);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(Style, style);

    // The 401 reply is queued for every row, but only the complete rows send a request and consume
    // it; the others must leave it unused.
    storeGymAccount();
    server->enqueue(Reply::json(401, {{"message", "Invalid"}}));
    auto* screen = static_cast<SignInPage*>(open(which));
    for (qsizetype i = 0; i < typed.size(); ++i)
        QTest::keyClicks(screen->inputs().at(i), typed.at(i));
    QTest::mouseClick(loginButton(screen), Qt::LeftButton);

    if (title.isEmpty()) {
        // A complete form first opens the progress indicator, then the refusal answer closes it
        // and raises exactly one dialog, with no snackbar.
        QCOMPARE(feedback->calls().first().kind, FeedbackRecorder::Kind::ProgressShown);
        QTRY_COMPARE(feedback->dialogs().size(), 1);
        QVERIFY(feedback->snackbars().isEmpty());
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(server->requests().size(), 1);
        return;
    }
    // Only the first failing check speaks, and nothing is sent.
    QCOMPARE(feedback->calls().size(), 1);
    const auto snackbar = feedback->calls().first();
    QCOMPARE(snackbar.kind, FeedbackRecorder::Kind::Snackbar);
    QCOMPARE(snackbar.title, title);
    QCOMPARE(snackbar.message, message);
    QCOMPARE(snackbar.style, style);
    // The short wait gives a wrongly sent request time to reach the server before asserting that
    // none arrived.
    QTest::qWait(50);
    QVERIFY(server->requests().isEmpty());
}

void tst_SignInScreens::singleSpaceUserNameIsSentAsTyped()
{
    server->enqueue(Reply::json(401, {{"message", "Invalid"}}));
    QWidget* screen = open("gym");
    QTest::keyClicks(input(screen, "idInput"), "7");
    // A username of a single space passes the emptiness check and goes out untrimmed: it is
    // percent-encoded as %20, as is the space inside "a b", and the query order is username,
    // password, gymId.
    QTest::keyClicks(input(screen, "usernameInput"), " ");
    QTest::keyClicks(input(screen, "passwordInput"), "a b");
    QTest::mouseClick(loginButton(screen), Qt::LeftButton);
    QTRY_COMPARE(server->requests().size(), 1);
    QCOMPARE(server->lastRequest().requestLine,
             QByteArray("GET /Test/zentaraLogin.php?username=%20&password=a%20b&gymId=7 HTTP/1.1"));
    QTRY_COMPARE(feedback->dialogs().size(), 1);
    QCOMPARE(feedback->dialogs().first().title, QStringLiteral("Wrong credentials"));
    // Refused: the inputs keep what was typed.
    QCOMPARE(input(screen, "usernameInput")->text(), QStringLiteral(" "));
}

void tst_SignInScreens::gymSignInLeadsToEmptyAdminSignInThenMainScreen()
{
    // Two replies are queued for the gym step: the first answers the gym sign-in and the second
    // the request that follows it, so the admin sign-in becomes the third request, read back below
    // as requests().at(2).
    server->enqueue(withData(gymAccount()));
    server->enqueue(withData({{"id", "3"}, {"standard_monthly_fee", "1500"}}));
    QWidget* gym = open("gym");
    QTest::keyClicks(input(gym, "idInput"), "7");
    QTest::keyClicks(input(gym, "usernameInput"), "iron");
    QTest::keyClicks(input(gym, "passwordInput"), "secret");
    QTest::mouseClick(loginButton(gym), Qt::LeftButton);

    QTRY_VERIFY(qobject_cast<AdminLoginScreen*>(Navigator::instance().currentScreen()));
    QVERIFY(!feedback->isProgressDialogOpen());
    QVERIFY(feedback->messages().isEmpty());
    // A successful gym sign-in empties all three gym inputs.
    for (const char* name : {"idInput", "usernameInput", "passwordInput"})
        QCOMPARE(input(gym, name)->text(), QString());

    QWidget* admin = Navigator::instance().currentScreen();
    QCOMPARE(input(admin, "usernameInput")->text(), QString());
    QCOMPARE(input(admin, "passwordInput")->text(), QString());
    // The same user name and password behind both screens.
    QTest::keyClicks(input(admin, "usernameInput"), "bilal");
    QCOMPARE(input(gym, "usernameInput")->text(), QStringLiteral("bilal"));

    server->enqueue(withData(
        {{"id", "11"}, {"name", "Bilal"}, {"type", "1"}, {"username", "bilal"}, {"password", "admin-secret"}}));
    QTest::keyClicks(input(admin, "passwordInput"), "admin-secret");
    // Return in the password field submits the admin form without touching the button.
    QTest::keyClick(input(admin, "passwordInput"), Qt::Key_Return);

    QTRY_VERIFY(qobject_cast<MainScreen*>(Navigator::instance().currentScreen()));
    QCOMPARE(server->requests().at(2).requestLine,
             QByteArray("GET /Test/adminLogin.php?username=bilal&password=admin-secret&gymId=7 HTTP/1.1"));
    QCOMPARE(input(admin, "usernameInput")->text(), QString());
    QCOMPARE(input(admin, "passwordInput")->text(), QString());
    // The admin record from the reply is saved locally, one row for one successful sign-in.
    QCOMPARE(Dbfunctions::getAllAdmins().size(), 1);
}

void tst_SignInScreens::passwordEyeTogglesMasking_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("gym") << "gym";
    QTest::newRow("admin") << "admin";
}

void tst_SignInScreens::passwordEyeTogglesMasking()
{
    QFETCH(QString, which);
    auto* screen = static_cast<SignInPage*>(open(which));
    QLineEdit* password = input(screen, "passwordInput");
    auto* eye = screen->findChild<QAction*>("passwordEye");
    QVERIFY(eye);
    QTest::keyClicks(password, "secret");

    // Masking is on from the start; the display shows one U+2022 bullet per character, six for
    // "secret".
    QVERIFY(screen->isPasswordMasked());
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QCOMPARE(password->displayText(), QString(6, QChar(0x2022)));
    // The icon's cache key tells the crossed and open eye apart: it must change on the first
    // trigger and return to the same key on the second.
    const qint64 crossedIcon = eye->icon().cacheKey();

    eye->trigger();
    QVERIFY(!screen->isPasswordMasked());
    QCOMPARE(password->echoMode(), QLineEdit::Normal);
    QCOMPARE(password->displayText(), QStringLiteral("secret"));
    QVERIFY(eye->icon().cacheKey() != crossedIcon);

    eye->trigger();
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QCOMPARE(eye->icon().cacheKey(), crossedIcon);
}

void tst_SignInScreens::keyboard_data()
{
    // Reuses the single "which" column, one row per screen; the two data functions below do the
    // same.
    passwordEyeTogglesMasking_data();
}

void tst_SignInScreens::keyboard()
{
    QFETCH(QString, which);
    auto* screen = static_cast<SignInPage*>(open(which));
    QWidget* window = Navigator::instance().window();
    // Focus only moves in an active window, so the window is activated and awaited before any
    // focus is checked.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));

    // The first input has the focus; Tab walks the inputs in order, then "Login".
    const QList<QLineEdit*> inputs = screen->inputs();
    QTRY_VERIFY(inputs.first()->hasFocus());
    for (qsizetype i = 1; i < inputs.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(inputs.at(i)->hasFocus(), qPrintable(inputs.at(i)->objectName()));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(loginButton(screen)->hasFocus());

    // Enter in any input presses "Login" (here: the first emptiness check answers).
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        QTest::keyClick(inputs.at(i), Qt::Key_Return);
        QCOMPARE(feedback->snackbars().size(), i + 1);
    }
    QCOMPARE(feedback->snackbars().last().title, which == "gym" ? QStringLiteral("ID") : QStringLiteral("Username"));
}

void tst_SignInScreens::cannotConnectNeverLeavesProgressUp_data()
{
    passwordEyeTogglesMasking_data();
}

void tst_SignInScreens::cannotConnectNeverLeavesProgressUp()
{
    QFETCH(QString, which);
    // The real dialogs this time: the indicator on screen must close.
    delete std::exchange(feedback, nullptr);
    WidgetFeedback widgets;
    Feedback::install(&widgets);
    storeGymAccount();
    // The unreachable base URL makes the sign-in request fail to connect rather than receive a
    // scripted reply.
    ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());

    auto* screen = static_cast<SignInPage*>(open(which));
    for (QLineEdit* edit : screen->inputs())
        QTest::keyClicks(edit, "x");
    QTest::mouseClick(loginButton(screen), Qt::LeftButton);
    // The indicator is already open right after the click, before the connection failure comes
    // back.
    QVERIFY(widgets.isProgressDialogOpen());
    QTRY_VERIFY(!widgets.isProgressDialogOpen());
    QCOMPARE(widgets.openDialogs().size(), 1); // the "Error" dialog with the cause
    QCOMPARE(Navigator::instance().currentScreen(), screen);
    // The navigator is reset and the feedback uninstalled before the local WidgetFeedback goes out
    // of scope at the end of the function.
    Navigator::instance().reset();
    Feedback::install(nullptr);
}

void tst_SignInScreens::keysUnderTheProgressStartNoSecondSignIn_data()
{
    passwordEyeTogglesMasking_data();
}

void tst_SignInScreens::keysUnderTheProgressStartNoSecondSignIn()
{
    QFETCH(QString, which);
    // The real indicator, dialogs and keyboard: what a desk user pressing keys while waiting gets.
    delete std::exchange(feedback, nullptr);
    WidgetFeedback widgets;
    Feedback::install(&widgets);
    storeGymAccount();
    // The held reply keeps the request pending, so the progress indicator stays up for as long as
    // the keys below are sent.
    server->enqueue(ScriptedHttpServer::Reply::held());

    auto* screen = static_cast<SignInPage*>(open(which));
    QWidget* window = Navigator::instance().window();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_VERIFY(screen->inputs().first()->hasFocus());
    // Each input gets an "x" and then Tab; the Tab after the last input puts the focus on "Login",
    // which the Return below presses.
    for (QLineEdit* edit : screen->inputs()) {
        QVERIFY(edit->hasFocus());
        QTest::keyClicks(edit, "x");
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // on "Login"
    QVERIFY(widgets.isProgressDialogOpen());
    QTRY_COMPARE(server->requests().size(), 1);
    // The progress indicator is the only dialog open at this point, so the first open dialog is
    // it.
    OverlayDialog* progress = widgets.openDialogs().first();

    // Tab, Shift+Tab and Enter as a user would type them, each to whatever holds the focus now.
    const QList<int> keys{Qt::Key_Tab,    Qt::Key_Return, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Enter, Qt::Key_Backtab,
                          Qt::Key_Return, Qt::Key_Tab,    Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return};
    // Each key goes to the current focus widget, which must stay inside the indicator for every
    // key in the list.
    for (int key : keys) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QVERIFY2(progress->isAncestorOf(focus) || focus == progress, qPrintable(focus->objectName()));
        QTest::keyClick(focus, Qt::Key(key));
    }
    // A screen below that asks for the focus does not get it while the indicator is up.
    screen->inputs().first()->setFocus();
    // The setFocus call on the form's first input must not take the focus out of the indicator.
    QVERIFY(progress->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == progress);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QTest::qWait(200); // room for a second request to arrive, were one sent
    QCOMPARE(server->requests().size(), 1);
    QVERIFY(widgets.isProgressDialogOpen());
    // A depth of 1 shows that no screen was pushed while the request was pending.
    QCOMPARE(Navigator::instance().depth(), 1);

    // The answer ends the wait: one refusal, and the focus is back in the form.
    server->releaseHeld(Reply::json(401, {{"message", "Invalid"}}));
    QTRY_VERIFY(!widgets.isProgressDialogOpen());
    QCOMPARE(widgets.openDialogs().size(), 1);
    // After the refusal, the dialog's OK button holds the focus; Return closes it and the focus
    // returns to "Login", which held it before the wait, with still only one request sent.
    auto* ok = widgets.openDialogs().first()->findChild<QPushButton*>("dialogOk");
    QVERIFY(ok->hasFocus());
    QTest::keyClick(ok, Qt::Key_Return);
    QVERIFY(widgets.openDialogs().isEmpty());
    QCOMPARE(QApplication::focusWidget(), loginButton(screen));
    QCOMPARE(server->requests().size(), 1);
    Navigator::instance().reset();
    Feedback::install(nullptr);
}

QTEST_MAIN(tst_SignInScreens)
#include "tst_signinscreens.moc"
