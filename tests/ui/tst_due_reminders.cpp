// Due reminders from the three lists of members who owe, offscreen against a scripted service:
// "Track Monthly Fee" (pending members of the month shown), "Overdue Months" (late members) and
// "Pending Dues Records" (open dues). Each row menu offers "Send Reminder", which hands the chat
// link to the operating system (caught here by a URL handler), and "Copy Reminder", which fills
// the clipboard; a number that cannot be read leaves "Send Reminder" disabled, saying why.
#include "core/Commons.h"
#include "support/FeedbackRecorder.h"
#include "support/OpenedLinks.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedScreenTest.h"
#include "ui/fees/FeeListPanel.h"
#include "ui/fees/OverdueMonthsScreen.h"
#include "ui/fees/PaidPendingModel.h"
#include "ui/fees/PendingDueFeeRecords.h"
#include "ui/fees/Showpendingfee.h"
#include "ui/widgets/MonthYearPicker.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using Reply = ScriptedHttpServer::Reply;
using Request = ScriptedHttpServer::Request;

namespace {

// Closing sentence that expectedMessage appends to every reminder text, so all three lists are
// expected to end their messages the same way.
const QString kEnd = QStringLiteral(" Please pay at the front desk. Thank you.");

// Builds one member as the scripted service returns it: "id" gets a "9" prefix while "local_id"
// keeps the plain id, so member("2", ...) yields id "92", local_id "2" and name "Member 2"; only
// id "1" is named Ali Khan.
QJsonObject member(const QString& id, const QString& phone, const QString& lastFeeDate = "05 Mar, 2026")
{
    return {{"id", "9" + id},
            {"local_id", id},
            {"name", id == "1" ? "Ali Khan" : "Member " + id},
            {"father_name", "Imran Khan"},
            {"phone", phone},
            {"fee", "3000"},
            {"coming_fee_date", "05 Apr, 2026"},
            {"last_fee_date", lastFeeDate},
            {"image_url", ""}};
}

// Uses the English locale so month names in expected messages do not follow the machine's locale;
// a date in March 2026 gives "March 2026".
QString monthYear(const QDate& date)
{
    return QLocale(QLocale::English).toString(date, "MMMM yyyy");
}

} // namespace

// Scripts the service's answers per request path, opens one of the three fee screens with Ali Khan
// owing, and checks the row menu, the chat link, the clipboard and the feedback shown.
class TestDueReminders : public ScriptedScreenTest
{
    Q_OBJECT

    QHash<QByteArray, Reply> replies; // by path
    // Made fresh in init and dropped in cleanup, so each test sees only the links its own screens
    // opened.
    std::unique_ptr<OpenedLinks> links;

