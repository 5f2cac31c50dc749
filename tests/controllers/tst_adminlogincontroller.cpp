// The two sign-in operations of Adminlogincontroller against a scripted service and real boxes.

#include "controllers/Adminlogincontroller.h"
#include "core/Commons.h"
#include "core/StartupRoute.h"
#include "service/ServiceClient.h"
#include "store/Dbfunctions.h"
#include "store/LocalStore.h"
#include "support/FeedbackRecorder.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedServiceTest.h"
#include "support/SyncWait.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using Reply = ScriptedHttpServer::Reply;
using Kind = FeedbackRecorder::Kind;

namespace {

// Builds the gym account body the scripted service sends back. The id defaults to the string "7".
// The failure table passes the JSON number 7 to check that a numeric id is rejected rather than
// converted.
QJsonObject gymAccount(const QJsonValue& id = QStringLiteral("7"))
{
    return {{"id", id},
            {"gym_name", "Iron House"},
            {"owner_name", "Asad"},
            {"owner_phone", "0300"},
            {"owner_cnic", "35"},
            {"store_name", "Iron"},
            {"country", "PK"},
            {"city", "Lahore"},
            {"address", "Mall Road"},
            {"username", "iron"},
            {"password", "gym-secret"}};
}

// The standard fee is a JSON number while the other fees are strings. The success test expects it
// read back as the string "1500", so the fee record accepts a number in that field.
QJsonObject feeSchedule()
{
    return {{"id", "3"}, {"standard_monthly_fee", 1500}, {"premium_monthly_fee", "2500"}, {"admission_fee", "1000"}};
}

// The type defaults to the string "1". The admin failure table passes the number 1 and expects an
// Error dialog, so a numeric type is not accepted.
QJsonObject adminAccount(const QJsonValue& type = QStringLiteral("1"))
{
    return {{"id", "11"},   {"subscriber_id", "7"}, {"name", "Bilal"},
            {"type", type}, {"username", "bilal"},  {"password", "admin-secret"}};
}

// Wraps a single record in the message/data envelope with status 200, which is the shape both
// sign-ins treat as success.
Reply withData(const QJsonObject& record)
{
    return Reply::json(200, {{"message", "ok"}, {"data", QJsonArray{record}}});
}

// A reply as a table cell: status, then the body ("" for a JSON object built from `object`).
struct Scripted
{
    // A row that leaves the status at 0 scripts no reply. gymSignInFailures then skips enqueueing
    // it and expects one request instead of two.
    int status = 0; // 0: no reply expected
    QJsonObject object;
    // When set, these bytes are sent as a text/html body in place of the JSON object, to model an
    // error page.
    QByteArray raw;

    // The choice rests on isNull(), not isEmpty(). A default-built array is null, but an empty
    // non-null array would still go out as a raw HTML body.
    Reply reply() const { return raw.isNull() ? Reply::json(status, object) : Reply::raw(status, "text/html", raw); }
};

} // namespace

// Lets QTest::addColumn<Scripted> and QFETCH carry the struct through the data tables.
Q_DECLARE_METATYPE(Scripted)

class tst_Adminlogincontroller : public ScriptedServiceTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void gymSignInStoresAccountAndFeesThenMovesOn();
    void gymSignInFailures_data();
    void gymSignInFailures();
    void gymSignInCannotConnect();
    void adminSignInStoresAdminWithoutPassword();
    void adminSignInFailures_data();
    void adminSignInFailures();
    void adminSignInCannotConnect();
    void laterStartsSkipTheGymSignIn();

private:
    // Fills the three input boxes the way a user would type them. The sign-in reads its values
    // from these controllers, not from parameters.
    void typeGym(const QString& id, const QString& user, const QString& password)
    {
        m_controller->gymIdController().set(id);
        m_controller->usernameController().set(user);
        m_controller->passwordController().set(password);
    }
    // Stores a gym account and its fee schedule, which admin sign-in needs beforehand. The id "g&1
    // #" carries characters that must be percent-encoded, so the admin test can check that the
    // stored id is escaped in the query.
    void storeGymAccount()
    {
        QVERIFY(Dbfunctions::addOrUpdateSubscriber(Subscriber::fromJson(gymAccount(QStringLiteral("g&1 #")))));
        QVERIFY(Dbfunctions::addOrUpdateMonthlyFee(MonthlyFee::fromJson(feeSchedule())));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<Adminlogincontroller> m_controller;
    // Counts calls to m_next, the callback the controller runs to move on. Tests expect 1 after a
    // successful sign-in and 0 after a failed one.
    int m_nextCalls = 0;
    Adminlogincontroller::Next m_next;
};

