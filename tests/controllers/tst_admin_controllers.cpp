// The staff account requests against a scripted service: the admin list and its failures, the
// deletion (a refusal is a failure), adding a plain admin with the form's checks, and replacing the
// super-admin's credentials with the signed-in admin's record following what the service accepted.
#include "controllers/AdminFormRules.h"
#include "controllers/AllAdminsController.h"
#include "controllers/MakeSubAdminController.h"
#include "controllers/UpdateSuperAdminPasswordController.h"
#include "core/Commons.h"
#include "service/ServiceClient.h"
#include "store/Dbfunctions.h"
#include "store/DiagnosticLog.h"
#include "store/LocalStore.h"
#include "support/FeedbackRecorder.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedServiceTest.h"
#include "support/SyncWait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using Reply = ScriptedHttpServer::Reply;
using Style = Feedback::SnackbarStyle;
using Kind = FeedbackRecorder::Kind;

namespace {

// Builds an admin record as the service sends it, every field a string and subscriber_id 7, the
// gym set in initTestCase.
QJsonObject admin(const QString& id, const QString& name, const QString& type, const QString& username,
                  const QString& password)
{
    return {{"id", id},     {"subscriber_id", "7"}, {"name", name},
            {"type", type}, {"username", username}, {"password", password}};
}

// The admin signed in before each test. Several tests compare Commons::admin() with a fresh copy
// of this afterwards to show a call left it untouched.
Admin signedInSuperAdmin()
{
    Admin boss;
    boss.id = QStringLiteral("1");
    boss.subscriber_id = QStringLiteral("7");
    boss.name = QStringLiteral("Boss Man");
    boss.type = QStringLiteral("1");
    boss.username = QStringLiteral("boss");
    boss.password = QStringLiteral("boss-pass-1"); // as the sign-in answer brought it
    return boss;
}

} // namespace

// Each test runs against a scripted service started in init and stopped in cleanup, over a local
// store opened once for the whole class. Diagnostic log lines are captured into logLines, so tests
// can check that no password reaches the log.
class TestAdminControllers : public ScriptedServiceTest
{
    Q_OBJECT

    QTemporaryDir dir;
    // Filled by the sink set in initTestCase and cleared in init, so it holds only the current
    // test's lines.
    QStringList logLines;
    // Kept so cleanupTestCase can put the earlier sink back once this class is done.
    DiagnosticLog::Sink previousSink;

    void fillNewAdmin(MakeSubAdminController& c, const QString& name, const QString& username, const QString& password)
    {
        c.name.set(name);
        c.username.set(username);
        c.password.set(password);
    }

    // The texts are read in order: previous username, previous password, new username, new
    // password. value() turns a missing entry into an empty string.
    void fillCredentials(UpdateSuperAdminPasswordController& c, const QStringList& texts)
    {
        c.previousUsername.set(texts.value(0));
        c.previousPassword.set(texts.value(1));
        c.newUsername.set(texts.value(2));
        c.newPassword.set(texts.value(3));
    }

    // Same order as fillCredentials, so what was typed can be compared with what the form still
    // holds.
    QStringList credentialTexts(const UpdateSuperAdminPasswordController& c)
    {
        return {c.previousUsername.value(), c.previousPassword.value(), c.newUsername.value(), c.newPassword.value()};
    }

    // Every captured line is checked against every password, and a line that contains one is shown
    // in the failure.
    void verifyNoPasswordLogged(const QStringList& passwords)
    {
        for (const QString& line : logLines)
            for (const QString& password : passwords)
                QVERIFY2(!line.contains(password), qPrintable(line));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // An empty result from LocalStore::open is treated as success; anything else fails with
        // "store".
        QVERIFY2(LocalStore::open(dir.filePath("boxes")).isEmpty(), "store");
        Subscriber gym;
        gym.id = "7";
        gym.gym_name = "Iron Gym";
        // Gym id 7 ends every request target below and matches the records' subscriber_id; the gym
        // name comes back in the record dialog.
        Commons::setSubscriber(gym);
        previousSink = DiagnosticLog::setSink([this](const QString& line) { logLines << line; });
    }
    void cleanupTestCase()
    {
        DiagnosticLog::setSink(previousSink);
        LocalStore::close();
    }
    void init()
    {
        startService();
        logLines.clear();
        // Clearing the stored admins means the tests that store one see exactly the rows they put
        // there.
        QVERIFY(Dbfunctions::clearAllAdmins().ok);
        Commons::setAdmin(signedInSuperAdmin());
    }
    void cleanup() { stopService(); }