    // The screen of `kind` with member 1 (Ali Khan, `phone`) owing, and its row menu opened on him.
    QMenu* openMenuOfAli(const QString& kind, const QString& phone)
    {
        // Member 2 has a fee record for March 2026 and Ali has none, so only Ali is pending. Every
        // failed wait or check returns nullptr, which the caller's QVERIFY(menu) turns into a
        // failure.
        if (kind == "track monthly") {
            replies["/Test/getAllStudents.php"]
                = Reply::json(200, fetched({member("2", "0300 7654321"), member("1", phone)}));
            replies["/Test/getFeeRecordByMonth.php"] = Reply::json(
                200,
                fetched({QJsonObject{
                    {"id", "F2"}, {"student_id", "2"}, {"amount", "3000"}, {"month", "March"}, {"year", "2026"}}}));
            auto* screen = new Showpendingfee(window);
            screen->resize(1200, 800);
            screen->show();
            // The month and year are set only after the member list has arrived.
            if (!QTest::qWaitFor([screen] { return screen->membersLoaded(); }))
                return nullptr;
            screen->picker()->setMonth("March");
            screen->picker()->setYear("2026");
            QSignalSpy shown(screen, &Showpendingfee::recordShown);
            screen->showRecord();
            // QSignalSpy::wait gives up after its default timeout and then returns false, so a
            // record that never shows fails here instead of hanging.
            if (!shown.wait())
                return nullptr;
            // A paid member's row has no menu.
            screen->openRowMenu(0, QPoint(10, 10));
            // Row 0 is the paid member; a menu appearing for him fails the setup.
            if (screen->findChild<QMenu*>("paidPendingRowMenu"))
                return nullptr;
            screen->openRowMenu(1, QPoint(10, 10));
            return screen->findChild<QMenu*>("paidPendingRowMenu");
        }
        if (kind == "overdue") {
            // Last fee paid three months back, so the overdue months are the three months up to
            // and including the current one.
            const QString lastPaid = Commons::formatDate(QDate::currentDate().addMonths(-3));
            replies["/Test/getAllStudents.php"] = Reply::json(200, fetched({member("1", phone, lastPaid)}));
            auto* screen = new OverdueMonthsScreen(window);
            screen->resize(1200, 800);
            screen->show();
            if (!QTest::qWaitFor([screen] { return !screen->isLoading(); }))
                return nullptr;
            screen->openRowMenu(0, QPoint(10, 10));
            return screen->findChild<QMenu*>("overdueRowMenu");
        }
        // Open dues case: one dues record for student 1 with 1200 still pending out of 3000.
        replies["/Test/getAllStudents.php"] = Reply::json(200, fetched({member("1", phone)}));
        replies["/Test/getPendingDuesFeeRecords.php"]
            = Reply::json(200,
                          fetched({QJsonObject{{"id", "4"},
                                               {"student_id", "1"},
                                               {"name", "Ali Khan"},
                                               {"total_amount", "3000"},
                                               {"pending_amount", "1200"},
                                               {"regarding", "March 2026 Fee"},
                                               {"date", "05 Mar, 2026"}}}));
        auto* screen = new PendingDueFeeRecords(window);
        screen->resize(1200, 800);
        screen->show();
        // Phone numbers come from the separate member list, so the wait also covers phonesSettled,
        // not just the dues list finishing.
        if (!QTest::qWaitFor([screen] { return !screen->isLoading() && screen->phonesSettled(); }))
            return nullptr;
        screen->openRowMenu(0, QPoint(10, 10));
        return screen->findChild<QMenu*>("duesRowMenu");
    }

    // Text each list is expected to put in the reminder for Ali Khan.
    static QString expectedMessage(const QString& kind)
    {
        if (kind == "track monthly")
            return "Dear Ali Khan, your fee of Rs 3,000 for March 2026 at Iron Gym is pending." + kEnd;
        if (kind == "overdue") {
            // Two months back through the current month is three months, so 3 × 3000 gives "Rs
            // 9,000" and the range runs from the month two back to this one.
            const QDate first = QDate::currentDate().addMonths(-2);
            return QString("Dear Ali Khan, your fees of Rs 9,000 for 3 months (%1 to %2) at Iron Gym are pending.")
                       .arg(monthYear(first), monthYear(QDate::currentDate()))
                + kEnd;
        }
        return "Dear Ali Khan, Rs 1,200 of your March 2026 Fee at Iron Gym is still pending." + kEnd;
    }

private slots:
    void initTestCase()
    {
        // The gym name set here is the "Iron Gym" that appears in every expected message.
        Subscriber gym;
        gym.id = "7";
        gym.gym_name = "Iron Gym";
        Commons::setSubscriber(gym);
        Admin admin;
        admin.name = QString("Sara");
        admin.type = QString("1");
        Commons::setAdmin(admin);
    }

    void init()
    {
        // Scripted answers from an earlier test must not leak into this one.
        replies.clear();
        QGuiApplication::clipboard()->clear();
        // Nothing leaves the test: the links come here instead of to a browser.
        links = std::make_unique<OpenedLinks>();
        startScreens(1280, 900);
        // Any path not scripted gets a 404 "No record" answer.
        server->setHandler([this](const Request& r) {
            return replies.value(r.path(), Reply::json(404, {{"message", "No record"}}));
        });
    }
    void cleanup()
    {
        stopScreens();
        links.reset();
    }

