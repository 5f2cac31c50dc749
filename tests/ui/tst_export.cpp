// "Export" on the list screens offscreen: each family of lists (fee tables, record tables, lists
// drawn by their own delegates) with sample rows, saved through the real save dialog and read back
// from the file; the button's state, name and shortcut; a save that cannot be done.
#include "core/Commons.h"
#include "records/Admin.h"
#include "records/Attendance.h"
#include "records/Expence.h"
#include "records/Pending.h"
#include "records/Student.h"
#include "records/StudentByFeeRecord.h"
#include "records/StudentFee.h"
#include "support/FeedbackRecorder.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedScreenTest.h"
#include "support/SyncWait.h"
#include "ui/admin/AdminListModel.h"
#include "ui/admin/AllAdmins.h"
#include "ui/attendance/AttendanceScreen.h"
#include "ui/attendance/AttendeeListModel.h"
#include "ui/attendance/AttendeesByDate.h"
#include "ui/expenses/ExpenceTableModel.h"
#include "ui/expenses/ViewExpences.h"
#include "ui/fees/ClearPendingDueFeeRecords.h"
#include "ui/fees/CollectedFeeModel.h"
#include "ui/fees/DailyCollectedFeeRecord.h"
#include "ui/fees/DueMembersModel.h"
#include "ui/fees/FeeListPanel.h"
#include "ui/fees/OverdueMonthsScreen.h"
#include "ui/fees/PaidPendingModel.h"
#include "ui/fees/PendingDueFeeRecords.h"
#include "ui/fees/PendingDuesModel.h"
#include "ui/fees/Showpendingfee.h"
#include "ui/inventory/ViewInventory.h"
#include "ui/members/ShowMembers.h"
#include "ui/sales/ViewSalesByMonth.h"
#include "ui/shell/OverlayDialog.h"
#include "ui/widgets/ExportButton.h"
#include "ui/widgets/MemberListModel.h"
#include "ui/widgets/MonthYearPicker.h"
#include "ui/widgets/RecordTable.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using Reply = ScriptedHttpServer::Reply;
using Request = ScriptedHttpServer::Request;

