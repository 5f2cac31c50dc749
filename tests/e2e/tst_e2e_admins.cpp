// The administration section against the real service with a fresh gym: a plain admin added
// through the add-admin form signs in on a desk of its own and sees the plain admin's menu; the
// super-admin then lists the admins, cannot delete itself (the service refuses, the desk keeps the
// dialog) and deletes the new admin, who can no longer sign in. Last, the super-admin's own
// credentials change and the signed-in record follows. The admin list is also shown inside the
// main window; with ZENTARA_SCREENSHOT_DIR set, its picture is saved there.
#include "E2eFixture.h"

#include "controllers/UpdateSuperAdminPasswordController.h"
#include "core/Commons.h"
#include "desk/AdminSubScreen.h"
#include "store/Dbfunctions.h"
#include "store/LocalStore.h"
#include "support/FeedbackRecorder.h"
#include "support/FormTyping.h"
#include "support/MainWindowDriver.h"
#include "ui/admin/AdminListModel.h"
#include "ui/admin/AllAdmins.h"
#include "ui/admin/MakeSubAdmin.h"
#include "ui/admin/UpdateSuperAdminPassword.h"
#include "ui/main/LeftMenu.h"
#include "ui/main/MainScreen.h"
#include "ui/main/TopBar.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/OverlayDialog.h"
#include "ui/shell/WidgetFeedback.h"
#include "ui/widgets/AdminCard.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

namespace {

const QString nightName = QStringLiteral("Night Desk");
const QString nightUser = QStringLiteral("night&day=1");
const QString nightPassword = QStringLiteral("n1ght #pass");

} // namespace

class TestE2eAdmins : public QObject
{
    Q_OBJECT

    FeedbackRecorder feedback;
    E2eFixture desk;
    // The desks' own data folders; they outlive the case because the boxes stay open on the last.
    QTemporaryDir plainDesk;
    QTemporaryDir bossDesk;
    QWidget* window = nullptr;

    QStringList serviceUsernames()
    {
        QStringList names;
        for (const auto& v : desk.list(QStringLiteral("getAllAdmins")))
            names << v.toObject().value(QStringLiteral("username")).toString();
        return names;
    }

    int adminLoginStatus(const QString& username, const QString& password)
    {
        return desk
            .answer(QStringLiteral("adminLogin"),
                    {{QStringLiteral("username"), username}, {QStringLiteral("password"), password}})
            .status;
    }

    // The desk started anew on an empty data folder, signed in as `username`.
    bool signInOnFreshDesk(QTemporaryDir& folder, const QString& username, const QString& password)
    {
        LocalStore::close();
        if (!folder.isValid() || !LocalStore::open(folder.path()).isEmpty())
            return false;
        return desk.signIn(username, password);
    }

    AllAdmins* loadedList()
    {
        auto* list = new AllAdmins(window);
        list->resize(1000, 600);
        list->show();
        QSignalSpy loaded(list, &AllAdmins::adminsLoaded);
        if (list->isLoading() && !loaded.wait(30000))
            return nullptr;
        return list;
    }

    // Presses the delete dialog's OK and waits until its answer has been handled.
    void pressOk(OverlayDialog* dialog)
    {
        const qsizetype before = feedback.calls(FeedbackRecorder::Kind::ProgressHidden).size();
        dialog->findChild<QPushButton*>(QStringLiteral("dialogOk"))->click();
        QVERIFY(QTest::qWaitFor([&] { return feedback.calls(FeedbackRecorder::Kind::ProgressHidden).size() > before; },
                                30000));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(desk.start());
        QVERIFY(Commons::isSuperAdmin());
    }
    void init()
    {
        window = desk.window(QSize(1280, 800));
        feedback.clear();
    }
    void cleanup() { window = nullptr; }
    void cleanupTestCase() { desk.stop(); }