    // ---- the admin list ----

    void listRequestOrderAndPasswords()
    {
        // The second record's password holds an ampersand, so the test shows the value survives
        // parsing whole and still never reaches the log.
        server->enqueue(Reply::json(200,
                                    fetched({admin("1", "Boss Man", "1", "boss", "boss-pass-1"),
                                             admin("4", "Night Desk", "0", "night", "n1ght&day")})));
        const QList<Admin> list = syncWait(AllAdminsController().fetchAdmins());
        // The list request carries only gymId, taken from the subscriber, in its query.
        QCOMPARE(server->lastRequest().target, QByteArray("/Test/getAllAdmins.php?gymId=7"));
        QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].username, QString("boss"));
        QCOMPARE(list[1].name, QString("Night Desk"));
        QCOMPARE(list[1].password, QString("n1ght&day"));
        QVERIFY(feedback->messages().isEmpty());
        verifyNoPasswordLogged({"boss-pass-1", "n1ght&day"});
    }

    void typeLabels_data()
    {
        // An optional is used so that an absent type is a case of its own, apart from an empty
        // string.
        QTest::addColumn<std::optional<QString>>("type");
        QTest::addColumn<QString>("label");
        // Only "1" is labelled Super-Admin; "0", "2", an empty type and no type at all are
        // labelled Admin.
        QTest::newRow("1") << std::optional<QString>("1") << "Super-Admin";
        QTest::newRow("0") << std::optional<QString>("0") << "Admin";
        QTest::newRow("2") << std::optional<QString>("2") << "Admin";
        QTest::newRow("empty") << std::optional<QString>("") << "Admin";
        QTest::newRow("absent") << std::optional<QString>() << "Admin";
    }
    void typeLabels()
    {
        QFETCH(std::optional<QString>, type);
        QTEST(AllAdminsController::typeLabel(type), "label");
    }

    void listAnswersThatGiveNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("snackbar");
        // At status 200 a message other than the success text gives an empty list, even though
        // data holds an admin.
        const QByteArray withAdmin
            = QJsonDocument(QJsonObject{{"message", "No admins"},
                                        {"data", QJsonArray{admin("4", "N", "0", "night", "s3cret-pw")}}})
                  .toJson();
        QTest::newRow("200, other message") << 200 << withAdmin << false;
        // A 500 gives nothing even with the success text, and it is one of only two rows (with
        // 404) that shows a snackbar.
        QTest::newRow("500") << 500 << QByteArray(R"({"message":"DATA FETCHED SUCCESSFULLY","data":[]})") << true;
        QTest::newRow("404") << 404 << QByteArray(R"({"message":"none"})") << true;
        // The body is not JSON and carries the password text, which must still stay out of the
        // log.
        QTest::newRow("not json") << 200 << QByteArray("<html>s3cret-pw</html>") << false;
        QTest::newRow("element not an object")
            << 200 << QByteArray(R"({"message":"DATA FETCHED SUCCESSFULLY","data":[1]})") << false;
        // A type given as a number instead of a string leaves the whole list empty, not just that
        // record.
        QTest::newRow("type as a number")
            << 200
            << QByteArray(R"({"message":"DATA FETCHED SUCCESSFULLY","data":[)"
                          R"({"id":"4","name":"N","type":0,"username":"n","password":"s3cret-pw"}]})")
            << false;
    }
    void listAnswersThatGiveNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, snackbar);
        server->enqueue(Reply::raw(status, "application/json", body));
        QVERIFY(syncWait(AllAdminsController().fetchAdmins()).isEmpty());
        if (snackbar) {
            QCOMPARE(feedback->messages().size(), 1);
            const auto shown = feedback->snackbars().value(0);
            QCOMPARE(shown.title, "Something went wrong, Failed to load admins");
            QCOMPARE(shown.message, "");
            QCOMPARE(shown.style, Style::Error);
            // The failure line is logged as well as shown, with no password in it.
            QVERIFY(logLines.contains("Failed to load admins"));
        } else {
            QVERIFY(feedback->messages().isEmpty());
        }
        verifyNoPasswordLogged({"s3cret-pw"});
    }

    void listWithoutServiceIsEmpty()
    {
        // With no service to reach, the list comes back empty with no message shown, but at least
        // one line is logged.
        ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
        QVERIFY(syncWait(AllAdminsController().fetchAdmins()).isEmpty());
        QVERIFY(feedback->messages().isEmpty());
        QVERIFY(!logLines.isEmpty());
    }

    // ---- deleting an admin ----

    void deleteOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("result");
        // Deletion counts only for status 200 with exactly this message, spelled as the service
        // sends it.
        QTest::newRow("deleted") << 200 << "DATA DELTED SUCCESSFULLY"
                                 << "ok";
        QTest::newRow("200, other message") << 200 << "Admin not deleted"
                                            << "failed";
        // The service keeps the last super-admin: its refusal is never taken for a deletion.
        QTest::newRow("super-admin refused") << 403 << "The Super-Admin cannot be deleted"
                                             << "failed";
        // The status is checked as well as the text, so a 403 carrying the success text still
        // fails.
        QTest::newRow("403 even with the success text") << 403 << "DATA DELTED SUCCESSFULLY"
                                                        << "failed";
        QTest::newRow("unknown admin") << 404 << "Admin not found"
                                       << "failed";
    }
    void deleteOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        server->enqueue(Reply::json(status, {{"message", message}}));
        // Opening the progress dialog first lets the test check that the controller closes it on
        // every outcome.
        feedback->showProgressDialog();
        // The username holds &, =, a space and #, so the target shows each one percent-encoded:
        // %26, %3D, %20 and %23.
        QTEST(syncWait(AllAdminsController().deleteAdminPlease("night&day=1 #2")), "result");
        QCOMPARE(server->lastRequest().target,
                 QByteArray("/Test/deleteAdmin.php?username=night%26day%3D1%20%232&gymId=7"));
        QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json"));
        QVERIFY(!feedback->isProgressDialogOpen());
        // An answered deletion shows no message whatever its outcome; only a request that gets no
        // answer shows a dialog.
        QVERIFY(feedback->messages().isEmpty());
    }

    void deleteWithoutAnswer()
    {
        ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
        feedback->showProgressDialog();
        QCOMPARE(syncWait(AllAdminsController().deleteAdminPlease("night")), "failed");
        QVERIFY(!feedback->isProgressDialogOpen());
        // The one message is an Error dialog.
        QCOMPARE(feedback->dialogs().size(), 1);
        QCOMPARE(feedback->dialogs().value(0).title, "Error");
    }

    // ---- adding an admin ----

    void newAdminChecks_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // Checks run name, then username, then password, and the first field that fails is the one
        // reported; here the name is reported although all three are empty.
        QTest::newRow("name empty") << QStringList{"", "", ""} << "Name is Empty"
                                    << "Name cannot be empty!";
        QTest::newRow("name of 3") << QStringList{"Ali", "night", "pass"} << "Name is short"
                                   << "Name must be atleast 4 character long!";
        // The name is four UTF-16 code units (the emoji takes two) but three characters, and it is
        // refused, so length is counted in characters.
        QTest::newRow("name of 3 letters, not 4 code units")
            << QStringList{"A\U0001F4AAb", "night", "pass"} << "Name is short"
            << "Name must be atleast 4 character long!";
        // "Ali " passes the name check with its trailing space counted, so text is not trimmed
        // before its length is counted.
        QTest::newRow("name of 4 with a space, username empty")
            << QStringList{"Ali ", "", "pass"} << "Username is Empty"
            << "Username cannot be empty!";
        QTest::newRow("username of 3") << QStringList{"Night Desk", "abc", "pass"} << "Username is short"
                                       << "Username must be atleast 4 character long!";
        QTest::newRow("password empty") << QStringList{"Night Desk", "night", ""} << "Password is empty"
                                        << "password cannot be empty!";
        // Three spaces count as a password that is present but short; the four spaces in the last
        // row pass.
        QTest::newRow("password of 3 spaces") << QStringList{"Night Desk", "night", "   "} << "Password is short"
                                              << "Password must be atleast 4 character long!";
        QTest::newRow("all good") << QStringList{"Ali ", "ab d", "    "} << ""
                                  << "";
    }
    void newAdminChecks()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, title);
        QFETCH(QString, message);
        MakeSubAdminController c;
        fillNewAdmin(c, texts[0], texts[1], texts[2]);
        // check returns no notice when the form passes, and otherwise a dialog notice for the
        // first field that fails.
        const std::optional<Notice> problem = c.check();
        QCOMPARE(problem.has_value(), !title.isEmpty());
        if (problem) {
            QCOMPARE(problem->kind(), Notice::Kind::Dialog);
            QCOMPARE(problem->title(), title);
            QCOMPARE(problem->message(), message);
        }
    }

    void addedShowsWhatWasSentThenClears()
    {
        MakeSubAdminController c;
        // The username and password carry characters that must be percent-encoded in the query.
        fillNewAdmin(c, "Night Desk", "a&b=c#d", "p@ss word+1");
        server->enqueue(Reply::json(200, {{"message", "Admin Successfully added"}, {"id", "9"}}));
        feedback->showProgressDialog();
        QCOMPARE(syncWait(c.pleaseMakeSubAdmin()), "added");
        const auto request = server->lastRequest();
        // Every field goes in the query string, with type 0 for a plain admin and gymId last; p@ss
        // word+1 becomes p%40ss%20word%2B1.
        QCOMPARE(request.target,
                 QByteArray("/Test/addAdmin.php?name=Night%20Desk&type=0&username=a%26b%3Dc%23d"
                            "&password=p%40ss%20word%2B1&gymId=7"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        // Exactly five items: name, type, username, password and gymId.
        QCOMPARE(request.queryItems().size(), 5);
        // Decoded again, the query value is the text as typed.
        QCOMPARE(request.queryValue("username"), "a&b=c#d");
        QVERIFY(!feedback->isProgressDialogOpen());
        const auto shown = feedback->calls(Kind::RecordDialog);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, "New Admin Created");
        // The record dialog shows the gym name from the subscriber and the values as typed,
        // password included, while the log must not.
        QCOMPARE(shown[0].rowPairs(),
                 (QList<std::pair<QString, QString>>{{"Gym", "Iron Gym"},
                                                     {"Admin Name", "Night Desk"},
                                                     {"Username", "a&b=c#d"},
                                                     {"Password", "p@ss word+1"}}));
        // The form is cleared only after a successful add; addOutcomesKeepTheForm shows every
        // other answer keeps it.
        QCOMPARE(c.name.value(), "");
        QCOMPARE(c.username.value(), "");
        QCOMPARE(c.password.value(), "");
        verifyNoPasswordLogged({"p@ss word+1"});
    }

    void addOutcomesKeepTheForm_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("dialogTitle");
        QTest::addColumn<QString>("dialogMessage");
        // The service's "Admin Already found" becomes the result and an "Admin Already Exists"
        // dialog.
        QTest::newRow("already found") << 200 << "Admin Already found"
                                       << "Admin Already found"
                                       << "Admin Already Exists"
                                       << "This username already exists.";
        // Any other message at 200 gives an empty result and shows nothing.
        QTest::newRow("200, other message") << 200 << "Username already taken"
                                            << ""
                                            << ""
                                            << "";
        // A 500 fails even with the success text, so the status is checked before the message.
        QTest::newRow("500") << 500 << "Admin Successfully added"
                             << "Something went wrong"
                             << "Error"
                             << "Something went wrong";
    }
    void addOutcomesKeepTheForm()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QString, dialogTitle);
        QFETCH(QString, dialogMessage);
        MakeSubAdminController c;
        fillNewAdmin(c, "Night Desk", "night", "pass");
        server->enqueue(Reply::json(status, {{"message", message}}));
        feedback->showProgressDialog();
        QTEST(syncWait(c.pleaseMakeSubAdmin()), "result");
        QVERIFY(!feedback->isProgressDialogOpen());
        QVERIFY(feedback->calls(Kind::RecordDialog).isEmpty());
        if (dialogTitle.isEmpty()) {
            QVERIFY(feedback->messages().isEmpty());
        } else {
            QCOMPARE(feedback->messages().size(), 1);
            QCOMPARE(feedback->dialogs().value(0).title, dialogTitle);
            QCOMPARE(feedback->dialogs().value(0).message, dialogMessage);
        }
        QCOMPARE(c.name.value(), "Night Desk");
        QCOMPARE(c.username.value(), "night");
        QCOMPARE(c.password.value(), "pass");
    }

    void addWithoutAnswer()
    {
        MakeSubAdminController c;
        fillNewAdmin(c, "Night Desk", "night", "pass");
        ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
        feedback->showProgressDialog();
        QCOMPARE(syncWait(c.pleaseMakeSubAdmin()), "Something went wrong");
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(feedback->dialogs().value(0).title, "Error");
        // The error dialog must not carry the typed password.
        QVERIFY(!feedback->dialogs().value(0).message.contains("pass"));
        QCOMPARE(c.username.value(), "night");
    }

    // ---- the super-admin's credentials ----

    void credentialChecks_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("title");
        const QString fill = "Fill All Fields";
        // Each text left empty alone, even with the others too short, is refused before any length.
        QTest::newRow("previous username empty") << QStringList{"", "p", "chief", "newpass"} << fill;
        QTest::newRow("previous password empty") << QStringList{"boss", "", "abc", "abc"} << fill;
        QTest::newRow("new username empty") << QStringList{"boss", "p", "", "abc"} << fill;
        QTest::newRow("new password empty") << QStringList{"boss", "p", "abc", ""} << fill;
        QTest::newRow("new username of 3") << QStringList{"boss", "p", "abc", "newpass"} << "Username is short";
        QTest::newRow("new password of 3") << QStringList{"boss", "p", "chief", "abc"} << "Password is short";
        // Previous texts of one character pass, since only the new username and password have a
        // minimum, and "n&w " reaches four with its trailing space.
        QTest::newRow("previous texts of 1 pass") << QStringList{"b", "p", "chief", "n&w "} << "";
    }
    void credentialChecks()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, title);
        UpdateSuperAdminPasswordController c;
        fillCredentials(c, texts);
        const std::optional<Notice> problem = c.check();
        // A missing notice is compared as an empty title, so the passing row needs no separate
        // branch.
        QCOMPARE(problem ? problem->title() : QString(), title);
        if (title == "Fill All Fields")
            QCOMPARE(problem->message(), "Fields cannot be empty");
    }

    void updatedFollowsTheSignedInAdmin()
    {
        Admin boss = signedInSuperAdmin();
        // The signed-in super-admin is stored too, so the test can see the stored row follow the
        // change.
        QVERIFY(Dbfunctions::addOrUpdateAdmins(boss).ok);
        UpdateSuperAdminPasswordController c;
        fillCredentials(c, {"boss", "boss-pass-1", "chief", "n&w=pass#1"});
        server->enqueue(Reply::json(200, {{"message", "data Updated Successfully"}}));
        feedback->showProgressDialog();
        QCOMPARE(syncWait(c.updateData()), "Data Updated");

        const auto request = server->lastRequest();
        // The old credentials and new username go as typed, since none needs encoding, while the
        // new password is percent-encoded under the key newpassword, in lower case.
        QCOMPARE(request.target,
                 QByteArray("/Test/updateSuperAdminLogin.php?oldUsername=boss&oldPassword=boss-pass-1"
                            "&newUsername=chief&newpassword=n%26w%3Dpass%231&gymId=7"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
        QCOMPARE(request.queryValue("newpassword"), "n&w=pass#1");
        QVERIFY(!feedback->isProgressDialogOpen());
        const auto shown = feedback->calls(Kind::RecordDialog);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, "Username Password has been updated");
        QCOMPARE(shown[0].rowPairs(),
                 (QList<std::pair<QString, QString>>{{"Username", "chief"}, {"Password", "n&w=pass#1"}}));
        // A successful update clears all four fields.
        QCOMPARE(credentialTexts(c), QStringList({"", "", "", ""}));

        // Still signed in as the same admin, now under the name the service accepted.
        QCOMPARE(Commons::admin().name, QString("Boss Man"));
        QCOMPARE(Commons::admin().id, QString("1"));
        // The signed-in admin takes the new username and password while keeping its id and name.
        QCOMPARE(Commons::admin().username, QString("chief"));
        QCOMPARE(Commons::admin().password, QString("n&w=pass#1"));
        const QList<Admin> stored = Dbfunctions::getAllAdmins();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].username, QString("chief"));
        QCOMPARE(stored[0].name, QString("Boss Man"));
        // The stored row takes the new username but holds no password.
        QVERIFY(!stored[0].password.has_value());
        verifyNoPasswordLogged({"boss-pass-1", "n&w=pass#1"});
    }

    void otherSuperAdminLeavesTheSignedInOneAlone()
    {
        QVERIFY(Dbfunctions::addOrUpdateAdmins(signedInSuperAdmin()).ok);
        UpdateSuperAdminPasswordController c;
        // These previous credentials are not the signed-in admin's, so after a success neither the
        // signed-in admin nor the stored row changes.
        fillCredentials(c, {"owner", "owner-pass", "chief", "newpass"});
        server->enqueue(Reply::json(200, {{"message", "data Updated Successfully"}}));
        QCOMPARE(syncWait(c.updateData()), "Data Updated");
        QCOMPARE(Commons::admin(), signedInSuperAdmin());
        QCOMPARE(Dbfunctions::getAllAdmins().value(0).username, QString("boss"));
    }

    void updateOutcomesKeepTheForm_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("style");
        // Wrong credentials give an empty result and a dialog; the style column is not compared
        // for dialogs, so 0 only fills it.
        QTest::newRow("wrong credentials") << 200 << "Incorrect Username and Password"
                                           << "" << int(Kind::Dialog) << "Wrong Username Password"
                                           << "Please enter correct old Username and Password to update" << 0;
        // A 500 fails even with the success text and shows a "Failed" snackbar in the default
        // style.
        QTest::newRow("500") << 500 << "data Updated Successfully"
                             << "failed" << int(Kind::Snackbar) << "Failed"
                             << "Oops!, Something went wrong" << int(Style::Default);
        // Any other message at 200 gives "error" and an error-style snackbar with an empty
        // message.
        QTest::newRow("200, other message") << 200 << "Username already taken"
                                            << "error" << int(Kind::Snackbar) << "Error"
                                            << "" << int(Style::Error);
    }
    void updateOutcomesKeepTheForm()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(int, style);
        UpdateSuperAdminPasswordController c;
        const QStringList typed{"boss", "boss-pass-1", "chief", "newpass"};
        fillCredentials(c, typed);
        server->enqueue(Reply::json(status, {{"message", message}}));
        feedback->showProgressDialog();
        QTEST(syncWait(c.updateData()), "result");
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(feedback->messages().size(), 1);
        const auto shown = feedback->messages().first();
        QCOMPARE(int(shown.kind), kind);
        QCOMPARE(shown.title, title);
        QCOMPARE(shown.message, text);
        // Only snackbars carry a style, so it is compared just for them.
        if (shown.kind == Kind::Snackbar)
            QCOMPARE(int(shown.style), style);
        // Every outcome but success leaves the typed texts in the form and the signed-in admin as
        // it was.
        QCOMPARE(credentialTexts(c), typed);
        QCOMPARE(Commons::admin(), signedInSuperAdmin());
    }

    void updateWithoutAnswer()
    {
        UpdateSuperAdminPasswordController c;
        fillCredentials(c, {"boss", "boss-pass-1", "chief", "newpass"});
        ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
        feedback->showProgressDialog();
        QCOMPARE(syncWait(c.updateData()), "failed");
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(feedback->dialogs().value(0).title, "Error");
        // The error dialog must not carry the typed old password, and the typed new password stays
        // in the form.
        QVERIFY(!feedback->dialogs().value(0).message.contains("boss-pass-1"));
        QCOMPARE(c.newPassword.value(), "newpass");
    }
};

QTEST_MAIN(TestAdminControllers)
#include "tst_admin_controllers.moc"