// Each test gets a fresh temporary directory for the local store, so records never carry over from
// one test to the next. LocalStore::open returns an empty string on success. The controller is
// created only after the store and the service are up.
void tst_Adminlogincontroller::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QCOMPARE(LocalStore::open(m_dir->path()), QString());
    startService();
    m_controller = std::make_shared<Adminlogincontroller>();
    m_nextCalls = 0;
    m_next = [this] { ++m_nextCalls; };
}

// Tears down in the reverse order of init. The store is closed before the temporary directory that
// holds its files is deleted.
void tst_Adminlogincontroller::cleanup()
{
    m_controller.reset();
    stopService();
    LocalStore::close();
    m_dir.reset();
}

// Replies are enqueued in the order the controller asks for them: the account read first, then the
// fee schedule.
void tst_Adminlogincontroller::gymSignInStoresAccountAndFeesThenMovesOn()
{
    server->enqueue(withData(gymAccount()));
    server->enqueue(withData(feeSchedule()));
    // A username of one space and values holding &, +, # and = check that each value is
    // percent-encoded as typed, not trimmed or split into extra parameters. For example, the gym
    // id "7&admin=1" goes out as 7%26admin%3D1.
    typeGym(QStringLiteral("7&admin=1"), QStringLiteral(" "), QStringLiteral("p+w d#"));

    // The test opens the progress indicator itself. The sign-in is expected to close it whether it
    // succeeds or fails.
    feedback->showProgressDialog(); // as the screen does
    // On success the gym sign-in yields an empty string.
    QCOMPARE(syncWait(m_controller->zentaraLoginFunc(m_next)), QString());

    QCOMPARE(server->requests().size(), 2);
    // Sent exactly as typed (a single space included), never able to add a parameter.
    QCOMPARE(server->requests().at(0).requestLine,
             QByteArray("GET /Test/zentaraLogin.php?username=%20&password=p%2Bw%20d%23&gymId=7%26admin%3D1 HTTP/1.1"));
    QCOMPARE(server->requests().at(0).header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
    // The fee read sends the typed gym id, not the id "7" from the returned account.
    QCOMPARE(server->requests().at(1).requestLine,
             QByteArray("GET /Test/getGymFeeInfo.php?gymId=7%26admin%3D1 HTTP/1.1"));
    QCOMPARE(server->requests().at(1).header("Content-Type"), QByteArray("application/json; charset=UTF-8"));

    QCOMPARE(Dbfunctions::getAllSubscribers().size(), 1);
    QCOMPARE(Dbfunctions::getAllSubscribers().first().gym_name, QStringLiteral("Iron House"));
    QCOMPARE(Dbfunctions::getAllMonthlyFee().size(), 1);
    // The fee sent as a number is stored as text.
    QCOMPARE(Dbfunctions::getAllMonthlyFee().first().standard_monthly_fee, QStringLiteral("1500"));

    // On success the three boxes are cleared and the next step runs exactly once, with no message
    // shown.
    QCOMPARE(m_controller->gymIdController().value(), QString());
    QCOMPARE(m_controller->usernameController().value(), QString());
    QCOMPARE(m_controller->passwordController().value(), QString());
    QCOMPARE(m_nextCalls, 1);
    QVERIFY(!feedback->isProgressDialogOpen());
    QVERIFY(feedback->messages().isEmpty());
}

// Columns are: the login reply, the fee reply (status 0 means it is never requested), the expected
// return string, the dialog title, the message ("*" means any non-empty text), and whether the
// account row is left in the store.
void tst_Adminlogincontroller::gymSignInFailures_data()
{
    QTest::addColumn<Scripted>("login");
    QTest::addColumn<Scripted>("fee");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message"); // "*": the cause's text, whatever it is
    QTest::addColumn<bool>("accountStored");

    const QJsonObject account{{"message", "ok"}, {"data", QJsonArray{gymAccount()}}};
    const QJsonObject noData{{"message", "Login Successfully"}};
    const QByteArray page = "<html><body>502 Bad Gateway</body></html>";

    // A 401 shows a fixed title and a generic message, not the service's "Invalid" text. A 429
    // instead shows the service's own message.
    QTest::newRow("wrong credentials") << Scripted{401, {{"message", "Invalid"}}} << Scripted{} << "failed"
                                       << "Wrong credentials"
                                       << "Something went wrong" << false;
    QTest::newRow("too many attempts")
        << Scripted{429, {{"message", "Too many sign-in attempts, try again in a few seconds"}}} << Scripted{}
        << "failed"
        << "Too Many Attempts"
        << "Too many sign-in attempts, try again in a few seconds" << false;
    // A 200 with no data yields an empty string rather than "failed", which is the result of the
    // malformed-body rows.
    QTest::newRow("200 without data") << Scripted{200, noData} << Scripted{} << ""
                                      << "Error"
                                      << "Something went wrong" << false;
    // The numeric id makes the record conversion fail. The dialog shows that error's text, so only
    // its non-emptiness is checked.
    QTest::newRow("id as a JSON number") << Scripted{200, {{"data", QJsonArray{gymAccount(7)}}}} << Scripted{}
                                         << "failed"
                                         << "Error"
                                         << "*" << false;
    QTest::newRow("empty data list") << Scripted{200, {{"data", QJsonArray{}}}} << Scripted{} << "failed"
                                     << "Error"
                                     << "*" << false;
    QTest::newRow("html error page") << Scripted{500, {}, page} << Scripted{} << "failed"
                                     << "Error"
                                     << "*" << false;
    // The gym account stays stored when only the fee schedule read fails.
    QTest::newRow("fee read refused") << Scripted{200, account} << Scripted{500, {{"message", "x"}}} << ""
                                      << "Error"
                                      << "Something went wrong" << true;
    // The fee read's own failures (refused, no data, not JSON) all yield an empty string. The
    // account stored by the first read remains.
    QTest::newRow("fee read without data") << Scripted{200, account} << Scripted{200, noData} << ""
                                           << "Error"
                                           << "Something went wrong" << true;
    QTest::newRow("fee read not json") << Scripted{200, account} << Scripted{200, {}, page} << ""
                                       << "Error"
                                       << "*" << true;
}

// Every row must show exactly one dialog and close the indicator. No row may store a fee schedule.
// Every row must also keep the typed inputs and skip the next step.
void tst_Adminlogincontroller::gymSignInFailures()
{
    QFETCH(Scripted, login);
    QFETCH(Scripted, fee);
    QFETCH(QString, result);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(bool, accountStored);

    server->enqueue(login.reply());
    if (fee.status)
        server->enqueue(fee.reply());
    typeGym(QStringLiteral("7"), QStringLiteral("iron"), QStringLiteral("secret"));

    feedback->showProgressDialog();
    QCOMPARE(syncWait(m_controller->zentaraLoginFunc(m_next)), result);

    // The fee request is made only when the login reply produced an account.
    QCOMPARE(server->requests().size(), fee.status ? 2 : 1);
    QVERIFY(!feedback->isProgressDialogOpen());
    const auto messages = feedback->messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().kind, Kind::Dialog);
    QCOMPARE(messages.first().title, title);
    if (message == "*")
        QVERIFY(!messages.first().message.isEmpty());
    else
        QCOMPARE(messages.first().message, message);

    QCOMPARE(Dbfunctions::getAllSubscribers().size(), accountStored ? 1 : 0);
    QVERIFY(Dbfunctions::getAllMonthlyFee().isEmpty());
    // The inputs keep their text, so the user may press "Login" again.
    QCOMPARE(m_controller->gymIdController().value(), QStringLiteral("7"));
    QCOMPARE(m_controller->usernameController().value(), QStringLiteral("iron"));
    QCOMPARE(m_controller->passwordController().value(), QStringLiteral("secret"));
    QCOMPARE(m_nextCalls, 0);
}

