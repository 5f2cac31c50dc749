// The last request wins on every screen that reads on demand: an answer held back until after a
// later one has been drawn never replaces it, and an answer that comes after its screen was left
// says nothing. One case per screen family, as a table; the service holds every request for the
// first month (or member) and answers the second at once.
#include "records/Student.h"
#include "support/FormTyping.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedScreenTest.h"
#include "ui/attendance/AttendanceScreen.h"
#include "ui/expenses/ProfitLossScreen.h"
#include "ui/fees/CheckFeeRecords.h"
#include "ui/fees/FeeHistoryModel.h"
#include "ui/fees/MonthlyCollectedFeeRecords.h"
#include "ui/fees/Showpendingfee.h"
#include "ui/sales/ViewSalesByMonth.h"
#include "ui/widgets/MonthYearPicker.h"

#include <QJsonArray>
#include <QtTest>

#include <functional>

using Reply = ScriptedHttpServer::Reply;
using Request = ScriptedHttpServer::Request;

namespace {

// The body most list reads expect: a fixed message plus the data array.
QJsonObject fetched(const QJsonArray& data)
{
    return {{"message", "DATA FETCHED SUCCESSFULLY"}, {"data", data}};
}

// The same body with a "status" of 200 added, as the sales and stock reads use.
QJsonObject fetchedWithStatus(const QJsonArray& data)
{
    QJsonObject body = fetched(data);
    body.insert("status", 200);
    return body;
}

// The first key is held, the second answered. Each family reads "month" or "id" as its key.
const QString kHeld = QStringLiteral("March");
// Each read is keyed by one of these: "March" is the first read and is held, "April" is the second
// and is answered at once.
const QString kAnswered = QStringLiteral("April");

// Uses the "month" query value, or falls back to "id" when queryValue returns "<absent>" for
// month. The id fallback serves the member fee records, which ask by member.
QString keyOf(const Request& r)
{
    const QString month = r.queryValue(QStringLiteral("month"));
    return month != QLatin1String("<absent>") ? month : r.queryValue(QStringLiteral("id"));
}

// An amount that tells the two months apart.
QString amountOf(const QString& key)
{
    // "111" for March and "222" otherwise, so a shown 222 proves the April answer is the one
    // drawn.
    return key == kHeld ? QStringLiteral("111") : QStringLiteral("222");
}

// The service id is the local id with a "9" prefix; for example, member("1") has id "91" and
// local_id "1".
QJsonObject member(const QString& id)
{
    return {{"id", "9" + id},
            {"local_id", id},
            {"name", "Member " + id},
            {"father_name", "Father " + id},
            {"coming_fee_date", "01 Jan, 2026"},
            {"last_fee_date", "01 Dec, 2025"},
            {"image_url", ""},
            {"package", "Standard Package"}};
}

// The record id is "F" followed by the amount. Month and year are always March 2026, whatever key
// asked for the record.
QJsonObject feeRecord(const QString& studentId, const QString& amount)
{
    return {{"id", "F" + amount},
            {"student_id", studentId},
            {"name", "Member " + studentId},
            {"amount", amount},
            {"month", "March"},
            {"year", "2026"},
            {"takenBy", "Sara"},
            {"recieve_date", "05 Mar, 2026"}};
}

// What a screen family needs for the case: how to make the screen, start a read for a key, tell
// what it shows, and the service's answers.
struct Family
{
    // make builds the screen under a parent, start picks a key and begins a read, shown returns
    // the text that is compared, and answer builds the service's reply to a request for a given
    // key.
    std::function<QWidget*(QWidget* parent)> make;
    std::function<void(QWidget* screen, const QString& key)> start;
    std::function<QString(QWidget* screen)> shown;
    std::function<Reply(const Request& r, const QString& key)> answer;
};

// The year is fixed at 2026 so that only the month differs between the two reads.
void pickMonth(MonthYearPicker* picker, const QString& month)
{
    picker->setMonth(month);
    picker->setYear(QStringLiteral("2026"));
}

// Six families, keyed by the names used as data-row tags. The second test makes one row for each
// key.
QMap<QString, Family> families()
{
    QMap<QString, Family> all;
    all.insert("monthly statistics",
               {[](QWidget* p) { return new ProfitLossScreen(p); },
                [](QWidget* s, const QString& key) {
                    auto* screen = static_cast<ProfitLossScreen*>(s);
                    pickMonth(screen->picker(), key);
                    screen->showReport();
                },
                [](QWidget* s) {
                    auto* screen = static_cast<ProfitLossScreen*>(s);
                    // Joins the heading with the expenses text, so "Report: April 2026 / 222"
                    // checks both the month and the amount.
                    return screen->headingText() + " / " + screen->report().expensesText();
                },
                [](const Request& r, const QString& key) {
                    // Only the expenses depend on the key. Collected fees are always one record of
                    // 1000, and any other path gets 404.
                    if (r.path() == "/Test/getExpences.php")
                        return Reply::json(
                            200, fetched({QJsonObject{{"id", "1"}, {"name", "Rent"}, {"amount", amountOf(key)}}}));
                    if (r.path() == "/Test/getMonthlyCollectedFeeRecords.php")
                        return Reply::json(200, {{"data", QJsonArray{feeRecord("1", "1000")}}});
                    return Reply::json(404, {{"message", "No Records Found"}});
                }});
    all.insert("view sales",
               {[](QWidget* p) { return new ViewSalesByMonth(p); },
                [](QWidget* s, const QString& key) {
                    auto* screen = static_cast<ViewSalesByMonth*>(s);
                    pickMonth(screen->picker(), key);
                    screen->showSales();
                },
                [](QWidget* s) { return static_cast<ViewSalesByMonth*>(s)->totalSalesText(); },
                [](const Request&, const QString& key) {
                    const QJsonObject sale{{"id", "1"},
                                           {"name", "Shake"},
                                           {"selling_price", amountOf(key)},
                                           {"purchase_price", "100"},
                                           {"profit", "11"},
                                           {"quantity", "1"},
                                           {"total_bill", amountOf(key)},
                                           {"month", key},
                                           {"year", "2026"},
                                           {"date", "05 Mar, 2026"},
                                           {"admin_name", "Sara"}};
                    return Reply::json(200, fetchedWithStatus({sale}));
                }});
    all.insert("monthly collections",
               {[](QWidget* p) { return new MonthlyCollectedFeeRecords(p); },
                [](QWidget* s, const QString& key) {
                    auto* screen = static_cast<MonthlyCollectedFeeRecords*>(s);
                    pickMonth(screen->picker(), key);
                    screen->getRecords();
                },
                [](QWidget* s) { return static_cast<MonthlyCollectedFeeRecords*>(s)->totalText(); },
                [](const Request&, const QString& key) {
                    // One collected record whose amount follows the key, so the total reads "Rs
                    // 222" for April.
                    return Reply::json(200, {{"data", QJsonArray{feeRecord("1", amountOf(key))}}});
                }});
    all.insert("paid and pending",
               {[](QWidget* p) { return new Showpendingfee(p); },
                [](QWidget* s, const QString& key) {
                    auto* screen = static_cast<Showpendingfee*>(s);
                    pickMonth(screen->picker(), key);
                    screen->showRecord();
                },
                [](QWidget* s) { return static_cast<Showpendingfee*>(s)->paidText(); },
                [](const Request&, const QString& key) {
                    // March: member 1 paid; April: members 1 and 2.
                    QJsonArray paid{feeRecord("1", "100")};
                    // March has one paid member and April two, so "Paid: 2" can only come from the
                    // April answer.
                    if (key == kAnswered)
                        paid.append(feeRecord("2", "100"));
                    return Reply::json(200, {{"data", paid}});
                }});
    all.insert("attendance calendar",
               {[](QWidget* p) {
                    auto* screen = new AttendanceScreen(p);
                    // The member id is typed at creation, so both reads are for member 1 and
                    // differ only by month.
                    retype(screen->memberIdField(), "1");
                    return screen;
                },
                [](QWidget* s, const QString& key) {
                    auto* screen = static_cast<AttendanceScreen*>(s);
                    pickMonth(screen->picker(), key);
                    screen->showAttendance();
                },
                [](QWidget* s) { return QString::number(static_cast<AttendanceScreen*>(s)->presentCount()); },
                [](const Request&, const QString& key) {
                    QJsonArray days;
                    // March has one present day and April two, so a count of 2 shows the April
                    // answer. Dates take the form "01 Mar, 2026".
                    const int count = key == kHeld ? 1 : 2;
                    const QString month = key == kHeld ? "Mar" : "Apr";
                    for (int d = 1; d <= count; ++d)
                        days.append(QJsonObject{{"id", QString::number(d)},
                                                {"student_id", "1"},
                                                {"date", QString("0%1 %2, 2026").arg(d).arg(month)},
                                                {"time", "08:00:00"}});
                    return Reply::json(200, fetched(days));
                }});
    all.insert("member fee records",
               {[](QWidget* p) { return new CheckFeeRecords(p); },
                [](QWidget* s, const QString& key) {
                    // The held "member" is member 3, the answered one member 4.
                    Student picked;
                    // This family keys by member id rather than by month: member 3 stands for the
                    // held key and member 4 for the answered one.
                    picked.local_id = key == kHeld ? "3" : "4";
                    picked.name = "Member " + picked.local_id;
                    static_cast<CheckFeeRecords*>(s)->chooseMember(picked);
                },
                [](QWidget* s) {
                    auto* screen = static_cast<CheckFeeRecords*>(s);
                    QStringList amounts;
                    // Joins the amounts of every row with commas, so "222" also proves that only
                    // one row, member 4's, is shown.
                    for (int row = 0; row < screen->model()->rowCount(); ++row)
                        amounts << screen->model()->recordAt(row).amount.value_or(QString());
                    return amounts.join(',');
                },
                [](const Request& r, const QString&) {
                    const QString id = r.queryValue("id");
                    // Picks the amount by the requested id: "3" gives 111, and any other id gives
                    // 222.
                    return Reply::json(200, fetched({feeRecord(id, id == "3" ? "111" : "222")}));
                }});
    return all;
}

// The member fee records are keyed by member ID: 3 held, 4 answered.
bool isHeld(const Request& r)
{
    // A request is held when its key is the held month or the held member id "3".
    const QString key = keyOf(r);
    return key == kHeld || key == QLatin1String("3");
}

// Reads every screen makes when it opens (members, admins), answered alike for all.
std::optional<Reply> openingRead(const Request& r)
{
    // Answers the member and admin lists that screens read on opening. Any other request returns
    // nullopt, so the handler goes on to the family's own answers.
    if (r.path() == "/Test/getAllStudents.php")
        return Reply::json(200, fetched({member("1"), member("2"), member("3"), member("4")}));
    if (r.path() == "/Test/getAllAdmins.php")
        return Reply::json(200, fetched({QJsonObject{{"id", "1"}, {"name", "Sara"}, {"type", "1"}}}));
    return std::nullopt;
}

} // namespace

