// The desk signed in on the demo gym (zentara-service demo): the sign-in state it stores and the
// member list it reads agree with what the service holds; the member list exported to a file
// holds the service's members.
#include "E2eFixture.h"

#include "controllers/AllStudentsController.h"
#include "core/Commons.h"
#include "core/CsvWriter.h"
#include "desk/MemberSubScreen.h"
#include "store/Dbfunctions.h"
#include "support/FeedbackRecorder.h"
#include "support/MainWindowDriver.h"
#include "ui/main/MainScreen.h"
#include "ui/members/AddNewStudent.h"
#include "ui/members/ShowMembers.h"
#include "ui/shell/Navigator.h"
#include "ui/widgets/ExportButton.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>

#include <QtTest>

// Checks run against the demo gym: `desk` signs in once before the first slot and every slot reads
// that same session, while `feedback` collects the dialogs and snackbars the desk shows so a slot
// can check what the operator was told.
class TestE2eDemo : public QObject
{
    Q_OBJECT

    FeedbackRecorder feedback;
    E2eFixture desk;

private slots:
    void initTestCase() { QVERIFY(desk.start(E2eFixture::Gym::Demo)); }
    void cleanupTestCase() { desk.stop(); }

    void signInStoresTheDemoGym()
    {
        QCOMPARE(Commons::subscriber().id, desk.gymId());
        QVERIFY(Commons::isSuperAdmin());
        // Exactly one admin is stored locally after sign-in, and it must be the fixture's admin
        // account.
        QCOMPARE(Dbfunctions::getAllAdmins().size(), 1);
        QCOMPARE(Dbfunctions::getAllAdmins().first().username.value_or(QString()), desk.credentials().adminUsername);
        QVERIFY(Commons::hasMonthlyFee());
        QVERIFY(feedback.dialogs().isEmpty());
    }

    void memberListMatchesTheService()
    {
        const QList<Student> members = syncWait(AllStudentsController().getAllStudentsList());
        const QJsonArray served = desk.list("getAllStudents");
        QVERIFY(!served.isEmpty());
        // Sizes are compared first so the index-by-index loop can't read past either list; the
        // desk's list must keep the service's order.
        QCOMPARE(members.size(), served.size());
        for (int i = 0; i < members.size(); ++i) {
            QCOMPARE(members[i].local_id, served[i].toObject().value("local_id").toString());
            QCOMPARE(members[i].name, served[i].toObject().value("name").toString());
        }
    }

    void exportedMemberListHoldsTheServicesMembers()
    {
        QVERIFY(desk.notificationsSeen()); // no "New Notification" over the list's picture
        MainScreen* main = MainWindowDriver::open(QSize(1366, 768));
        QVERIFY(main);
        QWidget* window = Navigator::instance().window();
        auto* members = MainWindowDriver::openTile<MemberSubScreen, AddNewStudent>(main, 1, "2");
        QVERIFY(members);
        auto* screen = main->findChild<ShowMembers*>();
        QVERIFY(screen);
        // Up to 30 seconds for the list to load, so the export sees every member.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 30000);
        auto* button = screen->findChild<ExportButton*>("exportButton");
        QVERIFY(button && button->isEnabled());
        MainWindowDriver::shoot(window, "member-list-export.png", {button}, 150);
        QFileDialog* dialog = button->openSaveDialog();
        QVERIFY(dialog);
        QTemporaryDir dir;
        const QString path = dir.filePath("members.csv");
        dialog->selectFile(path);
        // The file is read right after the dialog is accepted, so the export must be written by
        // the time accept returns.
        static_cast<QDialog*>(dialog)->accept();

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The export starts with the UTF-8 byte order mark, which is skipped before splitting.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n");
        // Every row ends with CRLF, the last one too, so splitting leaves one empty string at the
        // end.
        QCOMPARE(lines.takeLast(), QString());
        QCOMPARE(lines.takeFirst(), "ID,Member Name,Father Name,Membership,Status,Phone");
        // Newest first, as the list shows them.
        const QJsonArray served = desk.list("getAllStudents");
        QCOMPARE(lines.size(), served.size());
        for (int i = 0; i < served.size(); ++i) {
            const QJsonObject m = served[served.size() - 1 - i].toObject();
            const QString status = Student::fromJson(m).statusText();
            QStringList fields;
            // Each expected field goes through CsvWriter::field as the export's would, so a name
            // with a comma or quote still compares equal.
            for (const QString& text : {m["local_id"].toString(), m["name"].toString(), m["father_name"].toString(),
                                        m["package"].toString(), status, m["phone"].toString()})
                fields << CsvWriter::field(text);
            QCOMPARE(lines.at(i), fields.join(','));
        }
        // The snackbar names only the file, not its folder.
        QCOMPARE(feedback.snackbars().last().message, "Saved members.csv");
    }
};

QTEST_MAIN(TestE2eDemo)
#include "tst_e2e_demo.moc"