// The base URL points to an address that refuses connections, so no reply is ever read. The result
// is "failed", and the dialog text is expected to contain "refused", matched case-insensitively.
void tst_Adminlogincontroller::gymSignInCannotConnect()
{
    ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
    typeGym(QStringLiteral("7"), QStringLiteral("iron"), QStringLiteral("secret"));
    feedback->showProgressDialog();
    QCOMPARE(syncWait(m_controller->zentaraLoginFunc(m_next)), QStringLiteral("failed"));

    QVERIFY(!feedback->isProgressDialogOpen());
    QCOMPARE(feedback->dialogs().size(), 1);
    QCOMPARE(feedback->dialogs().first().title, QStringLiteral("Error"));
    QVERIFY2(feedback->dialogs().first().message.contains("refused", Qt::CaseInsensitive),
             qPrintable(feedback->dialogs().first().message));
    QVERIFY(Dbfunctions::getAllSubscribers().isEmpty());
    QCOMPARE(m_nextCalls, 0);
}

// The username "bilal&x=1" checks that it is percent-encoded rather than adding a parameter x.
void tst_Adminlogincontroller::adminSignInStoresAdminWithoutPassword()
{
    storeGymAccount();
    server->enqueue(withData(adminAccount()));
    m_controller->usernameController().set(QStringLiteral("bilal&x=1"));
    m_controller->passwordController().set(QStringLiteral("admin-secret"));

    feedback->showProgressDialog();
    // Admin sign-in returns "Login Successfully" on success, unlike the gym sign-in's empty
    // string.
    QCOMPARE(syncWait(m_controller->adminLoginFunc(m_next)), QStringLiteral("Login Successfully"));

    // The gym id is the stored gym account's, not anything typed.
    QCOMPARE(
        server->lastRequest().requestLine,
        QByteArray("GET /Test/adminLogin.php?username=bilal%26x%3D1&password=admin-secret&gymId=g%261%20%23 HTTP/1.1"));
    QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json; charset=UTF-8"));

    // The stored admin row has an absent or empty password. Commons::admin() in memory still
    // equals the full record as sent, password included.
    QCOMPARE(Dbfunctions::getAllAdmins().size(), 1);
    const Admin stored = Dbfunctions::getAllAdmins().first();
    QCOMPARE(stored.username, QStringLiteral("bilal"));
    QVERIFY(!stored.password || stored.password->isEmpty());
    // In memory the admin is as the service sent it.
    QCOMPARE(Commons::admin(), Admin::fromJson(adminAccount()));
    // Commons exposes the stored gym account and fee schedule: the id "g&1 #" and the fee "1500"
    // put there by storeGymAccount.
    QCOMPARE(Commons::subscriber().id, QStringLiteral("g&1 #"));
    QCOMPARE(Commons::monthlyFee().standard_monthly_fee, QStringLiteral("1500"));

    QCOMPARE(m_controller->usernameController().value(), QString());
    QCOMPARE(m_controller->passwordController().value(), QString());
    QCOMPARE(m_nextCalls, 1);
    QVERIFY(!feedback->isProgressDialogOpen());
    QVERIFY(feedback->messages().isEmpty());
}

