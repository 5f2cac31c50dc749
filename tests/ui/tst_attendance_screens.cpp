// The attendance screens offscreen against a scripted service: marking (ID checks in order, the
// ID sent as typed, kept or emptied), the month calendar (days per month, the week header turned
// to the first weekday, present and absent cells and counts, one member after another, checks,
// failures) and the attendees of a day (members first, the date picker, rows joined to members).
#include "controllers/AttendanceRecordController.h"
#include "controllers/MarkAttendanceController.h"
#include "core/Commons.h"
#include "desk/AttendanceSubScreen.h"
#include "service/ServiceClient.h"
#include "support/FeedbackRecorder.h"
#include "support/FormTyping.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedScreenTest.h"
#include "support/SyncWait.h"
#include "ui/attendance/AttendanceScreen.h"
#include "ui/attendance/AttendeeListModel.h"
#include "ui/attendance/AttendeesByDate.h"
#include "ui/attendance/MarkStudentAttendance.h"
#include "ui/widgets/DatePickerCalendar.h"
#include "ui/widgets/MonthYearPicker.h"
#include "ui/widgets/SelectBox.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

using Reply = ScriptedHttpServer::Reply;
using Kind = FeedbackRecorder::Kind;
using Style = Feedback::SnackbarStyle;

namespace {

// One attendance record. The record id is always "1", the date uses the "02 Apr, 2025" form and
// the time defaults to "08:15:00". student_id is the member ID the screens match on.
QJsonObject attendance(const QString& memberId, const QString& date, const QString& time = "08:15:00")
{
    return {{"id", "1"}, {"student_id", memberId}, {"date", date}, {"time", time}};
}

// The service ID is "9" plus id, while local_id is id itself. Because the two differ,
// rowsJoinMembersByTheirId shows that student_id matches local_id: student "2" gives Sara, not a
// member with ID "92". An empty image gives an empty photo URL.
QJsonObject member(const QString& id, const QString& name, const QString& image = "")
{
    return {{"id", "9" + id}, {"local_id", id}, {"name", name}, {"father_name", "Father " + id}, {"image_url", image}};
}

} // namespace

// Each test function gets a fresh window, server and recorder. The gym is "7" for the whole case,
// so requests end with gymId=7.
class TestAttendanceScreens : public ScriptedScreenTest
{
    Q_OBJECT

    AttendanceScreen* calendar(const QString& id, const QString& month, const QString& year)
    {
        // The screen gets an ID, a month and a year but sends nothing until showAttendance is
        // called. Callers queue the answer before that call.
        auto* screen = new AttendanceScreen(window);
        screen->resize(1100, 800);
        screen->show();
        retype(screen->memberIdField(), id);
        screen->picker()->setMonth(month);
        screen->picker()->setYear(year);
        return screen;
    }

    QStringList presentDays(AttendanceScreen* screen)
    {
        // The day labels of the cells whose "present" property is true, in cell order, for example
        // "02 April".
        QStringList days;
        for (QWidget* cell : screen->drawnCells())
            if (cell->property("present").toBool())
                days << cell->findChild<QLabel*>("dayText")->text();
        return days;
    }

    AttendeesByDate* attendees(const QJsonArray& members)
    {
        // AttendeesByDate reads the members without any further call; attendeesWaitForTheMembers
        // sees getAllStudents as the first request. So the answer is queued first, and nullptr is
        // returned if loading has not ended in 10 s.
        server->enqueue(Reply::json(200, fetched(members)));
        auto* screen = new AttendeesByDate(window);
        screen->resize(1100, 800);
        screen->show();
        if (!QTest::qWaitFor([screen] { return !screen->isMembersLoading(); }, 10000))
            return nullptr;
        return screen;
    }

private slots:
    void initTestCase() { useGym("7"); }
    void init() { startScreens(1280, 900); }
    void cleanup() { stopScreens(); }

    // Marking