    void addedAdminSignsInAndIsDeleted()
    {
        // Added through the form, as the super-admin types it.
        auto* form = new MakeSubAdmin(window);
        typeInto(form, "Name", nightName);
        typeInto(form, "Username (e.g. abc123)", nightUser);
        typeInto(form, "Password", nightPassword);
        QCOMPARE(syncWait(form->addAdmin()), "added");
        QCOMPARE(feedback.calls(FeedbackRecorder::Kind::RecordDialog).value(0).title, "New Admin Created");
        QCOMPARE(formField(form, "Username (e.g. abc123)")->text(), "");
        QCOMPARE(serviceUsernames(), QStringList({desk.credentials().adminUsername, nightUser}));
        const QJsonObject stored = desk.list(QStringLiteral("getAllAdmins")).at(1).toObject();
        QCOMPARE(stored.value("name").toString(), nightName);
        QCOMPARE(stored.value("type").toString(), "0");
        QCOMPARE(stored.value("password").toString(), nightPassword);
        // The same user name again is refused and the form keeps it.
        typeInto(form, "Name", "Other Desk");
        typeInto(form, "Username (e.g. abc123)", nightUser);
        typeInto(form, "Password", "other-pass");
        QCOMPARE(syncWait(form->addAdmin()), "Admin Already found");
        QCOMPARE(formField(form, "Username (e.g. abc123)")->text(), nightUser);
        QCOMPARE(feedback.dialogs().value(0).title, "Admin Already Exists");
        delete form;
        feedback.clear();

        // The new admin on a desk of its own: the plain admin's six menu entries.
        QVERIFY(signInOnFreshDesk(plainDesk, nightUser, nightPassword));
        QCOMPARE(Commons::admin().name, nightName);
        QCOMPARE(Commons::admin().type, QString("0"));
        QVERIFY(!Commons::isSuperAdmin());
        QCOMPARE(Dbfunctions::getAllAdmins().size(), 1);
        QCOMPARE(Dbfunctions::getAllAdmins().first().username, nightUser);
        {
            LeftMenu menu;
            QCOMPARE(menu.entryLabels(),
                     QStringList({"Overview", "Members", "Fee", "Attendance", "Sale and Expence", "Contact us"}));
        }

        // Back to the super-admin on another fresh desk.
        QVERIFY(signInOnFreshDesk(bossDesk, desk.credentials().adminUsername, desk.credentials().adminPassword));
        QVERIFY(Commons::isSuperAdmin());
        AllAdmins* list = loadedList();
        QVERIFY(list);
        QCOMPARE(list->model()->rowCount(), 2);
        QCOMPARE(list->model()->index(0).data(AdminListModel::TypeLabelRole).toString(), "Super-Admin");
        QCOMPARE(list->model()->index(1).data(AdminListModel::TypeLabelRole).toString(), "Admin");

        // The service never lets the super-admin go; the desk says so and keeps the list.
        QPointer<OverlayDialog> refused = list->showDeleteDialog(desk.credentials().adminUsername);
        pressOk(refused);
        QTRY_VERIFY(!refused || !refused->isOpen());
        QVERIFY(!feedback.dialogs().isEmpty());
        QCOMPARE(feedback.dialogs().last().message, "The super-admin cannot be deleted.");
        feedback.clear();
        QCOMPARE(list->model()->rowCount(), 2);
        QCOMPARE(serviceUsernames().size(), 2);

        QPointer<OverlayDialog> dialog = list->showDeleteDialog(nightUser);
        QSignalSpy reloaded(list, &AllAdmins::adminsLoaded);
        pressOk(dialog);
        QVERIFY(!dialog || !dialog->isOpen());
        QVERIFY(reloaded.wait(30000));
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(serviceUsernames(), QStringList({desk.credentials().adminUsername}));
        QVERIFY(adminLoginStatus(nightUser, nightPassword) != 200);
        QVERIFY(feedback.messages().isEmpty());
    }