// Admin sign-in makes a single request, so this table has no fee column.
void tst_Adminlogincontroller::adminSignInFailures_data()
{
    QTest::addColumn<Scripted>("login");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");

    // For the admin sign-in, a 404 maps to a fixed title and message rather than the service's
    // text.
    QTest::newRow("wrong user name or password") << Scripted{404, {{"message", "Invalid"}}} << "failed"
                                                 << "Wrong Username OR Password"
                                                 << "The Username or password you entered is wrong";
    QTest::newRow("too many attempts")
        << Scripted{429, {{"message", "Too many sign-in attempts, try again in a few seconds"}}} << "failed"
        << "Too Many Attempts"
        << "Too many sign-in attempts, try again in a few seconds";
    // As with the gym sign-in, a 200 without data yields an empty string rather than "failed".
    QTest::newRow("200 without data") << Scripted{200, {{"message", "x"}}} << ""
                                      << "Error"
                                      << "Something went wrong";
    QTest::newRow("type as a JSON number") << Scripted{200, {{"data", QJsonArray{adminAccount(1)}}}} << "failed"
                                           << "Error"
                                           << "*";
    QTest::newRow("empty data list") << Scripted{200, {{"data", QJsonArray{}}}} << "failed"
                                     << "Error"
                                     << "*";
    QTest::newRow("html page") << Scripted{500, {}, "<html>oops</html>"} << "failed"
                               << "Error"
                               << "*";
}