    void markChecksTheIdFirst_data()
    {
        // Marking takes only ASCII digits. A trailing space, a sign, a decimal point and the
        // non-ASCII digit row are all refused. Unlike the month calendar, which sends "12.5" (see
        // decimalIdIsSentAsTyped).
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "Error"
                               << "Field cannot be empty";
        QTest::newRow("letter") << "12a"
                                << "Put Number Only"
                                << "Please write numeric ID";
        QTest::newRow("trailing space") << "12 "
                                        << "Put Number Only"
                                        << "Please write numeric ID";
        QTest::newRow("sign") << "-12"
                              << "Put Number Only"
                              << "Please write numeric ID";
        QTest::newRow("decimal") << "12.5"
                                 << "Put Number Only"
                                 << "Please write numeric ID";
        QTest::newRow("non-ASCII digits") << QString::fromUtf8("\u0661\u0662") << "Put Number Only"
                                          << "Please write numeric ID";
    }
    // A refused ID sends nothing, shows no progress and gives exactly one message. The typed text
    // stays in the field.
    void markChecksTheIdFirst()
    {
        QFETCH(QString, id);
        MarkStudentAttendance screen(window);
        retype(screen.memberIdField(), id);
        QTest::mouseClick(screen.markButton(), Qt::LeftButton);
        QTest::qWait(50);
        QVERIFY(server->requests().isEmpty());
        QVERIFY(feedback->calls(Kind::ProgressShown).isEmpty());
        QCOMPARE(feedback->messages().size(), 1);
        QTEST(feedback->dialogs().value(0).title, "title");
        QTEST(feedback->dialogs().value(0).message, "message");
        QCOMPARE(screen.memberIdField()->text(), id);
    }

    void markSendsTheIdAsTypedAndEmptiesItOnSuccess()
    {
        // The handler tells the upcoming-fee read apart by its path. Every other request is
        // treated as the mark itself.
        server->setHandler([](const ScriptedHttpServer::Request& r) {
            if (r.path() == "/Test/getUpComingFeeDate.php")
                return Reply::json(200,
                                   {{"message", "Data fetched successfully"},
                                    {"data", QJsonObject{{"coming_fee_date", "05 Apr, 2099"}}}});
            return Reply::json(200, {{"message", "Attendance Marked Successfully"}});
        });
        MarkStudentAttendance screen(window);
        retype(screen.memberIdField(), "0012");
        QTest::mouseClick(screen.markButton(), Qt::LeftButton);
        // The click only starts the work, so the test waits for the record dialog it ends with.
        QVERIFY(QTest::qWaitFor([this] { return !feedback->calls(Kind::RecordDialog).isEmpty(); }, 10000));
        // Two requests go out, and each carries "0012" as typed, leading zeros included.
        QCOMPARE(server->requests().size(), 2);
        QCOMPARE(server->requests()[0].queryValue("id"), "0012");
        QCOMPARE(server->requests()[1].queryValue("id"), "0012");
        // On success the ID field is emptied. Row 1 of the record dialog is this month's English
        // name and row 3 is today's date as Commons gives it.
        QCOMPARE(screen.memberIdField()->text(), QString());
        QVERIFY(!feedback->isProgressDialogOpen());
        const auto dialog = feedback->calls(Kind::RecordDialog).first();
        QCOMPARE(dialog.rows.value(1).label, "Month");
        QCOMPARE(dialog.rows.value(1).value,
                 QLocale(QLocale::English).standaloneMonthName(QDate::currentDate().month()));
        QCOMPARE(dialog.rows.value(3).value, Commons::getCurrentDate());
    }

    // "Already marked" keeps the ID. A new screen made after deleting the first still shows "12",
    // so the typed ID outlives the screen.
    void alreadyMarkedKeepsTheIdAcrossVisits()
    {
        server->setHandler([](const ScriptedHttpServer::Request& r) {
            if (r.path() == "/Test/getUpComingFeeDate.php")
                return Reply::json(200,
                                   {{"message", "Data fetched successfully"},
                                    {"data", QJsonObject{{"coming_fee_date", "05 Apr, 2099"}}}});
            return Reply::json(200, {{"message", "Attendance Already Marked"}});
        });
        auto* screen = new MarkStudentAttendance(window);
        retype(screen->memberIdField(), "12");
        syncWait(screen->markTodaysAttendance());
        QCOMPARE(feedback->dialogs().value(0).title, "Attendance Already Marked");
        QCOMPARE(screen->memberIdField()->text(), "12");
        delete screen;
        // The controller lives on: a new screen shows the ID still typed.
        MarkStudentAttendance again(window);
        QCOMPARE(again.memberIdField()->text(), "12");
    }

    // Month calendar

