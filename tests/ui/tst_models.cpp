// Qt's own model checker over every list model of the desk, through the changes its screens make:
// first rows, filters, removals, an empty list and a longer one. The checker fails the test on a
// row count, index, parent or signal that breaks the model contract views rely on.
#include "records/Admin.h"
#include "records/Attendance.h"
#include "records/Expence.h"
#include "records/Inventory.h"
#include "records/Pending.h"
#include "records/Student.h"
#include "records/StudentByFeeRecord.h"
#include "records/StudentFee.h"
#include "ui/admin/AdminListModel.h"
#include "ui/attendance/AttendeeListModel.h"
#include "ui/expenses/ExpenceTableModel.h"
#include "ui/fees/CollectedFeeModel.h"
#include "ui/fees/DueMembersModel.h"
#include "ui/fees/FeeHistoryModel.h"
#include "ui/fees/PaidPendingModel.h"
#include "ui/fees/PendingDuesModel.h"
#include "ui/sales/StockSearchModel.h"
#include "ui/widgets/MemberListModel.h"
#include "ui/widgets/MonthDaysModel.h"
#include "ui/widgets/RecordTableModel.h"

#include <QAbstractItemModelTester>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Gives the member name for position i, cycling through a fixed list of six. From position six
// onward the position is appended, so names stay distinct in longer lists: i = 1 gives "Sara
// Ahmed", and i = 7 gives "Sara Ahmed 7".
QString nameOf(int i)
{
    // One entry is not in Latin script, so the models' filters and text roles also see non-ASCII
    // names.
    static const QStringList names{"Ali Khan", "Sara Ahmed", "علی رضا", "Bilal", "Zainab Noor", "Usman"};
    return names.at(i % names.size()) + (i >= names.size() ? QStringLiteral(" %1").arg(i) : QString());
}

// Members get ids counting from 1. Odd positions get a February coming fee date and even positions
// a December one, so the due-date models see both kinds of member.
QList<Student> members(int count)
{
    QList<Student> out;
    for (int i = 0; i < count; ++i) {
        Student s;
        s.local_id = QString::number(i + 1);
        s.name = nameOf(i);
        s.father_name = "Father " + QString::number(i);
        s.phone = "0300123456" + QString::number(i % 10);
        s.fee = "2000";
        s.joining_date = "15 Jan, 2026";
        s.coming_fee_date = i % 2 ? "15 Feb, 2026" : "15 Dec, 2025";
        s.last_fee_date = "15 Jan, 2026";
        s.isActive = "1";
        out << s;
    }
    return out;
}

// Fee records get ids counting from 100 and a student_id matching members() ids. Every third
// record, i = 0, 3, 6 and so on, has an empty month, and takenBy alternates between "Owner" and
// "Admin". This gives the filters and paid/pending matching mixed input.
QList<StudentFee> fees(int count)
{
    QList<StudentFee> out;
    for (int i = 0; i < count; ++i)
        out << StudentFee::fromJson({{"id", QString::number(100 + i)},
                                     {"student_id", QString::number(i + 1)},
                                     {"name", nameOf(i)},
                                     {"father_name", "Father"},
                                     {"image_url", ""},
                                     {"amount", QString::number(1000 + i)},
                                     {"recieve_date", "16 Feb, 2026"},
                                     {"month", i % 3 ? "Febuary" : ""},
                                     {"year", "2026"},
                                     {"takenBy", i % 2 ? "Admin" : "Owner"}},
                                    "http://127.0.0.1:1");
    return out;
}

// Every record shares the same dates and differs only in id and name.
QList<StudentByFeeRecord> feeMembers(int count)
{
    QList<StudentByFeeRecord> out;
    for (int i = 0; i < count; ++i)
        out << StudentByFeeRecord::fromJson({{"local_id", QString::number(i + 1)},
                                             {"name", nameOf(i)},
                                             {"father_name", "Father"},
                                             {"image_url", ""},
                                             {"coming_fee_date", "15 Feb, 2026"},
                                             {"last_fee_date", "15 Jan, 2026"}});
    return out;
}

// The pending amount grows with the position: i = 2 gives "300". The receive date is left empty.
QList<Pending> dues(int count)
{
    QList<Pending> out;
    for (int i = 0; i < count; ++i)
        out << Pending::fromJson({{"id", QString::number(i + 1)},
                                  {"student_id", QString::number(i + 1)},
                                  {"name", nameOf(i)},
                                  {"father_name", "Father"},
                                  {"image_url", ""},
                                  {"total_amount", "2000"},
                                  {"pending_amount", QString::number(100 * (i + 1))},
                                  {"takenBy", "Admin"},
                                  {"date", "16 Feb, 2026"},
                                  {"recieve_date", ""},
                                  {"regarding", "Monthly fee of Febuary 2026"}});
    return out;
}

