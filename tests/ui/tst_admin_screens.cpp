// The administration screens offscreen: the admin list (labels, row menu, the sign-in details,
// deleting with the dialog that stays open on a refusal), the add-admin form (texts kept between
// visits, checks, clearing) and the super-admin credential form with the top bar after a change.
#include "controllers/MakeSubAdminController.h"
#include "controllers/UpdateSuperAdminPasswordController.h"
#include "core/Commons.h"
#include "desk/AdminSubScreen.h"
#include "store/LocalStore.h"
#include "support/FeedbackRecorder.h"
#include "support/FormTyping.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedScreenTest.h"
#include "support/SyncWait.h"
#include "ui/admin/AdminListModel.h"
#include "ui/admin/AllAdmins.h"
#include "ui/admin/MakeSubAdmin.h"
#include "ui/admin/UpdateSuperAdminPassword.h"
#include "ui/main/TopBar.h"
#include "ui/shell/OverlayDialog.h"
#include "ui/widgets/AdminCard.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

using Reply = ScriptedHttpServer::Reply;
using Kind = FeedbackRecorder::Kind;

namespace {

// One admin record as the list read sends it. subscriber_id is fixed at "7", the gym that
// initTestCase signs in. The type "1" is shown as "Super-Admin", while "0" and an empty type both
// show as "Admin" (see listRowsInServiceOrder).
QJsonObject admin(const QString& id, const QString& name, const QString& type, const QString& username,
                  const QString& password)
{
    return {{"id", id},     {"subscriber_id", "7"}, {"name", name},
            {"type", type}, {"username", username}, {"password", password}};
}

// Three admins in the service's order. Row 1 (Night Desk, password "n1ght") is the one whose menu
// rowMenuShowsTheSignInDetails opens. Row 2 has an empty type, which checks the label for a
// missing type.
const QJsonArray threeAdmins{admin("1", "Boss Man", "1", "boss", "boss-pass-1"),
                             admin("4", "Night Desk", "0", "night", "n1ght"), admin("5", "Day Desk", "", "day", "d4y")};

// The admin put in Commons before each test. It matches record "1" of threeAdmins but has no
// password. credentialChangeClearsAndKeepsTheAdminSignedIn expects the top bar to keep its name
// "Boss Man" while only the username changes.
Admin signedInBoss()
{
    Admin boss;
    boss.id = QStringLiteral("1");
    boss.name = QStringLiteral("Boss Man");
    boss.type = QStringLiteral("1");
    boss.username = QStringLiteral("boss");
    return boss;
}

} // namespace

// Each test function gets a fresh shown window, server and recorder through init and cleanup. The
// temporary directory holds the LocalStore for the whole case and is removed when the test object
// goes.
class TestAdminScreens : public ScriptedScreenTest
{
    Q_OBJECT

    QTemporaryDir dir;

    // The answer is queued before the screen is built because the list reads without any further
    // call: listRowsInServiceOrder checks the getAllAdmins request right after this returns. It
    // returns nullptr when loading has not ended within 10 s, so callers QVERIFY the pointer
    // before using it.
    AllAdmins* loadedList(const QJsonArray& admins)
    {
        server->enqueue(Reply::json(200, fetched(admins)));
        auto* list = new AllAdmins(window);
        list->resize(1000, 600);
        list->show();
        if (!QTest::qWaitFor([list] { return !list->isLoading(); }, 10000))
            return nullptr;
        return list;
    }