    void screensInTheMainWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("1366x768") << QSize(1366, 768) << "";
        QTest::newRow("1024x700") << QSize(1024, 700) << "-small";
    }
    void screensInTheMainWindow()
    {
        QFETCH(QSize, size);
        QFETCH(QString, suffix);
        // A few staff accounts to show.
        for (const auto& [name, username] : {std::pair{"Ayesha Khan", "ayesha"}, std::pair{"Usman Tariq", "usman.t"}}) {
            if (serviceUsernames().contains(username))
                continue;
            const auto added
                = desk.answer(QStringLiteral("addAdmin"),
                              {{"name", name}, {"type", "0"}, {"username", username}, {"password", "desk-pass-1"}});
            QCOMPARE(added.message(), "Admin Successfully added");
        }
        MainScreen* main = MainWindowDriver::open(size);
        QVERIFY(main);
        QWidget* shown = Navigator::instance().window();

        auto* list = MainWindowDriver::openTile<AdminSubScreen, AllAdmins>(main, 4, "2");
        QVERIFY(list);
        QCOMPARE(Commons::headingText().value(), "All Admins");
        QVERIFY(QTest::qWaitFor([list] { return !list->isLoading(); }, 30000));
        QCOMPARE(list->model()->rowCount(), 3);
        QTest::qWait(100);
        // Every row, with its menu button, lies inside the window.
        const QRect lastRow = list->view()->visualRect(list->model()->index(2));
        const QRect rowInWindow(list->view()->viewport()->mapTo(shown, lastRow.topLeft()), lastRow.size());
        QVERIFY(shown->rect().contains(rowInWindow));
        MainWindowDriver::shoot(shown, "admin-list" + suffix + ".png", {list->view()});

        // The two row dialogs with the real widgets.
        WidgetFeedback widgets;
        Feedback::install(&widgets);
        list->showPasswordDialog("ayesha", "desk-pass-1");
        QCOMPARE(widgets.openDialogs().size(), 1);
        MainWindowDriver::shoot(shown, "admin-password" + suffix + ".png", {widgets.openDialogs().first()->card()});
        widgets.openDialogs().first()->done(0);
        OverlayDialog* question = list->showDeleteDialog("usman.t");
        MainWindowDriver::shoot(shown, "admin-delete" + suffix + ".png", {question->card()});
        question->done(0);
        Feedback::install(&feedback);

        auto* add = MainWindowDriver::openTile<AdminSubScreen, MakeSubAdmin>(main, 4, "1");
        QVERIFY(add);
        QCOMPARE(Commons::headingText().value(), "Add New Admin");
        MainWindowDriver::shoot(shown, "admin-add" + suffix + ".png", {add->findChild<QPushButton*>("addAdminButton")});

        auto* credentials = MainWindowDriver::openTile<AdminSubScreen, UpdateSuperAdminPassword>(main, 4, "3");
        QVERIFY(credentials);
        QCOMPARE(Commons::headingText().value(), "Update Super Admin Password");
        MainWindowDriver::shoot(shown, "admin-credentials" + suffix + ".png",
                                {formField(credentials, "Previous Username")});
        Navigator::instance().reset();
    }

    void superAdminCredentialsChange()
    {
        auto* bar = new TopBar(window);
        auto* form = new UpdateSuperAdminPassword(window);
        typeInto(form, "Previous Username", desk.credentials().adminUsername);
        typeInto(form, "Previous Password", "wrong");
        typeInto(form, "New Username", "chief");
        typeInto(form, "New Password", "n&w=pass");
        QCOMPARE(syncWait(form->updatePassword()), "");
        QCOMPARE(feedback.dialogs().value(0).title, "Wrong Username Password");

        typeInto(form, "Previous Password", desk.credentials().adminPassword);
        QCOMPARE(syncWait(form->updatePassword()), UpdateSuperAdminPasswordController::dataUpdated);
        QCOMPARE(formField(form, "New Password")->text(), "");
        QCOMPARE(adminLoginStatus("chief", "n&w=pass"), 200);
        QVERIFY(adminLoginStatus(desk.credentials().adminUsername, desk.credentials().adminPassword) != 200);
        // Still signed in, the local record under the accepted user name.
        QVERIFY(Commons::isSuperAdmin());
        QCOMPARE(Commons::admin().username, QString("chief"));
        QCOMPARE(Dbfunctions::getAllAdmins().value(0).username, QString("chief"));
        QCOMPARE(bar->adminCard()->usernameText(), "chief");
    }
};

QTEST_MAIN(TestE2eAdmins)
#include "tst_e2e_admins.moc"