namespace {

// A name in a right-to-left script. It checks that non-Latin text reaches the file unchanged in
// UTF-8.
const QString urdu = QStringLiteral("\u0639\u0644\u06CC \u0631\u0636\u0627"); // Ali Raza

// The member's server id is "9"+id and its local id is id, and exports show the local id. The
// package holds a comma, so it must be quoted. The phone starts with "+", which the export writes
// with a leading quote mark.
Student student(const QString& id, const QString& name, const QString& active = "1")
{
    return Student::fromJson({{"id", "9" + id},
                              {"local_id", id},
                              {"name", name},
                              {"father_name", "Father " + id},
                              {"package", "Standard, Gold"},
                              {"isActive", active},
                              {"phone", "+92 300 1234567"},
                              {"coming_fee_date", "05 Apr, 2025"},
                              {"last_fee_date", "05 Mar, 2025"},
                              {"image_url", "photo.jpg"}});
}

// The record id is id and the student id is "5"+id. Exports show the student id, so pending("2",
// ...) comes out as 52.
Pending pending(const QString& id, const QString& name)
{
    return Pending::fromJson({{"id", id},
                              {"student_id", "5" + id},
                              {"name", name},
                              {"father_name", "Father " + id},
                              {"total_amount", "3000"},
                              {"pending_amount", "500"},
                              {"regarding", "Fee of March"},
                              {"date", "05 Mar, 2025"},
                              {"recieve_date", "06 Mar, 2025"},
                              {"takenBy", "Sara"},
                              {"image_url", "p.jpg"}});
}

// The payment id is "F"+id and the student id is id. A local address is passed as fromJson's
// second argument.
StudentFee payment(const QString& id, const QString& amount, const QString& takenBy)
{
    return StudentFee::fromJson({{"id", "F" + id},
                                 {"student_id", id},
                                 {"name", "Member " + id},
                                 {"father_name", "Father " + id},
                                 {"amount", amount},
                                 {"month", "March"},
                                 {"year", "2025"},
                                 {"takenBy", takenBy},
                                 {"recieve_date", "05 Mar, 2025"}},
                                QStringLiteral("http://127.0.0.1"));
}

// The file's text without its byte order mark, one entry per CR LF ended line.
QStringList readLines(const QString& path, bool* hadBom)
{
    QFile file(path);
    // An unreadable file gives the single line "<cannot read>", which matches no expected list, so
    // the comparison fails with that text visible.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<cannot read>")};
    QByteArray bytes = file.readAll();
    *hadBom = bytes.startsWith("\xEF\xBB\xBF");
    // hadBom reports whether the first three bytes were the UTF-8 byte order mark, and those bytes
    // are removed before decoding.
    if (*hadBom)
        bytes.remove(0, 3);
    // The split is only on CR LF, so a line ended by a lone LF would stay joined to the next and
    // fail the comparison.
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    // The final CR LF leaves one empty piece, which is dropped. A file without a final CR LF keeps
    // its last line.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// Every case runs against the handler set in init. Screens get their rows straight into their
// models through screenWithRows, not from the server.
class TestExport : public ScriptedScreenTest
{
    Q_OBJECT

    QTemporaryDir home;

    // The screen `key` on the window, its first loads over, with sample rows in its model.
    void screenWithRows(const QString& key, QWidget*& screen)
    {
        // screen is cleared first, so an unknown key leaves it null for the caller's
        // QVERIFY(shown). A failing QTRY_VERIFY inside also returns early and leaves it null.
        screen = nullptr;
        if (key == "members") {
            auto* s = new ShowMembers(window);
            // Screens that read on creation are waited on before rows are set, so their empty
            // first answer cannot overwrite the sample rows.
            QTRY_VERIFY_WITH_TIMEOUT(!s->isLoading(), 20000);
            // The third name starts with "=" and contains quotes, so the export has to both
            // neutralise it and escape it. The second member is non-active.
            s->setAllMembers({student("1", "Ali Khan"), student("2", urdu, "0"), student("3", "=HYPERLINK(\"x\")")});
            screen = s;
        } else if (key == "admins") {
            auto* s = new AllAdmins(window);
            QTRY_VERIFY_WITH_TIMEOUT(!s->isLoading(), 20000);
            s->findChild<AdminListModel*>()->setAdmins(
                {Admin::fromJson({{"name", "Sara"}, {"type", "0"}, {"username", "sara"}, {"password", "secret-1"}}),
                 Admin::fromJson({{"name", urdu}, {"type", "1"}, {"username", "ali"}, {"password", "secret-2"}})});
            screen = s;
        } else if (key == "attendees") {
            auto* s = new AttendeesByDate(window);
            QTRY_VERIFY_WITH_TIMEOUT(!s->isMembersLoading(), 20000);
            // Members and attendance come in separately. The record for student 44 matches no
            // member, and the export writes it as "Unknown member" with an empty father name.
            s->model()->setMembers({student("1", urdu)});
            s->model()->setRecords(
                {Attendance::fromJson({{"student_id", "1"}, {"date", "05 Mar, 2025"}, {"time", "07:30 AM"}}),
                 Attendance::fromJson({{"student_id", "44"}, {"date", "05 Mar, 2025"}, {"time", "08:00 AM"}})});
            screen = s;
        } else if (key == "expences") {
            // The expense view reads nothing on opening, so no wait is needed before setting its
            // rows.
            auto* s = new ViewExpences(window);
            s->model()->setExpences({Expence::fromJson({{"id", "1"},
                                                        {"name", "Electricity, March"},
                                                        {"amount", "12500"},
                                                        {"month", "March"},
                                                        {"year", "2025"},
                                                        {"date", "05 Mar, 2025"}}),
                                     Expence::fromJson({{"id", "2"},
                                                        {"name", "-Repairs"},
                                                        {"amount", "700"},
                                                        {"month", "March"},
                                                        {"year", "2025"},
                                                        {"date", "06 Mar, 2025"}})});
            screen = s;
        } else if (key == "inventory") {
            auto* s = new ViewInventory(window);
            QTRY_VERIFY_WITH_TIMEOUT(!s->isLoading(), 20000);
            // Each row is a list of cell texts plus an empty second part. The first name holds
            // quotes and the last cell is empty.
            s->table()->setRows({{{"1", "Whey \"Gold\"", "5000", "6500", "3", "05 Mar, 2025", ""}, {}},
                                 {{"2", "Gloves", "800", "1200", "Out of Stock", "06 Mar, 2025", ""}, {}}});
            screen = s;
        } else if (key == "openDues" || key == "receivedDues") {
            // Both dues screens share the PendingDuesList base, so one branch serves both. The
            // static_cast gives the conditional a common type.
            PendingDuesList* s = key == "openDues" ? static_cast<PendingDuesList*>(new PendingDueFeeRecords(window))
                                                   : new ClearPendingDueFeeRecords(window);
            QTRY_VERIFY_WITH_TIMEOUT(!s->isLoading(), 20000);
            s->model()->setRecords({pending("1", "Ali Khan"), pending("2", urdu)});
            screen = s;
        } else if (key == "overdue") {
            auto* s = new OverdueMonthsScreen(window);
            QTRY_VERIFY_WITH_TIMEOUT(!s->isLoading(), 20000);
            // The second list holds each member's overdue months: 0 is exported as "Clear" and 3
            // as "3 Month ago".
            s->model()->setMembers({student("1", "Ali Khan"), student("2", urdu)}, {0, 3});
            screen = s;
        } else if (key == "trackMonthlyFee") {
            auto* s = new Showpendingfee(window);
            // This screen is waited on through membersLoaded rather than isLoading.
            QTRY_VERIFY_WITH_TIMEOUT(s->membersLoaded(), 20000);
            s->picker()->setMonth("March");
            s->picker()->setYear("2025");
            s->model()->setMembers({StudentByFeeRecord::fromJson({{"local_id", "1"},
                                                                  {"name", "Ali Khan"},
                                                                  {"father_name", "Father 1"},
                                                                  {"image_url", "a.jpg"},
                                                                  {"coming_fee_date", "05 Apr, 2025"},
                                                                  {"last_fee_date", "05 Mar, 2025"}}),
                                    StudentByFeeRecord::fromJson({{"local_id", "2"},
                                                                  {"name", urdu},
                                                                  {"father_name", "Father 2"},
                                                                  {"image_url", ""},
                                                                  {"coming_fee_date", "05 Feb, 2025"},
                                                                  {"last_fee_date", "05 Jan, 2025"}})});
            // Marks member 1 as paid for the picked month, so its status is exported as "Paid" and
            // member 2's as "Pending".
            s->model()->applyPaidRecords({payment("1", "2000", "Sara")});
            screen = s;
        } else if (key == "sales") {
            auto* s = new ViewSalesByMonth(window);
            // Prices here carry "Rs" or "Rs." and a thousands separator. The expected file holds
            // bare numbers, such as 13000 for "Rs. 13,000".
            s->table()->setRows({{{"1", "Whey", "Rs 6500", "Rs. 13,000", "Rs 3000", "2", "05 Mar, 2025", ""}, {}},
                                 {{"2", "Gloves", "Rs 1200", "Rs. 1,200", "Rs 400", "1", "06 Mar, 2025", ""}, {}}});
            screen = s;
        } else if (key == "memberMonth") {
            // The month is read from the handler set in init, which returns one present day, 03
            // Feb, 2025, for member 12.
            auto* s = new AttendanceScreen(window);
            s->memberIdField()->setText("12");
            s->picker()->setMonth("February");
            s->picker()->setYear("2025");
            // syncWait lets the attendance read finish, so the month's rows exist before the
            // export.
            syncWait(s->showAttendance());
            screen = s;
        } else if (key == "dailyCollection") {
            auto* s = new DailyCollectedFeeRecord(window);
            QTRY_VERIFY_WITH_TIMEOUT(!s->isLoading(), 20000);
            s->setPickedDate("05 Mar, 2025");
            // Three payments, two taken by Sara. After the filter the rows are 2000 and 500, and
            // the total line is 2500.
            s->model()->setRecords(
                {payment("1", "2000", "Sara"), payment("2", "1500", "Ali"), payment("3", "500", "Sara")});
            s->filterStudents("Sara"); // as filtered: the total too
            screen = s;
        }
    }

private slots:
    void initTestCase()
    {
        // A documents folder of this test's own, which the first export creates.
        QVERIFY(home.isValid());
        // On platforms that follow the XDG user directories, QStandardPaths reads user-dirs.dirs
        // from the config home, so the documents folder becomes "Papers" under this test's
        // temporary folder.
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        QFile dirs(home.filePath("user-dirs.dirs"));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"" + home.filePath("Papers").toUtf8() + "\"\n");
        dirs.close();
        // Confirms Qt picked the setting up before any case relies on it.
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), home.filePath("Papers"));
        useGym("7");
        Admin admin;
        admin.name = QString("Sara");
        admin.type = QString("1");
        Commons::setAdmin(admin);
    }

    void init()
    {
        startScreens(1280, 900);
        // Every first load finds nothing: the rows come from each case.
        server->setHandler([](const Request& r) {
            if (r.path() == "/Test/getAttendanceByMonth.php")
                return Reply::json(
                    200, fetched({QJsonObject{{"student_id", "12"}, {"date", "03 Feb, 2025"}, {"time", "07:30 AM"}}}));
            return Reply::json(404, {{"message", "No record"}});
        });
    }
    void cleanup() { stopScreens(); }

    void exportsWhatTheListShows_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("lines");
        // today is read when the rows are built. File names that carry a date use it.
        const QString today = Commons::getCurrentDate();
        // Members are exported as 3, 2, 1, the reverse of the order set. The "=" name gets a
        // leading quote mark, its quotes doubled and the whole field quoted. Status "0" reads
        // "Non-Active", and every phone gets a leading quote mark.
        QTest::newRow("member list")
            << "members"
            << "Gym Members " + today + ".csv"
            << QStringList{"ID,Member Name,Father Name,Membership,Status,Phone",
                           "3,\"'=HYPERLINK(\"\"x\"\")\",Father 3,\"Standard, Gold\",Active,'+92 300 1234567",
                           "2," + urdu + ",Father 2,\"Standard, Gold\",Non-Active,'+92 300 1234567",
                           "1,Ali Khan,Father 1,\"Standard, Gold\",Active,'+92 300 1234567"};
        // Type "0" is exported as "Admin" and "1" as "Super-Admin". The password column is not
        // exported.
        QTest::newRow("admins") << "admins"
                                << "All Admins " + today + ".csv"
                                << QStringList{"Admin,Type,Username", "Sara,Admin,sara", urdu + ",Super-Admin,ali"};
        QTest::newRow("attendees of a day")
            << "attendees"
            << "View Attendees.csv"
            << QStringList{"ID,Member,Father Name,Date,Time", "1," + urdu + ",Father 1,\"05 Mar, 2025\",07:30 AM",
                           "44,Unknown member,,\"05 Mar, 2025\",08:00 AM"};
        // No month was picked on this view, so the file name carries the picker's placeholders
        // "Month Year". "-Repairs" gets a leading quote mark, and "Electricity, March" is quoted
        // for its comma.
        QTest::newRow("expences of a month")
            << "expences"
            << "View Expences Month Year.csv"
            << QStringList{"No.,Expence,Amount,Month,Date",
                           "1,\"Electricity, March\",12500,March 2025,\"05 Mar, 2025\"",
                           "2,'-Repairs,700,March 2025,\"06 Mar, 2025\""};
        // The quotes inside the product name are doubled and the field is wrapped in quotes. The
        // empty last cell of each row is not exported: six columns come out of seven cells.
        QTest::newRow("stock") << "inventory"
                               << "View Inventory " + today + ".csv"
                               << QStringList{"No.,Product Name,Purchase Price,Selling Price,Items Left,Added Date",
                                              "1,\"Whey \"\"Gold\"\"\",5000,6500,3,\"05 Mar, 2025\"",
                                              "2,Gloves,800,1200,Out of Stock,\"06 Mar, 2025\""};
        // Dues rows are exported in reverse of the order set and show student ids 52 and 51.
        QTest::newRow("open dues") << "openDues"
                                   << "Pending Dues Records " + today + ".csv"
                                   << QStringList{"ID,Member,Father Name,Date,Regarding,Total Amount,Pending Amount",
                                                  "52," + urdu + ",Father 2,\"05 Mar, 2025\",Fee of March,3000,500",
                                                  "51,Ali Khan,Father 1,\"05 Mar, 2025\",Fee of March,3000,500"};
        QTest::newRow("received dues")
            << "receivedDues"
            << "Cleared Dues Records " + today + ".csv"
            << QStringList{"ID,Member,Father Name,Receive Date,Regarding,Amount,Pending Amount,Received by",
                           "52," + urdu + ",Father 2,\"06 Mar, 2025\",Fee of March,3000,500,Sara",
                           "51,Ali Khan,Father 1,\"06 Mar, 2025\",Fee of March,3000,500,Sara"};
        QTest::newRow("overdue months") << "overdue"
                                        << "Overdue Months " + today + ".csv"
                                        << QStringList{"ID,Member,Father Name,Last Fee Date,Due Date,Late By Months",
                                                       "1,Ali Khan,Father 1,\"05 Mar, 2025\",\"05 Apr, 2025\",Clear",
                                                       "2," + urdu
                                                           + ",Father 2,\"05 Mar, 2025\",\"05 Apr, 2025\",3 Month ago"};
        // The file name takes the picked month and year, March 2025.
        QTest::newRow("track monthly fee")
            << "trackMonthlyFee"
            << "Track Monthly Fee March 2025.csv"
            << QStringList{"ID,Member,Father Name,Due Date,Last Fee Date,Status",
                           "1,Ali Khan,Father 1,\"05 Apr, 2025\",\"05 Mar, 2025\",Paid",
                           "2," + urdu + ",Father 2,\"05 Feb, 2025\",\"05 Jan, 2025\",Pending"};
        // Currency prefixes and separators are stripped from every price, and the empty last cell
        // is dropped.
        QTest::newRow("sales of a month")
            << "sales"
            << "View Sales Month Year.csv"
            << QStringList{"No.,Product Name,Selling Price,Total Price,Profit,Quantity,Date",
                           "1,Whey,6500,13000,3000,2,\"05 Mar, 2025\"", "2,Gloves,1200,1200,400,1,\"06 Mar, 2025\""};
        // One line per day of February 2025, 28 in all. Only 03 Feb, the day the handler returned,
        // is Present.
        QTest::newRow("a member's month")
            << "memberMonth"
            << "Attendance Records 12 February 2025.csv"
            << QStringList{"Date,Day,Attendance",          "\"01 Feb, 2025\",Sat,Absent", "\"02 Feb, 2025\",Sun,Absent",
                           "\"03 Feb, 2025\",Mon,Present", "\"04 Feb, 2025\",Tue,Absent", "\"05 Feb, 2025\",Wed,Absent",
                           "\"06 Feb, 2025\",Thu,Absent",  "\"07 Feb, 2025\",Fri,Absent", "\"08 Feb, 2025\",Sat,Absent",
                           "\"09 Feb, 2025\",Sun,Absent",  "\"10 Feb, 2025\",Mon,Absent", "\"11 Feb, 2025\",Tue,Absent",
                           "\"12 Feb, 2025\",Wed,Absent",  "\"13 Feb, 2025\",Thu,Absent", "\"14 Feb, 2025\",Fri,Absent",
                           "\"15 Feb, 2025\",Sat,Absent",  "\"16 Feb, 2025\",Sun,Absent", "\"17 Feb, 2025\",Mon,Absent",
                           "\"18 Feb, 2025\",Tue,Absent",  "\"19 Feb, 2025\",Wed,Absent", "\"20 Feb, 2025\",Thu,Absent",
                           "\"21 Feb, 2025\",Fri,Absent",  "\"22 Feb, 2025\",Sat,Absent", "\"23 Feb, 2025\",Sun,Absent",
                           "\"24 Feb, 2025\",Mon,Absent",  "\"25 Feb, 2025\",Tue,Absent", "\"26 Feb, 2025\",Wed,Absent",
                           "\"27 Feb, 2025\",Thu,Absent",  "\"28 Feb, 2025\",Fri,Absent"};
        // The file name carries the picked date and the filter name. Only Sara's two rows and a
        // total line of 2000 + 500 = 2500 are exported.
        QTest::newRow("daily collection, one admin")
            << "dailyCollection"
            << "Daily Collected Fee 05 Mar, 2025 Sara.csv"
            << QStringList{"ID,Member,Father Name,Received By,Amount Received,Month",
                           "1,Member 1,Father 1,Sara,2000,March 2025", "3,Member 3,Father 3,Sara,500,March 2025",
                           "Total Income,,,,2500,"};
    }
    void exportsWhatTheListShows()
    {
        QFETCH(QString, screen);
        QFETCH(QString, fileName);
        QFETCH(QStringList, lines);
        QWidget* shown = nullptr;
        screenWithRows(screen, shown);
        QVERIFY(shown);
        shown->resize(1200, 800);
        shown->show();
        auto* button = shown->findChild<ExportButton*>("exportButton");
        QVERIFY(button);
        // The button may enable only once rows are in, so its state is polled rather than read
        // once.
        QTRY_VERIFY(button->isEnabled());

        button->click();
        auto* dialog = window->findChild<QFileDialog*>("exportDialog");
        QVERIFY(dialog);
        // Open without blocking this test: it goes on while the dialog waits.
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        // The save dialog proposes the row's expected file name, in the documents folder set up in
        // initTestCase.
        QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), fileName);
        QCOMPARE(QDir(dialog->directory()).absolutePath(), home.filePath("Papers"));

        // The file is written into a separate temporary folder, so the test writes only where it
        // later removes.
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        QSignalSpy finished(button, &ExportButton::exportFinished);
        dialog->selectFile(path);
        // accept is protected in QFileDialog and public in QDialog, so it is called through
        // QDialog. Dispatch still runs the file dialog's own accept.
        static_cast<QDialog*>(dialog)->accept();
        // The export finishes inside accept, so the spy already holds one signal without waiting.
        // Argument 1 of the signal is the success flag.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(1).toBool(), true);
        bool bom = false;
        QCOMPARE(readLines(path, &bom), lines);
        // Every export starts with the byte order mark.
        QVERIFY(bom);
        QVERIFY(!feedback->snackbars().isEmpty()); // some screens said before that their first load failed
        QCOMPARE(feedback->snackbars().last().message, "Saved " + fileName);
        QCOMPARE(feedback->snackbars().last().style, Feedback::SnackbarStyle::Success);
    }

    void buttonIsNamedHasItsShortcutAndWaitsForRows()
    {
        // The screen is created without waiting, so the button is checked while the first load is
        // still running.
        auto* screen = new PendingDueFeeRecords(window);
        screen->show();
        auto* button = screen->findChild<ExportButton*>("exportButton");
        QVERIFY(button);
        QCOMPARE(button->text(), "Export");
        QCOMPARE(button->accessibleName(), "Export");
        // The shortcut lives on the button itself.
        QCOMPARE(button->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
        QVERIFY(!button->isEnabled()); // loading
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 20000);
        QVERIFY(!button->isEnabled()); // no rows
        // Setting rows enables the button at once, without waiting for the event loop.
        screen->model()->setRecords({pending("1", "Ali Khan")});
        QVERIFY(button->isEnabled());
        {
            // A dialog inside the window holds the keyboard: Ctrl+E opens nothing under it.
            auto* question = new OverlayDialog(window, QStringLiteral("question"));
            question->open();
            // While a dialog inside the window is open, openSaveDialog returns null and opens
            // nothing.
            QVERIFY(!button->openSaveDialog());
            question->done(0);
            delete question;
        }
        // Ctrl+E is the button.
        window->activateWindow();
        // A key shortcut is delivered only to the active window, so the test waits for activation
        // before pressing Ctrl+E.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
        QTRY_VERIFY(window->findChild<QFileDialog*>("exportDialog"));
        // Closes the save dialog without saving, so nothing is written.
        static_cast<QDialog*>(window->findChild<QFileDialog*>("exportDialog"))->reject();
        // Putting the panel back into loading disables the button even with rows present, and
        // openSaveDialog refuses too.
        screen->panel()->setLoading(true);
        QVERIFY(!button->isEnabled());
        QVERIFY(!button->openSaveDialog());
    }

    // The rows are taken when "Export" is pressed: a reload under the open dialog changes nothing.
    void exportKeepsTheRowsOfItsPress()
    {
        QWidget* screen = nullptr;
        screenWithRows("openDues", screen);
        QVERIFY(screen);
        auto* button = screen->findChild<ExportButton*>("exportButton");
        QTRY_VERIFY(button->isEnabled());
        // openSaveDialog returns the dialog without blocking, so the model can be changed while it
        // is open.
        QFileDialog* dialog = button->openSaveDialog();
        QVERIFY(dialog);
        static_cast<PendingDueFeeRecords*>(screen)->model()->setRecords({});
        QTemporaryDir dir;
        dialog->selectFile(dir.filePath("dues.csv"));
        static_cast<QDialog*>(dialog)->accept();
        bool bom = false;
        // Three lines, the header and the two rows present at the press, even though the model was
        // emptied under the dialog.
        QCOMPARE(readLines(dir.filePath("dues.csv"), &bom).size(), 3);
    }

    void failedSaveSaysWhyAndLeavesNoFile()
    {
        QTemporaryDir dir;
        // A folder that is a file: no user, root included, can write under it.
        QFile plain(dir.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        // The folder part of this path is the plain file just made, so no directory can be created
        // or opened there.
        const QString path = dir.filePath("plain/Gym Members.csv");
        // save is static and reports failure by returning false.
        QVERIFY(!ExportButton::save(path, "x"));
        QVERIFY(!QFileInfo::exists(path));
        // A failed save raises one dialog and no snackbar.
        QCOMPARE(feedback->snackbars().size(), 0);
        QCOMPARE(feedback->dialogs().size(), 1);
        QCOMPARE(feedback->dialogs().at(0).title, "Export failed");
        QVERIFY2(feedback->dialogs().at(0).message.startsWith("Could not save Gym Members.csv: "),
                 qPrintable(feedback->dialogs().at(0).message));
        // The message goes on past the file name, so a reason follows the colon.
        QVERIFY(feedback->dialogs().at(0).message.size() > QString("Could not save Gym Members.csv: ").size());
    }

    void failedSaveInReadOnlyFolder()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("locked");
        QVERIFY(QDir().mkpath(folder));
        // The owner may read and enter the folder but not write into it.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // Root ignores folder permissions. Write permission is restored before skipping so the
        // temporary folder can be removed.
        if (QFileInfo(folder).isWritable()) {
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("this user writes into read-only folders (root)");
        }
        const QString path = folder + "/list.csv";
        QVERIFY(!ExportButton::save(path, "x"));
        // The folder is left empty, hidden entries included, so no partial or temporary file stays
        // behind.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(feedback->dialogs().size(), 1);
        // Write permission is given back so QTemporaryDir can delete the folder.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void fileNamesStayInTheirFolder_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain") << "Track Monthly Fee March 2025"
                               << "Track Monthly Fee March 2025.csv";
        // Each slash becomes a dash.
        QTest::newRow("slashes") << "View Attendees 05/03/2025"
                                 << "View Attendees 05-03-2025.csv";
        // Dots and slashes cannot lead out of the chosen folder, since the resulting name holds no
        // separator.
        QTest::newRow("climbing") << "../../etc/passwd"
                                  << "-..-etc-passwd.csv";
        // Each of : * ? " < > | becomes a dash. Adjacent ones give two dashes: "c?\"d" turns into
        // "c--d".
        QTest::newRow("windows refused") << "Fee Records a:b*c?\"d\"<e>|f"
                                         << "Fee Records a-b-c--d--e--f.csv";
        // An empty title falls back to the name "Export".
        QTest::newRow("empty") << ""
                               << "Export.csv";
    }
    void fileNamesStayInTheirFolder()
    {
        QFETCH(QString, title);
        // QTEST compares the result against the current row's fileName column.
        QTEST(ExportButton::fileNameFor(title), "fileName");
    }
};

// QTEST_MAIN builds the application object and runs every private slot as a test.
QTEST_MAIN(TestExport)
#include "tst_export.moc"