    // The open "Delete Admin" dialog's button, pressed; waits until the answer has been handled.
    void pressDeleteOk(OverlayDialog* dialog)
    {
        // A failing QVERIFY here only returns from this helper; the calling test then goes on and
        // fails on a later check.
        auto* ok = dialog->findChild<QPushButton*>("dialogOk");
        QVERIFY(ok);
        QCOMPARE(ok->text(), "OK");
        // Counting ProgressHidden before the click and waiting for a higher count ties the wait to
        // this press, not to the progress hidden by the earlier list load.
        const qsizetype before = feedback->calls(Kind::ProgressHidden).size();
        ok->click();
        QVERIFY(QTest::qWaitFor([&] { return feedback->calls(Kind::ProgressHidden).size() > before; }, 10000));
    }

private slots:
    void initTestCase()
    {
        // The store lives in the temporary directory for the whole case. The open call must give
        // back an empty string for the case to go on.
        QVERIFY(dir.isValid());
        QVERIFY2(LocalStore::open(dir.filePath("boxes")).isEmpty(), "store");
        Subscriber gym;
        gym.id = "7";
        // Gym "7" is the gymId=7 that every checked request target ends with.
        gym.gym_name = "Iron Gym";
        Commons::setSubscriber(gym);
    }
    void cleanupTestCase() { LocalStore::close(); }

    void init()
    {
        // The admin is set before the screens exist, so a TopBar made inside a test starts from
        // the boss.
        Commons::setAdmin(signedInBoss());
        startScreens(1280, 800);
    }
    void cleanup() { stopScreens(); }

    // Rows must follow the answer's order. The loop also checks that no row's display text
    // contains that row's password.
    void listRowsInServiceOrder()
    {
        AllAdmins* list = loadedList(threeAdmins);
        QVERIFY(list);
        QCOMPARE(server->lastRequest().target, QByteArray("/Test/getAllAdmins.php?gymId=7"));
        QCOMPARE(list->findChild<QStackedWidget*>()->currentWidget(), list->view());
        QCOMPARE(list->model()->rowCount(), 3);
        QStringList shown;
        for (int r = 0; r < 3; ++r) {
            const QModelIndex index = list->model()->index(r);
            shown << index.data(AdminListModel::NameRole).toString() + "|"
                    + index.data(AdminListModel::TypeLabelRole).toString() + "|"
                    + index.data(AdminListModel::UsernameRole).toString();
            // What a screen reader reads of a row never holds the password.
            QVERIFY(!index.data(Qt::DisplayRole).toString().contains(list->model()->adminAt(r).password.value()));
        }
        QCOMPARE(shown, QStringList({"Boss Man|Super-Admin|boss", "Night Desk|Admin|night", "Day Desk|Admin|day"}));
    }

    // An empty answer still shows the list page of the stacked widget. A 500 answer also ends with
    // zero rows, plus one snackbar with the combined title. QTRY_VERIFY is used for it because
    // loadedList only fits successful reads.
    void emptyOrFailedListShowsTheHeaderOnly()
    {
        AllAdmins* list = loadedList({});
        QVERIFY(list);
        QCOMPARE(list->model()->rowCount(), 0);
        QCOMPARE(list->findChild<QStackedWidget*>()->currentWidget(), list->view());

        server->enqueue(Reply::json(500, {{"message", "down"}}));
        auto* failed = new AllAdmins(window);
        QTRY_VERIFY(!failed->isLoading());
        QCOMPARE(failed->model()->rowCount(), 0);
        QCOMPARE(feedback->snackbars().value(0).title, "Something went wrong, Failed to load admins");
    }

