// Due reminders against the real service with the demo gym: a fee taken with a part left open
// appears among the open dues, and its row menu's "Copy Reminder" copies the message naming the
// gym, the member, the month and the open amount, while "Send Reminder" hands the operating
// system the chat link to the member's number (caught here; nothing leaves the machine). With
// ZENTARA_SCREENSHOT_DIR set, the menu is pictured in the main window ("fees-due-reminder.png").
#include "E2eFixture.h"

#include "core/Commons.h"
#include "desk/FeeSubScreen.h"
#include "support/FeedbackRecorder.h"
#include "support/MainWindowDriver.h"
#include "support/OpenedLinks.h"
#include "ui/fees/FeeListPanel.h"
#include "ui/fees/PendingDueFeeRecords.h"
#include "ui/fees/PendingDuesModel.h"
#include "ui/main/MainScreen.h"
#include "ui/shell/Navigator.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QtTest>

namespace {

// The window with the open menu drawn where it stands (a menu is a window of its own).
void savePictureWithMenu(QWidget* window, QMenu* menu, const QString& picture)
{
    const QByteArray target = qgetenv("ZENTARA_SCREENSHOT_DIR");
    if (target.isEmpty())
        return;
    QPixmap shot = window->grab();
    QPainter painter(&shot);
    painter.drawPixmap(window->mapFromGlobal(menu->pos()), menu->grab());
    painter.end();
    QDir().mkpath(QString::fromLocal8Bit(target));
    QVERIFY(shot.save(QString::fromLocal8Bit(target) + QLatin1Char('/') + picture));
}

} // namespace

class TestE2eDueReminders : public QObject
{
    Q_OBJECT

    FeedbackRecorder feedback;
    E2eFixture desk;
    OpenedLinks links; // nothing leaves the machine

private slots:
    void initTestCase() { QVERIFY(desk.start(E2eFixture::Gym::Demo)); }
    void cleanupTestCase() { desk.stop(); }

    void openDueIsReminded()
    {
        const QJsonObject member = desk.member("1");
        QCOMPARE(member.value("phone").toString(), "0300 5510000"); // as the demo gym registers it
        const QString name = member.value("name").toString();
        // A fee of a month the demo gym has no record of, taken today with 1200 left open, as the
        // fee entry sends it (February as the fee records spell it).
        const QJsonObject added = desk.get(QStringLiteral("addFee"),
                                           {{"id", "1"},
                                            {"name", name},
                                            {"fathername", member.value("father_name").toString()},
                                            {"month", "Febuary"},
                                            {"year", "2049"},
                                            {"amount", "3500"},
                                            {"date", Commons::getCurrentDate()},
                                            {"image", member.value("image_url").toString()},
                                            {"remaining", "1200"},
                                            {"takenBy", Commons::admin().name.value_or(QString())}});
        QCOMPARE(added.value("message").toString(), "Fee Successfully added");

        QVERIFY(desk.notificationsSeen());
        MainScreen* main = MainWindowDriver::open(QSize(1366, 768));
        QVERIFY(main);
        QWidget* window = Navigator::instance().window();
        auto* dues = MainWindowDriver::openTile<FeeSubScreen, PendingDueFeeRecords>(main, 2, "7");
        QVERIFY(dues);
        QVERIFY(QTest::qWaitFor([dues] { return !dues->isLoading() && dues->phonesSettled(); }, 30000));
        const QAbstractItemModel* model = dues->model();
        int row = -1;
        for (int r = 0; r < model->rowCount() && row < 0; ++r)
            if (model->index(r, PendingDuesModel::IdColumn).data().toString() == "1"
                && model->index(r, PendingDuesModel::LastColumn).data().toString() == "Rs 1200")
                row = r;
        QVERIFY(row >= 0);

        // The menu at the row's dots, as a click there opens it.
        QTableView* table = dues->panel()->table();
        const QRect dots = table->visualRect(model->index(row, PendingDuesModel::MenuColumn));
        dues->openRowMenu(row, table->viewport()->mapToGlobal(dots.center()));
        auto* menu = dues->findChild<QMenu*>("duesRowMenu");
        QVERIFY(menu);
        QAction* send = menu->findChild<QAction*>("sendReminder");
        QVERIFY(send);
        QCOMPARE(send->text(), "Send Reminder");
        QVERIFY(send->isEnabled());
        // For the picture: left of the dots (the small offscreen screen pushes it elsewhere), the
        // entry under the pointer.
        const QPoint at = table->viewport()->mapTo(window, dots.center());
        menu->move(window->mapToGlobal(QPoint(at.x() - menu->width() - 6, at.y() - 12)));
        menu->setActiveAction(send);
        QTest::qWait(150);
        savePictureWithMenu(window, menu, "fees-due-reminder.png");

        const QString message = "Dear " + name + ", Rs 1,200 of your February 2049 Fee at "
            + Commons::subscriber().gym_name + " is still pending. Please pay at the front desk. Thank you.";
        QCOMPARE(Commons::subscriber().gym_name, "Zentara Demo Gym");
        send->trigger();
        menu->close();
        QCOMPARE(links.urls.size(), 1);
        QCOMPARE(links.urls.first().toString(QUrl::FullyEncoded),
                 "https://wa.me/923005510000?text=" + QString::fromLatin1(QUrl::toPercentEncoding(message)));

        QGuiApplication::clipboard()->clear();
        dues->openRowMenu(row, table->viewport()->mapToGlobal(dots.center()));
        menu = dues->findChild<QMenu*>("duesRowMenu");
        QVERIFY(menu);
        menu->findChild<QAction*>("copyReminder")->trigger();
        menu->close();
        QCOMPARE(QGuiApplication::clipboard()->text(), message);
        QCOMPARE(feedback.snackbars().value(0).title, "Reminder Copied");
        QVERIFY(feedback.dialogs().isEmpty());
    }
};

QTEST_MAIN(TestE2eDueReminders)
#include "tst_e2e_due_reminders.moc"