    void sendAndCopy_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("sendText"); // the "Send Reminder" entry as shown
        QTest::addColumn<QString>("number");   // in the link; "" when none can be made

        // Three lists × four phone forms gives twelve rows; the national and international forms
        // are both expected to end up as the same number 923001234567 in the link.
        for (const char* kind : {"track monthly", "overdue", "open dues"}) {
            QTest::addRow("%s, national number", kind) << kind << "0300-1234567"
                                                       << "Send Reminder"
                                                       << "923001234567";
            QTest::addRow("%s, international number", kind) << kind << "+92 300 1234567"
                                                            << "Send Reminder"
                                                            << "923001234567";
            QTest::addRow("%s, no number", kind) << kind << ""
                                                 << "Send Reminder (no phone number)"
                                                 << "";
            QTest::addRow("%s, letters", kind) << kind << "ask at desk"
                                               << "Send Reminder (phone number has letters)"
                                               << "";
        }
    }
    void sendAndCopy()
    {
        QFETCH(QString, kind);
        QFETCH(QString, phone);
        QFETCH(QString, sendText);
        QFETCH(QString, number);
        QMenu* menu = openMenuOfAli(kind, phone);
        QVERIFY(menu);
        QAction* send = menu->findChild<QAction*>("sendReminder");
        QAction* copy = menu->findChild<QAction*>("copyReminder");
        QVERIFY(send && copy);
        QCOMPARE(send->text(), sendText);
        QCOMPARE(copy->text(), "Copy Reminder");
        // Sending is allowed exactly when a number can be built; copying is allowed in every row.
        QCOMPARE(send->isEnabled(), !number.isEmpty());
        QVERIFY(copy->isEnabled());
        if (number.isEmpty())
            QVERIFY(send->toolTip().contains(sendText.mid(15).chopped(1))); // the reason, also on hover

        // A screen reader reads each entry by its label.
        QAccessibleInterface* accessibleMenu = QAccessible::queryAccessibleInterface(menu);
        QVERIFY(accessibleMenu);
        QStringList names;
        // The menu's accessible children are its entries; the joined names are printed if the
        // check fails.
        for (int i = 0; i < accessibleMenu->childCount(); ++i)
            names << accessibleMenu->child(i)->text(QAccessible::Name);
        QVERIFY2(names.contains(sendText) && names.contains("Copy Reminder"), qPrintable(names.join(" | ")));

        const QString message = expectedMessage(kind);
        // Sending must open exactly one link and touch neither the clipboard nor the feedback.
        // Triggering closes the menu, so a fresh screen and menu are opened for the copy step.
        if (!number.isEmpty()) {
            send->trigger();
            menu->close();
            QCOMPARE(links->urls.size(), 1);
            const QUrl link = links->urls.first();
            // Compares the full encoded link: the number as the path and the message
            // percent-encoded in the "text" query item.
            QCOMPARE(link.toString(QUrl::FullyEncoded),
                     "https://wa.me/" + number + "?text=" + QString::fromLatin1(QUrl::toPercentEncoding(message)));
            // Decoding the query item must give back the message exactly.
            QCOMPARE(QUrlQuery(link).queryItemValue("text", QUrl::FullyDecoded), message);
            QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
            QVERIFY(feedback->messages().isEmpty());
            menu = openMenuOfAli(kind, phone);
            QVERIFY(menu);
            copy = menu->findChild<QAction*>("copyReminder");
        }
        copy->trigger();
        menu->close();
        QCOMPARE(QGuiApplication::clipboard()->text(), message);
        // value(0) yields a default snackbar when none was shown, so a missing snackbar fails the
        // comparison instead of crashing.
        QCOMPARE(feedback->snackbars().value(0).title, "Reminder Copied");
        QCOMPARE(feedback->snackbars().value(0).message, "Paste it into the member's chat.");
        // The only link is the one from the send step; copying adds none.
        QCOMPARE(links->urls.size(), number.isEmpty() ? 0 : 1);
        // Nothing about the reminder went to the service.
        for (const Request& r : server->requests())
            QVERIFY2(r.method == "GET" && !r.target.contains("text="), r.requestLine.constData());
    }

    // Enter on a pending member's row opens its menu, as on the other lists; a paid member has none.
    void enterOpensAPendingMembersMenu()
    {
        // The returned menu is needed only to set up the screen with data loaded.
        QMenu* unused = openMenuOfAli("track monthly", "0300 1234567");
        QVERIFY(unused);
        unused->close();
        // The closed menu may be removed later; waiting until none is found keeps a stale menu
        // from passing the checks below.
        QTRY_VERIFY(!window->findChild<QMenu*>("paidPendingRowMenu"));
        auto* screen = window->findChild<Showpendingfee*>();
        QTableView* table = screen->panel()->table();
        table->setFocus();
        // Row 0 holds member 2, whose March fee record marks him paid.
        QCOMPARE(screen->model()->index(0, PaidPendingModel::IdColumn).data().toString(), "2"); // paid
        table->setCurrentIndex(screen->model()->index(0, PaidPendingModel::IdColumn));
        QTest::keyClick(table, Qt::Key_Return);
        QVERIFY(!screen->findChild<QMenu*>("paidPendingRowMenu"));
        table->setCurrentIndex(screen->model()->index(1, PaidPendingModel::IdColumn));
        QTest::keyClick(table, Qt::Key_Return);
        auto* menu = screen->findChild<QMenu*>("paidPendingRowMenu");
        QVERIFY(menu);
        QCOMPARE(menu->findChild<QAction*>("sendReminder")->text(), "Send Reminder");
    }

    // The dues answer has no numbers: until the member list is read, only copying is offered.
    void duesWaitForTheMembersNumbers()
    {
        // This dues record has no phone or totals, and the member list is held unanswered, so no
        // number can be looked up yet.
        replies["/Test/getPendingDuesFeeRecords.php"]
            = Reply::json(200,
                          fetched({QJsonObject{{"id", "4"},
                                               {"student_id", "1"},
                                               {"name", "Ali Khan"},
                                               {"pending_amount", "1200"},
                                               {"regarding", "March 2026 Fee"}}}));
        replies["/Test/getAllStudents.php"] = Reply::held();
        auto* screen = new PendingDueFeeRecords(window);
        screen->show();
        // The dues list finishes loading while the member list is still held.
        QTRY_VERIFY(!screen->isLoading());
        screen->openRowMenu(0, QPoint(10, 10));
        auto* menu = screen->findChild<QMenu*>("duesRowMenu");
        QVERIFY(menu);
        QCOMPARE(menu->findChild<QAction*>("sendReminder")->text(), "Send Reminder (phone numbers still loading)");
        QVERIFY(!menu->findChild<QAction*>("sendReminder")->isEnabled());
        menu->close();
        QTRY_VERIFY(!screen->findChild<QMenu*>("duesRowMenu"));

        QSignalSpy phones(screen, &PendingDueFeeRecords::phonesLoaded);
        // The released member list holds only member 3, so student 1 of the dues record finds no
        // match.
        server->releaseHeld(Reply::json(200, fetched({member("3", "0300 1234567")})));
        QVERIFY(phones.wait());
        screen->openRowMenu(0, QPoint(10, 10));
        menu = screen->findChild<QMenu*>("duesRowMenu");
        QVERIFY(menu);
        QCOMPARE(menu->findChild<QAction*>("sendReminder")->text(), "Send Reminder (member not found)");
    }
};

// QTEST_MAIN supplies the application object the screens, clipboard and accessibility queries
// need.
QTEST_MAIN(TestDueReminders)
#include "tst_due_reminders.moc"