    // Row 1 is Night Desk. The two actions carry data 1 and 2. Triggering the first opens exactly
    // one record dialog with that admin's username and password, and the menu is closed so the
    // popup does not outlive the test.
    void rowMenuShowsTheSignInDetails()
    {
        AllAdmins* list = loadedList(threeAdmins);
        QVERIFY(list);
        list->openRowMenu(1, list->mapToGlobal(QPoint(100, 100)));
        auto* menu = list->findChild<QMenu*>("adminRowMenu");
        QVERIFY(menu);
        QStringList texts;
        for (QAction* a : menu->actions())
            texts << a->text() + "=" + a->data().toString();
        QCOMPARE(texts, QStringList({"Show Password=1", "Delete=2"}));
        menu->actions().first()->trigger();
        const auto shown = feedback->calls(Kind::RecordDialog);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, "Login Details");
        QCOMPARE(shown[0].rowPairs(),
                 (QList<std::pair<QString, QString>>{{"Username", "night"}, {"Password", "n1ght"}}));
        menu->close();
    }

    // Two ways of refusing: a 403 for the super-admin, and a 200 whose message is not a success
    // for an ordinary admin. superAdmin picks which outcome the test checks.
    void refusedDeleteKeepsTheDialog_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("superAdmin");
        // The service refuses to remove the super-admin; the desk must not read that as done, and
        // says why instead of leaving the question open.
        QTest::newRow("super-admin refused") << "boss" << 403 << "The Super-Admin cannot be deleted" << true;
        QTest::newRow("admin, 200, other message") << "night" << 200 << "Admin not deleted" << false;
    }
    // After either refusal the list keeps all three rows and no progress dialog stays open. The
    // delete request puts username first and gymId after it. The dialog is held in a QPointer
    // because it may be deleted on close; that is why "!dialog || !dialog->isOpen()" accepts
    // either outcome.
    void refusedDeleteKeepsTheDialog()
    {
        QFETCH(QString, username);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(bool, superAdmin);
        AllAdmins* list = loadedList(threeAdmins);
        QVERIFY(list);
        QPointer<OverlayDialog> dialog = list->showDeleteDialog(username);
        QVERIFY(dialog->isOpen());
        QCOMPARE(dialog->findChild<QLabel*>("dialogTitle")->text(), "Delete Admin");
        QCOMPARE(dialog->findChild<QLabel*>("dialogMessage")->text(),
                 "Are you sure to delete member " + username + " ?");
        // The dialog has exactly one button. Apart from OK, it is closed by tapping beside it (see
        // tapBesideTheDeleteDialogClosesItUnsent).
        QCOMPARE(dialog->findChildren<QPushButton*>().size(), 1);
        // This drops the list read, so requests()[0] is the delete itself.
        server->clearRequests();
        server->enqueue(Reply::json(status, {{"message", message}}));
        pressDeleteOk(dialog);
        QCOMPARE(server->requests().size(), 1);
        QCOMPARE(server->requests().value(0).target,
                 QByteArray("/Test/deleteAdmin.php?username=") + username.toUtf8() + "&gymId=7");
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(list->model()->rowCount(), 3);
        if (superAdmin) {
            QTRY_VERIFY(!dialog || !dialog->isOpen());
            QCOMPARE(feedback->dialogs().size(), 1);
            QCOMPARE(feedback->dialogs()[0].title, "Delete Admin");
            QCOMPARE(feedback->dialogs()[0].message, "The super-admin cannot be deleted.");
            return;
        }
        // On the ordinary refusal the dialog stays open with OK enabled, so the user can try
        // again. done(0) closes it so nothing is left pending for stopScreens.
        QVERIFY(dialog->isOpen());
        QVERIFY(dialog->findChild<QPushButton*>("dialogOk")->isEnabled());
        QVERIFY(feedback->messages().isEmpty());
        dialog->done(0);
    }

    // Two answers are queued in order: the delete's, then the reload the list sends after it. That
    // makes requests()[1] the reload. The spy is made before the press so an adminsLoaded emission
    // during the wait is not missed.
    void deletedAdminLeavesTheReloadedList()
    {
        AllAdmins* list = loadedList(threeAdmins);
        QVERIFY(list);
        QPointer<OverlayDialog> dialog = list->showDeleteDialog("night");
        server->clearRequests();
        server->enqueue(Reply::json(200, {{"message", "DATA DELTED SUCCESSFULLY"}}));
        server->enqueue(Reply::json(200, fetched({threeAdmins[0], threeAdmins[2]})));
        QSignalSpy loaded(list, &AllAdmins::adminsLoaded);
        pressDeleteOk(dialog);
        QVERIFY(!dialog || !dialog->isOpen());
        QVERIFY(loaded.wait(10000));
        QCOMPARE(server->requests().value(1).path(), QByteArray("/Test/getAllAdmins.php"));
        // The reload answer holds records 0 and 2, so two rows remain with "day" second.
        QCOMPARE(list->model()->rowCount(), 2);
        QCOMPARE(list->model()->index(1).data(AdminListModel::UsernameRole).toString(), "day");
    }

    void tapBesideTheDeleteDialogClosesItUnsent()
    {
        AllAdmins* list = loadedList(threeAdmins);
        QVERIFY(list);
        QPointer<OverlayDialog> dialog = list->showDeleteDialog("night");
        server->clearRequests();
        // The click goes to point (5, 5) in the dialog's own coordinates, the place the test
        // treats as beside the dialog's content.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(!dialog || !dialog->isOpen());
        // This gives a late request time to arrive before the check that nothing was sent.
        QTest::qWait(50);
        QVERIFY(server->requests().isEmpty());
    }

    // The texts outlive the widget: a second MakeSubAdmin shows what was typed into the deleted
    // one. The password field echoes as a password.
    void addFormKeepsTextsBetweenVisits()
    {
        auto* form = new MakeSubAdmin(window);
        typeInto(form, "Name", "Night Desk");
        typeInto(form, "Username (e.g. abc123)", "night");
        typeInto(form, "Password", "pass");
        QCOMPARE(formField(form, "Password")->echoMode(), QLineEdit::Password);
        delete form;
        MakeSubAdmin again(window);
        QCOMPARE(formField(&again, "Name")->text(), "Night Desk");
        QCOMPARE(formField(&again, "Username (e.g. abc123)")->text(), "night");
        QCOMPARE(formField(&again, "Password")->text(), "pass");
    }

    // "Ali" has three characters and is refused locally: no request, an empty result and a "Name
    // is short" dialog. The username holds &, = and #, and must come back unchanged in the record
    // dialog after success.
    void addFormChecksThenSendsAndClears()
    {
        MakeSubAdmin form(window);
        typeInto(&form, "Name", "Ali");
        typeInto(&form, "Username (e.g. abc123)", "a&b=c#d");
        typeInto(&form, "Password", "p@ss");
        server->clearRequests();
        // syncWait runs addAdmin's task to its end, so the checks below see its returned text and
        // every feedback call it made.
        QCOMPARE(syncWait(form.addAdmin()), "");
        QVERIFY(server->requests().isEmpty());
        QCOMPARE(feedback->dialogs().value(0).title, "Name is short");
        QCOMPARE(feedback->dialogs().value(0).message, "Name must be atleast 4 character long!");

        // Already there: the form keeps its texts.
        typeInto(&form, "Name", "Ali ");
        server->enqueue(Reply::json(200, {{"message", "Admin Already found"}}));
        // The service's message is returned as it arrived, and the form keeps its texts so they
        // can be corrected.
        QCOMPARE(syncWait(form.addAdmin()), "Admin Already found");
        QCOMPARE(feedback->dialogs().value(1).title, "Admin Already Exists");
        QCOMPARE(formField(&form, "Name")->text(), "Ali ");
        QCOMPARE(formField(&form, "Username (e.g. abc123)")->text(), "a&b=c#d");

        server->enqueue(Reply::json(200, {{"message", "Admin Successfully added"}}));
        // Success returns "added", shows one record dialog, empties all three fields and leaves no
        // progress dialog open.
        QCOMPARE(syncWait(form.addAdmin()), "added");
        const auto shown = feedback->calls(Kind::RecordDialog);
        QCOMPARE(shown.size(), 1);
        // Row 2 of the record dialog is the username, shown exactly as typed.
        QCOMPARE(shown[0].rowPairs().value(2), (std::pair<QString, QString>{"Username", "a&b=c#d"}));
        for (const QString& label : {"Name", "Username (e.g. abc123)", "Password"})
            QCOMPARE(formField(&form, label)->text(), "");
        QVERIFY(!feedback->isProgressDialogOpen());
    }

    // Three of the four fields are filled and Previous Password is left blank. The empty-field
    // check refuses before any request is sent.
    void credentialFormChecksFirst()
    {
        UpdateSuperAdminPassword form(window);
        typeInto(&form, "Previous Username", "boss");
        typeInto(&form, "New Username", "abc");
        typeInto(&form, "New Password", "abc");
        server->clearRequests();
        QCOMPARE(syncWait(form.updatePassword()), "");
        QCOMPARE(feedback->dialogs().value(0).title, "Fill All Fields");
        QCOMPARE(feedback->dialogs().value(0).message, "Fields cannot be empty");
        QVERIFY(server->requests().isEmpty());
        QCOMPARE(formField(&form, "Previous Password")->echoMode(), QLineEdit::Password);
    }

    // The TopBar is made first so it exists to show the change. The new password holds & and =.
    void credentialChangeClearsAndKeepsTheAdminSignedIn()
    {
        TopBar bar(window);
        auto* form = new UpdateSuperAdminPassword(window);
        typeInto(form, "Previous Username", "boss");
        typeInto(form, "Previous Password", "b");
        typeInto(form, "New Username", "chief");
        typeInto(form, "New Password", "n&w=pass");

        // Wrong current credentials first: the texts stay for a correction.
        server->enqueue(Reply::json(200, {{"message", "Incorrect Username and Password"}}));
        // Wrong current credentials return an empty result and keep every text for a correction.
        QCOMPARE(syncWait(form->updatePassword()), "");
        QCOMPARE(feedback->dialogs().value(0).title, "Wrong Username Password");
        QCOMPARE(formField(form, "Previous Password")->text(), "b");
        QCOMPARE(formField(form, "New Password")->text(), "n&w=pass");

        server->enqueue(Reply::json(200, {{"message", "data Updated Successfully"}}));
        QCOMPARE(syncWait(form->updatePassword()), "Data Updated");
        // queryItems splits on & and = before percent-decoding. The fourth item reading "n&w=pass"
        // therefore shows the value went out encoded: a raw & would have cut it to "n".
        QCOMPARE(server->lastRequest().queryItems().value(3), (std::pair<QString, QString>{"newpassword", "n&w=pass"}));
        for (const QString& label : {"Previous Username", "Previous Password", "New Username", "New Password"})
            QCOMPARE(formField(form, label)->text(), "");
        // The signed-in admin keeps its name and takes the new username.
        QCOMPARE(bar.adminCard()->nameText(), "Boss Man");
        QCOMPARE(bar.adminCard()->usernameText(), "chief");

        // Coming back later: the same (now empty) texts.
        delete form;
        UpdateSuperAdminPassword again(window);
        QCOMPARE(formField(&again, "New Username")->text(), "");
    }

    void tilesOpenTheScreens_data()
    {
        // key picks the tile, heading is the text Commons must hold afterwards, and screen is the
        // objectName of the opened view.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("screen");
        QTest::newRow("add") << "1"
                             << "Add New Admin"
                             << "MakeSubAdmin";
        QTest::newRow("all") << "2"
                             << "All Admins"
                             << "AllAdmins";
        QTest::newRow("credentials") << "3"
                                     << "Update Super Admin Password"
                                     << "UpdateSuperAdminPassword";
    }
    void tilesOpenTheScreens()
    {
        QFETCH(QString, key);
        // Any read a screen starts on opening gets an empty list, so no request waits for an
        // answer.
        server->setHandler([](const ScriptedHttpServer::Request&) { return Reply::json(200, fetched({})); });
        QList<QWidget*> shown;
        // The callback collects every view the menu opens. The test expects exactly one and
        // deletes what it was given.
        AdminSubScreen menu([&shown](QWidget* view) { shown.append(view); }, window);
        menu.resize(900, 700);
        menu.show();
        QTest::mouseClick(menu.tile(key), Qt::LeftButton);
        QTEST(Commons::headingText().value(), "heading");
        QCOMPARE(shown.size(), 1);
        QTEST(shown.first()->objectName(), "screen");
        qDeleteAll(shown);
    }
};

// QTEST_MAIN makes the application object and runs initTestCase, then init, each test and cleanup
// for every test function, then cleanupTestCase.
QTEST_MAIN(TestAdminScreens)
#include "tst_admin_screens.moc"