// Only the first admin has type "1"; each later one has type "2".
QList<Admin> admins(int count)
{
    QList<Admin> out;
    for (int i = 0; i < count; ++i)
        out << Admin::fromJson({{"id", QString::number(i + 1)},
                                {"name", nameOf(i)},
                                {"type", i ? "2" : "1"},
                                {"username", "user" + QString::number(i)},
                                {"password", "secret"}});
    return out;
}

// The amount is 500 times the 1-based position, so the fourth expence has amount "2000".
QList<Expence> expences(int count)
{
    QList<Expence> out;
    for (int i = 0; i < count; ++i)
        out << Expence::fromJson({{"id", QString::number(i + 1)},
                                  {"name", "Electricity " + QString::number(i)},
                                  {"amount", QString::number(500 * (i + 1))},
                                  {"date", "02 Feb, 2026"},
                                  {"month", "Febuary"},
                                  {"year", "2026"}});
    return out;
}

// The quantity equals the position, so the first item has quantity 0.
QList<Inventory> stock(int count)
{
    QList<Inventory> out;
    for (int i = 0; i < count; ++i)
        out << Inventory::fromJson({{"id", QString::number(i + 1)},
                                    {"name", "Whey " + QString::number(i)},
                                    {"purchase_price", "100"},
                                    {"selling_price", "150"},
                                    {"added_date", "01 Feb, 2026"},
                                    {"quantity", QString::number(i)}});
    return out;
}

// student_id cycles through 1 to 4, so six records give ids 1, 2, 3, 4, 1, 2. That means repeated
// students, and with members(3) the records for id 4 have no matching member.
QList<Attendance> attendance(int count)
{
    QList<Attendance> out;
    for (int i = 0; i < count; ++i)
        out << Attendance::fromJson({{"id", QString::number(i + 1)},
                                     {"student_id", QString::number(i % 4 + 1)},
                                     {"month", "Febuary"},
                                     {"year", "2026"},
                                     {"date", "16 Feb, 2026"},
                                     {"time", "07:30:00"}});
    return out;
}

// Each row has four cells, and the last one is the menu glyph. The second part of each Row is left
// empty.
QList<RecordTableModel::Row> tableRows(int count)
{
    QList<RecordTableModel::Row> out;
    for (int i = 0; i < count; ++i)
        out << RecordTableModel::Row{{QString::number(i + 1), nameOf(i), "150", RecordTableModel::kMenuGlyph}, {}};
    return out;
}

// The checker on a model; made after the model, so it goes first.
std::unique_ptr<QAbstractItemModelTester> checked(QAbstractItemModel* model)
{
    // The QtTest reporting mode turns each contract breach the checker finds into a failure of the
    // running test function.
    return std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
}

// Builds a model, puts the checker on it and makes the changes its screen makes.
using Exercise = std::function<void()>;

// One named model scenario. The name becomes the data row tag, and the exercise runs the whole
// scenario.
struct Case
{
    const char* name;
    Exercise exercise;
};