class TestLatestAnswers : public ScriptedScreenTest
{
    Q_OBJECT

    void serve(const Family& family, bool holdFirst)
    {
        // Opening reads are answered first, so they are never held. While holdFirst is set, a held
        // request gets Reply::held() and stays unanswered until releaseHeld is called.
        server->setHandler([family, holdFirst](const Request& r) {
            if (const auto opening = openingRead(r))
                return *opening;
            if (holdFirst && isHeld(r))
                return Reply::held();
            // Maps member id "4" to the answered key. Every other key is passed on as read from
            // the request.
            return family.answer(r, keyOf(r) == "4" ? kAnswered : keyOf(r));
        });
    }

    // Waits until every request made so far has been seen by the service and the event loop is idle.
    void settle() { QTest::qWait(100); }

private slots:
    void initTestCase() { useGym("7"); }
    void init() { startScreens(1280, 900); }
    void cleanup() { stopScreens(); }

    void aSupersededAnswerNeverReplacesTheLaterOne_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("expected");
        QTest::newRow("monthly statistics") << "monthly statistics"
                                            << "Report: April 2026 / 222";
        QTest::newRow("view sales") << "view sales"
                                    << "Total Sales : Rs 222";
        QTest::newRow("monthly collections") << "monthly collections"
                                             << "Total Income : Rs 222";
        QTest::newRow("paid and pending") << "paid and pending"
                                          << "Paid: 2";
        QTest::newRow("attendance calendar") << "attendance calendar"
                                             << "2";
        QTest::newRow("member fee records") << "member fee records"
                                            << "222";
    }
    void aSupersededAnswerNeverReplacesTheLaterOne()
    {
        QFETCH(QString, family);
        QFETCH(QString, expected);
        // families() rebuilds the whole table on each call; the family is looked up by the row's
        // name.
        const Family f = families().value(family);
        serve(f, true);
        QWidget* screen = f.make(window);
        screen->resize(1200, 800);
        screen->show();
        // Lets the opening reads finish before the spy is created, so the first signal the spy
        // catches is the held read.
        settle();

        QSignalSpy received(server, &ScriptedHttpServer::requestReceived);
        f.start(screen, kHeld);
        // Waiting for the held request to reach the service ensures the second read really starts
        // after the first.
        QVERIFY(received.wait(10000)); // the first read is under way, held
        f.start(screen, kAnswered);
        QTRY_COMPARE_WITH_TIMEOUT(f.shown(screen), expected, 10000);

        // The first answer arrives last, for the month it was asked for.
        serve(f, false);
        Request held;
        for (const Request& r : server->requests())
            if (held.path().isEmpty() && isHeld(r))
                held = r;
        QVERIFY(!held.path().isEmpty());
        // Releases March's real answer only after April's is drawn. The screen must ignore it,
        // leaving the shown text unchanged and raising no message.
        server->releaseHeld(f.answer(held, kHeld));
        settle();
        QCOMPARE(f.shown(screen), expected);
        QVERIFY(feedback->messages().isEmpty());
    }

    // A read whose screen was left: its failure is not announced over the next screen.
    void anAnswerAfterTheScreenWasLeftSaysNothing_data()
    {
        QTest::addColumn<QString>("family");
        // One data row per family, taken from the map's keys.
        for (const QString& name : families().keys())
            QTest::newRow(qPrintable(name)) << name;
    }
    void anAnswerAfterTheScreenWasLeftSaysNothing()
    {
        QFETCH(QString, family);
        const Family f = families().value(family);
        serve(f, true);
        QWidget* screen = f.make(window);
        screen->show();
        settle();
        QSignalSpy received(server, &ScriptedHttpServer::requestReceived);
        f.start(screen, kHeld);
        QVERIFY(received.wait(10000));
        // Destroys the screen while its read is still held, then releases a 500 error for it.
        // Neither a message nor an open progress dialog may follow.
        delete screen;
        server->releaseHeld(Reply::json(500, {{"message", "Internal error"}}));
        settle();
        QVERIFY(feedback->messages().isEmpty());
        QVERIFY(!feedback->isProgressDialogOpen());
    }
};

QTEST_MAIN(TestLatestAnswers)
#include "tst_latest_answers.moc"