// Each row must leave no admin stored and keep both inputs so the user can retry. Each row must
// also show one message and never run the next step.
void tst_Adminlogincontroller::adminSignInFailures()
{
    QFETCH(Scripted, login);
    QFETCH(QString, result);
    QFETCH(QString, title);
    QFETCH(QString, message);

    storeGymAccount();
    server->enqueue(login.reply());
    m_controller->usernameController().set(QStringLiteral("bilal"));
    m_controller->passwordController().set(QStringLiteral("wrong"));

    feedback->showProgressDialog();
    QCOMPARE(syncWait(m_controller->adminLoginFunc(m_next)), result);

    QVERIFY(!feedback->isProgressDialogOpen());
    const auto messages = feedback->messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().title, title);
    if (message == "*")
        QVERIFY(!messages.first().message.isEmpty());
    else
        QCOMPARE(messages.first().message, message);
    QVERIFY(Dbfunctions::getAllAdmins().isEmpty());
    QCOMPARE(m_controller->usernameController().value(), QStringLiteral("bilal"));
    QCOMPARE(m_controller->passwordController().value(), QStringLiteral("wrong"));
    QCOMPARE(m_nextCalls, 0);
}

// With the gym account stored but the service unreachable, admin sign-in returns "failed" and
// shows one Error dialog.
void tst_Adminlogincontroller::adminSignInCannotConnect()
{
    storeGymAccount();
    ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
    m_controller->usernameController().set(QStringLiteral("bilal"));
    m_controller->passwordController().set(QStringLiteral("pw"));
    feedback->showProgressDialog();
    QCOMPARE(syncWait(m_controller->adminLoginFunc(m_next)), QStringLiteral("failed"));
    QVERIFY(!feedback->isProgressDialogOpen());
    QCOMPARE(feedback->dialogs().size(), 1);
    QCOMPARE(feedback->dialogs().first().title, QStringLiteral("Error"));
    QVERIFY(Dbfunctions::getAllAdmins().isEmpty());
}

// Simulates restarts by closing and reopening the store on the same directory. After the gym
// sign-in, startup routes to admin sign-in. After the admin sign-in, it routes to the main screen.
void tst_Adminlogincontroller::laterStartsSkipTheGymSignIn()
{
    server->enqueue(withData(gymAccount()));
    server->enqueue(withData(feeSchedule()));
    typeGym(QStringLiteral("7"), QStringLiteral("iron"), QStringLiteral("secret"));
    syncWait(m_controller->zentaraLoginFunc(m_next));

    // A later start of the program reads the boxes from disk again.
    LocalStore::close();
    QCOMPARE(LocalStore::open(m_dir->path()), QString());
    QCOMPARE(StartupRoute::decide(), StartupDestination::AdminSignIn);

    server->enqueue(withData(adminAccount()));
    m_controller->usernameController().set(QStringLiteral("bilal"));
    m_controller->passwordController().set(QStringLiteral("admin-secret"));
    QCOMPARE(syncWait(m_controller->adminLoginFunc(m_next)), QStringLiteral("Login Successfully"));
    // After the reopen, the gym id sent is the one read back from disk, and it is the last query
    // item.
    QCOMPARE(server->lastRequest().queryItems().last(), std::make_pair(QStringLiteral("gymId"), QStringLiteral("7")));

    LocalStore::close();
    QCOMPARE(LocalStore::open(m_dir->path()), QString());
    QCOMPARE(StartupRoute::decide(), StartupDestination::MainScreen);
    // Once the store is reopened, the admin comes from disk, so its password is absent or empty,
    // unlike right after sign-in.
    QVERIFY(!Commons::admin().password || Commons::admin().password->isEmpty());
    QCOMPARE(Commons::admin().username, QStringLiteral("bilal"));
}

// Runs the tests with a non-GUI application object, since no widgets are used.
QTEST_GUILESS_MAIN(tst_Adminlogincontroller)
#include "tst_adminlogincontroller.moc"