// The list is rebuilt on every call. contractHolds_data and contractHolds both call it and match
// entries by position, so both calls must produce the same order.
QList<Case> cases()
{
    return {
        {"MemberListModel",
         [] {
             MemberListModel m;
             // The checker watches every change until the end of the lambda.
             const auto checker = checked(&m);
             m.setMembers(members(6));
             // "a" narrows the rows, "zzz" leaves none and the empty text brings all six back.
             // This covers removals, an empty model and reinsertion.
             m.filterStudents("a");
             m.filterStudents("zzz");
             m.filterStudents("");
             // Replaces the member with id "2", which is already present.
             m.replaceMember(members(2).at(1));
             // An empty list followed by forty members covers shrinking to zero and growing well
             // past the first size.
             m.setMembers({});
             m.setMembers(members(40));
         }},
        {"FeeHistoryModel",
         [] {
             FeeHistoryModel m;
             const auto checker = checked(&m);
             m.setRecords(fees(5));
             m.clear();
             m.setRecords(fees(12));
         }},
        {"CollectedFeeModel",
         [] {
             CollectedFeeModel m;
             const auto checker = checked(&m);
             m.setRecords(fees(8));
             m.filterStudents("admin");
             m.filterStudents("nobody");
             m.filterStudents("");
             m.setRecords({});
         }},
        {"PaidPendingModel",
         [] {
             PaidPendingModel m;
             const auto checker = checked(&m);
             // A fixed day keeps the paid and pending split independent of the clock.
             m.setToday(QDate(2026, 2, 20));
             m.setMembers(feeMembers(7));
             // Paid records arrive after the members, as on the fee screen. Three fees match
             // member ids 1 to 3.
             m.applyPaidRecords(fees(3));
             m.setFilter("Paid");
             m.setFilter("Pending");
             m.setFilter("All");
             m.clearMonth();
             m.setMembers({});
         }},
        {"DueMembersModel today",
         [] {
             DueMembersModel m(DueMembersModel::Report::Today);
             const auto checker = checked(&m);
             m.setMembers(members(4));
             m.setMembers({});
         }},
        {"DueMembersModel overdue",
         [] {
             DueMembersModel m(DueMembersModel::Report::Overdue);
             const auto checker = checked(&m);
             // The second list has one entry per member, and the middle entry has no value. The
             // next call passes no such list.
             m.setMembers(members(3), {1, std::nullopt, 4});
             m.setMembers(members(9));
         }},
        {"PendingDuesModel open",
         [] {
             // The open and received variants each get their own scenario, because the mode is
             // fixed when the model is built.
             PendingDuesModel m(PendingDuesModel::Dues::Open);
             const auto checker = checked(&m);
             m.setRecords(dues(5));
             m.setRecords({});
         }},
        {"PendingDuesModel received",
         [] {
             PendingDuesModel m(PendingDuesModel::Dues::Received);
             const auto checker = checked(&m);
             m.setRecords(dues(3));
         }},
        {"AdminListModel",
         [] {
             AdminListModel m;
             const auto checker = checked(&m);
             m.setAdmins(admins(3));
             m.setAdmins({});
         }},
        {"ExpenceTableModel",
         [] {
             ExpenceTableModel m;
             const auto checker = checked(&m);
             m.setExpences(expences(4));
             // Its first column is the row's position, renumbered after a removal, which the
             // checker's look at the row after a removed one cannot tell from a fault: removed
             // from the end here, and inside below.
             m.removeAt(3);
             m.removeAt(2);
             m.setExpences({});
         }},
        {"ExpenceTableModel, a removal inside",
         [] {
             // No checker is attached here. Removing a row from the middle renumbers the rows
             // below it, and per the comment above, the checker cannot tell that from a fault, so
             // the expected signals are checked by hand.
             ExpenceTableModel m;
             m.setExpences(expences(4));
             QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
             m.removeAt(1);
             QCOMPARE(m.rowCount(), 3);
             // Column 0 numbers rows from 1. After removing row 1 of four, the old rows 2 and 3
             // move up and show "2" and "3".
             QCOMPARE(m.index(1, 0).data().toString(), "2");
             QCOMPARE(m.index(2, 0).data().toString(), "3");
             // A single dataChanged covers exactly the renumbered rows 1 to 2, not one signal per
             // row.
             QCOMPARE(changed.size(), 1);
             QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
             QCOMPARE(changed.first().at(1).toModelIndex().row(), 2);
         }},
        {"StockSearchModel",
         [] {
             StockSearchModel m;
             const auto checker = checked(&m);
             m.setItems(stock(5));
             m.setItems({});
         }},
        {"AttendeeListModel",
         [] {
             AttendeeListModel m;
             const auto checker = checked(&m);
             m.setRecords(attendance(6));
             // Members arrive after the records, so rows that already exist must update in place
             // while the checker watches.
             m.setMembers(members(3));
             m.setRecords({});
         }},
        {"RecordTableModel",
         [] {
             RecordTableModel m({"ID", "Name", "Price", ""});
             const auto checker = checked(&m);
             m.setRows(tableRows(5));
             // Removes the last row first and then the first row, covering both ends.
             m.removeRowAt(4);
             m.removeRowAt(0);
             m.setRows({});
         }},
        {"MonthDaysModel",
         [] {
             MonthDaysModel m;
             const auto checker = checked(&m);
             // The range spans two years. The month shown, the selected date and the later jump
             // back to March 2025 all fall inside it.
             m.setRange(QDate(2025, 1, 1), QDate(2026, 12, 31));
             m.setMonthShown(QDate(2026, 2, 1));
             m.setSelectedDate(QDate(2026, 2, 14));
             // Moving to another month changes the model's rows under the checker.
             m.setMonthShown(QDate(2025, 3, 1));
         }},
    };
}

} // namespace

class tst_Models : public QObject
{
    Q_OBJECT

private slots:
    // Adds one data row per case, tagged with the case name and holding its position in cases().
    void contractHolds_data()
    {
        QTest::addColumn<int>("index");
        const QList<Case> all = cases();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all.at(i).name) << i;
    }
    // Each case builds its own model and checker, so one failing row does not affect the others.
    void contractHolds()
    {
        QFETCH(int, index);
        // Runs the scenario for the given position. Any checker failure or QCOMPARE failure fails
        // this data row.
        cases().at(index).exercise();
    }
};

// The generated main creates the application object and runs every data row of contractHolds.
QTEST_MAIN(tst_Models)
#include "tst_models.moc"