    void daysOfTheMonth_data()
    {
        // A leap-year and a common February plus a 31-day and a 30-day month. last is the label of
        // the final cell.
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("last");
        QTest::newRow("February 2024, leap") << "February"
                                             << "2024" << 29 << "29 February";
        QTest::newRow("February 2023") << "February"
                                       << "2023" << 28 << "28 February";
        QTest::newRow("March 2025") << "March"
                                    << "2025" << 31 << "31 March";
        QTest::newRow("April 2025") << "April"
                                    << "2025" << 30 << "30 April";
    }
    // An empty answer marks nothing present. There is one label and one cell per day of the month,
    // and the last cell reads the day number with the full month name.
    void daysOfTheMonth()
    {
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(int, days);
        server->enqueue(Reply::json(200, fetched({})));
        AttendanceScreen* screen = calendar("12", month, year);
        syncWait(screen->showAttendance());
        QCOMPARE(screen->dayLabels().size(), days);
        QCOMPARE(screen->drawnCells().size(), days);
        QTEST(screen->drawnCells().last()->findChild<QLabel*>("dayText")->text(), "last");
        QCOMPARE(screen->presentCount(), 0);
        QCOMPARE(screen->absentCount(), days);
    }

    void weekHeaderStartsOnTheFirstWeekday_data()
    {
        // The header is the seven weekday names turned to start on the month's first weekday.
        // firstLabel is day 1's label, with date and weekday.
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QString>("firstLabel");
        QTest::newRow("June 2025 starts on a Sunday")
            << "June"
            << "2025" << QStringList{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"} << "01 Jun, 2025 Sun";
        QTest::newRow("September 2025 starts on a Monday")
            << "September"
            << "2025" << QStringList{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"} << "01 Sep, 2025 Mon";
        QTest::newRow("March 2025 starts on a Saturday")
            << "March"
            << "2025" << QStringList{"Sat", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri"} << "01 Mar, 2025 Sat";
    }
    void weekHeaderStartsOnTheFirstWeekday()
    {
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(QStringList, header);
        server->enqueue(Reply::json(200, fetched({})));
        AttendanceScreen* screen = calendar("12", month, year);
        syncWait(screen->showAttendance());
        QCOMPARE(screen->drawnHeader(), header);
        QTEST(screen->dayLabels().first(), "firstLabel");
        // Day 1 is the first cell, under the first weekday of the header; day 8 starts the next week.
        QWidget* first = screen->drawnCells().first();
        QLabel* firstDay = screen->findChild<QLabel*>("weekday0");
        QCOMPARE(first->geometry().left(), firstDay->geometry().left());
        QVERIFY(screen->drawnCells().at(7)->geometry().top() > first->geometry().top());
        QCOMPARE(screen->drawnCells().at(7)->geometry().left(), first->geometry().left());
        QCOMPARE(screen->drawnCells().at(6)->geometry().top(), first->geometry().top());
    }

    // April has 30 days, so three records leave 27 absent. Cell 1 is day 2 (Present) and cell 2 is
    // day 3 (Absent). The request puts id, month and year before gymId.
    void presentAndAbsentDays()
    {
        // Three records in April (30 days): only those three cells are green.
        server->enqueue(Reply::json(200,
                                    fetched({attendance("12", "02 Apr, 2025"), attendance("12", "15 Apr, 2025"),
                                             attendance("12", "30 Apr, 2025")})));
        AttendanceScreen* screen = calendar("12", "April", "2025");
        syncWait(screen->showAttendance());
        QCOMPARE(screen->presentCount(), 3);
        QCOMPARE(screen->absentCount(), 27);
        QCOMPARE(screen->findChild<QLabel*>("presentCount")->text(), "Present: 3");
        QCOMPARE(screen->findChild<QLabel*>("absentCount")->text(), "Absent: 27");
        QCOMPARE(presentDays(screen), (QStringList{"02 April", "15 April", "30 April"}));
        QCOMPARE(screen->drawnCells().at(1)->findChild<QLabel*>("stateText")->text(), "Present");
        QCOMPARE(screen->drawnCells().at(2)->findChild<QLabel*>("stateText")->text(), "Absent");
        QCOMPARE(server->lastRequest().target,
                 QByteArray("/Test/getAttendanceByMonth.php?id=12&month=April&year=2025&gymId=7"));
    }

    // Days after today are neither present nor absent: drawn neutral, without a word, and not
    // counted; a month wholly ahead has no absences at all.
    void daysToComeAreNeitherPresentNorAbsent_data()
    {
        // The first day of this month, and of the same month next year.
        QTest::addColumn<QDate>("first");
        const QDate today = QDate::currentDate();
        QTest::newRow("this month") << QDate(today.year(), today.month(), 1);
        QTest::newRow("a month next year") << QDate(today.year() + 1, today.month(), 1);
    }
    // soFar counts the days up to today. On the 10th it is 10: cells 0 to 9 are past, and with day
    // 1 present that leaves 9 absent. In a month next year soFar is 0, so every cell is to come,
    // nothing is absent and day 1 is not shown present even though a record exists for it.
    void daysToComeAreNeitherPresentNorAbsent()
    {
        QFETCH(QDate, first);
        const QDate today = QDate::currentDate();
        const QString present = QLocale(QLocale::English).toString(first, "dd MMM, yyyy");
        server->enqueue(Reply::json(200, fetched({attendance("12", present)})));
        AttendanceScreen* screen = calendar("12", QLocale(QLocale::English).standaloneMonthName(first.month()),
                                            QString::number(first.year()));
        syncWait(screen->showAttendance());
        const int soFar = first > today ? 0 : today.day();
        QCOMPARE(screen->presentCount(), 1);
        // qMax keeps the expected count at 0 when soFar is 0.
        QCOMPARE(screen->absentCount(), qMax(0, soFar - 1));
        QCOMPARE(screen->findChild<QLabel*>("absentCount")->text(), "Absent: " + QString::number(qMax(0, soFar - 1)));
        const QList<QWidget*> cells = screen->drawnCells();
        QCOMPARE(cells.size(), first.daysInMonth());
        for (int i = 0; i < cells.size(); ++i) {
            const bool toCome = i >= soFar;
            QCOMPARE(cells[i]->property("upcoming").toBool(), toCome);
            QCOMPARE(cells[i]->findChild<QLabel*>("stateText") == nullptr, toCome);
            if (toCome) {
                QVERIFY(!cells[i]->property("present").toBool());
                QVERIFY(!cells[i]->accessibleName().contains("Absent"));
            }
        }
        QCOMPARE(cells[0]->property("present").toBool(), soFar > 0);
    }

    // Two answers are queued, one per showAttendance. The second member's days replace the first's
    // instead of joining them: one present, 29 absent.
    void secondMemberReplacesTheFirst()
    {
        server->enqueue(Reply::json(200, fetched({attendance("1", "03 Apr, 2025"), attendance("1", "04 Apr, 2025")})));
        server->enqueue(Reply::json(200, fetched({attendance("2", "10 Apr, 2025")})));
        AttendanceScreen* screen = calendar("1", "April", "2025");
        syncWait(screen->showAttendance());
        QCOMPARE(presentDays(screen), (QStringList{"03 April", "04 April"}));
        retype(screen->memberIdField(), "2");
        syncWait(screen->showAttendance());
        QCOMPARE(server->lastRequest().queryValue("id"), "2");
        QCOMPARE(presentDays(screen), QStringList{"10 April"});
        QCOMPARE(screen->presentCount(), 1);
        QCOMPARE(screen->absentCount(), 29);
    }

    // The checks run in a fixed order. An empty ID is refused even with no month or year chosen,
    // and a non-numeric ID is refused before month and year are looked at. "-12.5" passes the ID
    // check here and is refused only for the missing year.
    void calendarChecksInOrder_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("chooseMonth");
        QTest::addColumn<bool>("chooseYear");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("empty ID, nothing chosen") << "" << false << false << "ID cannot be empty.";
        QTest::newRow("letters") << "12a" << true << true << "ID must be numeric.";
        QTest::newRow("trailing space") << "12 " << true << true << "ID must be numeric.";
        QTest::newRow("no month") << "12" << false << true << "Please Select Month and year";
        QTest::newRow("no year") << "-12.5" << true << false << "Please Select Month and year";
    }
    void calendarChecksInOrder()
    {
        QFETCH(QString, id);
        QFETCH(bool, chooseMonth);
        QFETCH(bool, chooseYear);
        auto* screen = new AttendanceScreen(window);
        retype(screen->memberIdField(), id);
        if (chooseMonth)
            screen->picker()->setMonth("March");
        if (chooseYear)
            screen->picker()->setYear("2025");
        // Every refusal sends nothing, ends with loading off and shows one Default-style snackbar
        // titled "Error".
        syncWait(screen->showAttendance());
        QVERIFY(server->requests().isEmpty());
        QVERIFY(!screen->isLoading());
        QCOMPARE(feedback->messages().size(), 1);
        QCOMPARE(feedback->snackbars().value(0).title, "Error");
        QTEST(feedback->snackbars().value(0).message, "refusal");
        QCOMPARE(feedback->snackbars().value(0).style, Style::Default);
    }

    void decimalIdIsSentAsTyped()
    {
        // The calendar sends a decimal ID unchanged and shows no message.
        server->enqueue(Reply::json(200, fetched({})));
        AttendanceScreen* screen = calendar("12.5", "March", "2025");
        syncWait(screen->showAttendance());
        QCOMPARE(server->lastRequest().queryValue("id"), "12.5");
        QVERIFY(feedback->messages().isEmpty());
    }

    void monthSheetOffersTheCalendarMonths()
    {
        auto* screen = new AttendanceScreen(window);
        screen->show();
        // The month and year sheets open as children of the window, so the test looks there and
        // polls until a sheet appears.
        QTest::mouseClick(screen->picker()->monthBox(), Qt::LeftButton);
        QAbstractButton* february = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (february = window->findChild<QAbstractButton*>("sheetRow1")) != nullptr; }, 5000));
        // Row names count from 0, so sheetRow1 is February.
        QCOMPARE(february->accessibleName(), "February");
        QTest::mouseClick(february, Qt::LeftButton);
        QTRY_COMPARE(screen->picker()->month(), "February");
        // The years run from 2025 to 2050.
        QTest::mouseClick(screen->picker()->yearBox(), Qt::LeftButton);
        QAbstractButton* last = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (last = window->findChild<QAbstractButton*>("sheetRow25")) != nullptr; },
                                5000));
        // sheetRow25 is 2050 and there is no sheetRow26: 26 rows, 2025 to 2050.
        QCOMPARE(last->accessibleName(), "2050");
        QVERIFY(!window->findChild<QAbstractButton*>("sheetRow26"));
        QTest::mouseClick(last, Qt::LeftButton);
        QTRY_COMPARE(screen->picker()->year(), "2050");
    }

    void failedFetchEndsLoadingAndEmptiesTheCalendar()
    {
        server->enqueue(Reply::json(200, fetched({attendance("12", "03 Mar, 2025")})));
        AttendanceScreen* screen = calendar("12", "March", "2025");
        syncWait(screen->showAttendance());
        // March draws 31 cells after a successful read, so the later emptying can be seen.
        QCOMPARE(screen->drawnCells().size(), 31);
        // Pointing the client at a port with nothing listening makes the next read fail. The next
        // test's startService points it back at a fresh server.
        ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
        syncWait(screen->showAttendance());
        QVERIFY(!screen->isLoading());
        // A failed read clears the labels and both counts and shows one "Error" dialog.
        QVERIFY(screen->dayLabels().isEmpty());
        QCOMPARE(screen->presentCount(), 0);
        QCOMPARE(screen->absentCount(), 0);
        QCOMPARE(feedback->dialogs().value(0).title, "Error");
    }

    void lateAnswersFindTheCalendarGone_data()
    {
        // The screen is deleted either while its request is held open, or after the answer has
        // arrived and loading has ended.
        QTest::addColumn<bool>("duringRedrawDelay");
        QTest::newRow("while the request runs") << false;
        QTest::newRow("during the redraw delay") << true;
    }
    void lateAnswersFindTheCalendarGone()
    {
        QFETCH(bool, duringRedrawDelay);
        if (duringRedrawDelay)
            server->enqueue(Reply::json(200, fetched({attendance("12", "03 Mar, 2025")})));
        else
            server->enqueue(Reply::held());
        // QPointer lets the wait below see the screen's state until it is deleted.
        QPointer<AttendanceScreen> screen = calendar("12", "March", "2025");
        bool finished = false;
        // The screen and flag come in as parameters rather than captures: a coroutine lambda's
        // captures belong to the lambda object, not to the coroutine, and would be gone while it
        // waits.
        auto run = [](QPointer<AttendanceScreen> s, bool& done) -> QCoro::Task<> {
            co_await s->showAttendance();
            done = true;
        };
        // The task starts running at once. Keeping it in task keeps the coroutine alive while the
        // test waits.
        auto task = run(screen, finished);
        QVERIFY(QTest::qWaitFor([this] { return server->requests().size() == 1; }, 5000));
        if (duringRedrawDelay)
            QVERIFY(QTest::qWaitFor([&] { return !screen->isLoading(); }, 5000));
        delete screen;
        if (!duringRedrawDelay)
            server->releaseHeld(Reply::json(200, fetched({attendance("12", "03 Mar, 2025")})));
        // Passing requires showAttendance to finish even though its screen was deleted while it
        // ran.
        QVERIFY(QTest::qWaitFor([&] { return finished; }, 5000));
    }

    // Attendees of a day

    void lateMembersFindTheScreenGone()
    {
        // The members read is held open, the screen is deleted, and only then is the answer
        // released. The 100 ms wait gives the late answer time to be handled, and no message may
        // follow.
        server->enqueue(Reply::held());
        auto* screen = new AttendeesByDate(window);
        QVERIFY(QTest::qWaitFor([this] { return server->requests().size() == 1; }, 5000));
        delete screen;
        server->releaseHeld(Reply::json(200, fetched({member("1", "Ali")})));
        QTest::qWait(100);
        QVERIFY(feedback->messages().isEmpty());
    }

    void attendeesWaitForTheMembers()
    {
        server->enqueue(Reply::held());
        auto* screen = new AttendeesByDate(window);
        screen->show();
        QVERIFY(QTest::qWaitFor([this] { return server->requests().size() == 1; }, 5000));
        QCOMPARE(server->lastRequest().path(), QByteArray("/Test/getAllStudents.php"));
        // While the members load, the loading widget shows and the Show button is hidden.
        QVERIFY(screen->isMembersLoading());
        QVERIFY(screen->findChild<QWidget*>("membersLoading")->isVisible());
        QVERIFY(!screen->showButton()->isVisible());
        server->releaseHeld(Reply::json(200, fetched({member("1", "Ali")})));
        QVERIFY(QTest::qWaitFor([screen] { return !screen->isMembersLoading(); }, 5000));
        // Once the members arrive the button appears, and "no records" shows because no day has
        // been read yet.
        QVERIFY(screen->showButton()->isVisible());
        QVERIFY(screen->findChild<QWidget*>("noRecordsFound")->isVisible());
    }

    // With no date picked, pressing Show sends no request and starts no loading.
    void showWithoutDateDoesNothing()
    {
        AttendeesByDate* screen = attendees({member("1", "Ali")});
        QVERIFY(screen);
        server->clearRequests();
        QTest::mouseClick(screen->showButton(), Qt::LeftButton);
        QTest::qWait(50);
        QVERIFY(server->requests().isEmpty());
        QVERIFY(!screen->isListLoading());
    }

    void datePickerRangeAndText()
    {
        AttendeesByDate* screen = attendees({});
        QVERIFY(screen);
        QTest::mouseClick(screen->dateBox(), Qt::LeftButton);
        DatePickerCalendar* picker = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (picker = window->findChild<DatePickerCalendar*>("datePickerCalendar")) != nullptr; }, 5000));
        // The picker opens at today and is limited to 2000-01-01 through 2100-12-31. OK writes the
        // chosen date into both the screen and its box in the "05 Mar, 2025" form.
        QCOMPARE(picker->selectedDate(), QDate::currentDate());
        QCOMPARE(picker->minimumDate(), QDate(2000, 1, 1));
        QCOMPARE(picker->maximumDate(), QDate(2100, 12, 31));
        picker->setSelectedDate(QDate(2025, 3, 5));
        QTest::mouseClick(window->findChild<QPushButton*>("datePickerOk"), Qt::LeftButton);
        QTRY_COMPARE(screen->chosenDate(), "05 Mar, 2025");
        QCOMPARE(screen->dateBox()->text(), "05 Mar, 2025");
    }

    void rowsJoinMembersByTheirId()
    {
        // Ali has a photo path and Sara has none. Both are loaded before the day is read, so the
        // rows can be joined to members.
        AttendeesByDate* screen = attendees({member("1", "Ali", "uploads/ali.jpg"), member("2", "Sara")});
        QVERIFY(screen);
        screen->setPickedDate(QDate(2025, 3, 5));
        server->enqueue(Reply::json(
            200,
            fetched({attendance("2", "05 Mar, 2025", "07:10:00"), attendance("1", "05 Mar, 2025", "09:00:00"),
                     attendance("77", "05 Mar, 2025", "10:30:00")})));
        syncWait(screen->showAttendees());
        QCOMPARE(server->lastRequest().queryValue("date"), "05 Mar, 2025");
        QVERIFY(screen->view()->isVisible());
        const AttendeeListModel* model = screen->model();
        // Rows keep the answer's order (Sara at 07:10, Ali at 09:00, then member 77). A photo URL
        // is the base URL, then "/Test/", then the image path.
        QCOMPARE(model->rowCount(), 3);
        auto at = [model](int row, int role) { return model->data(model->index(row), role); };
        QCOMPARE(at(0, AttendeeListModel::NameRole).toString(), "Sara");
        QCOMPARE(at(0, AttendeeListModel::FatherNameRole).toString(), "Father 2");
        QCOMPARE(at(0, AttendeeListModel::PhotoUrlRole).toString(), QString());
        QCOMPARE(at(0, AttendeeListModel::TimeRole).toString(), "07:10:00");
        QCOMPARE(at(1, AttendeeListModel::NameRole).toString(), "Ali");
        QCOMPARE(at(1, AttendeeListModel::PhotoUrlRole).toString(), server->baseUrl() + "/Test/uploads/ali.jpg");
        // A member the gym no longer has still makes a row.
        QCOMPARE(at(2, AttendeeListModel::StudentIdRole).toString(), "77");
        QCOMPARE(at(2, AttendeeListModel::NameRole).toString(), "Unknown member");
        QCOMPARE(at(2, AttendeeListModel::KnownMemberRole).toBool(), false);
        // The accessible text joins ID, name, date and time with ", ".
        QCOMPARE(at(2, Qt::AccessibleTextRole).toString(), "77, Unknown member, 05 Mar, 2025, 10:30:00");
    }

    void emptyDayAndFailedReadShowNoRecords_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("no attendances") << false;
        QTest::newRow("no connection") << true;
    }
    // A 404 answer counts as a day with no attendances and shows no dialog, while a failed
    // connection shows one. Both end with zero rows and "no records" showing.
    void emptyDayAndFailedReadShowNoRecords()
    {
        QFETCH(bool, fails);
        AttendeesByDate* screen = attendees({member("1", "Ali")});
        QVERIFY(screen);
        screen->setPickedDate(QDate(2025, 3, 5));
        if (fails)
            ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
        else
            server->enqueue(Reply::json(404, {{"message", "No records"}}));
        syncWait(screen->showAttendees());
        QVERIFY(!screen->isListLoading());
        QCOMPARE(screen->model()->rowCount(), 0);
        QVERIFY(screen->findChild<QWidget*>("noRecordsFound")->isVisible());
        QCOMPARE(feedback->dialogs().size(), fails ? 1 : 0);
    }

    // Section menu

    void tilesOpenTheScreens_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("screen");
        QTest::newRow("mark") << "1"
                              << "MarkStudentAttendance";
        QTest::newRow("month") << "2"
                               << "AttendanceScreen";
        QTest::newRow("day") << "3"
                             << "AttendeesByDate";
    }
    void tilesOpenTheScreens()
    {
        QFETCH(QString, key);
        // Any read an opened screen starts gets an empty list.
        server->setHandler([](const ScriptedHttpServer::Request&) { return Reply::json(200, fetched({})); });
        QWidget* shown = nullptr;
        // The callback keeps the opened view so the test can check its objectName and then delete
        // it.
        AttendanceSubScreen menu([&shown](QWidget* view) { shown = view; });
        QTest::mouseClick(menu.tile(key), Qt::LeftButton);
        QVERIFY(shown);
        QTEST(shown->objectName(), "screen");
        delete shown;
    }
};

// QTEST_MAIN makes the application object and runs initTestCase, then init, each test and cleanup
// for every test function, then cleanupTestCase.
QTEST_MAIN(TestAttendanceScreens)
#include "tst_attendance_screens.moc"
