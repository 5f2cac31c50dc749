// The attendance section against the real service with the demo gym: a paid-up member marked
// present through the marking screen, marked again ("Attendance Already Marked"), and the day
// seen in the member's month calendar, in the attendees of today and in the service's own list;
// a member whose fee is overdue is refused. Both reading screens are also shown inside the main
// window at the smallest supported size; with ZENTARA_SCREENSHOT_DIR set, they are saved there.
#include "E2eFixture.h"

#include "core/Commons.h"
#include "desk/AttendanceSubScreen.h"
#include "support/FeedbackRecorder.h"
#include "support/FormTyping.h"
#include "support/MainWindowDriver.h"
#include "ui/attendance/AttendanceMonth.h"
#include "ui/attendance/AttendanceScreen.h"
#include "ui/attendance/AttendeeListModel.h"
#include "ui/attendance/AttendeesByDate.h"
#include "ui/attendance/MarkStudentAttendance.h"
#include "ui/main/MainScreen.h"
#include "ui/shell/Navigator.h"
#include "ui/widgets/MonthYearPicker.h"
#include "ui/widgets/SelectBox.h"

#include <QApplication>
#include <QPushButton>

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QtTest>

namespace {

// Parses the service's due-date text with English month names whatever the system locale is; "05
// Mar, 2025" gives 5 March 2025, and any other shape gives an invalid QDate, which initTestCase
// then skips.
QDate wireDate(const QString& text)
{
    return QLocale(QLocale::English).toDate(text, QStringLiteral("dd MMM, yyyy"));
}

} // namespace

// The cases run in the order they are declared and share the demo gym's state: the calendar and
// attendees cases expect paidMember to be present today, so markPresentThenAlreadyMarked must run
// before them.
class TestE2eAttendance : public QObject
{
    Q_OBJECT

    FeedbackRecorder feedback;
    E2eFixture desk;
    QWidget* window = nullptr;
    // The date text from Commons::getCurrentDate; it is the date parameter of getAttendanceByDate
    // and is compared with the dates the screens and dialogs show.
    QString today;
    QString paidMember; // paid up, not yet present today
    // The member's name as the service lists it; it must match the attendee row's NameRole.
    QString paidName;
    QString overdueMember; // fee due before today

    // Member IDs the service lists as present today, empty when the service answers 404; blocking,
    // so it is called only while no desk coroutine is running.
    QStringList attendeesOfToday()
    {
        QStringList ids;
        for (const auto& v : desk.list(QStringLiteral("getAttendanceByDate"), {{QStringLiteral("date"), today}}))
            ids << v.toObject().value(QStringLiteral("student_id")).toString();
        return ids;
    }

private slots:
    void initTestCase()
    {
        // The demo gym is needed because the case needs both a paid-up member and an overdue one,
        // and a fresh gym has no members.
        QVERIFY(desk.start(E2eFixture::Gym::Demo));
        today = Commons::getCurrentDate();
        // Read before the scan so the chosen paid member has no mark yet; otherwise the first mark
        // would already get "Attendance Already Marked".
        const QStringList present = attendeesOfToday();
        for (const auto& v : desk.list(QStringLiteral("getAllStudents"))) {
            const QJsonObject m = v.toObject();
            const QString id = m.value(QStringLiteral("local_id")).toString();
            const QDate due = wireDate(m.value(QStringLiteral("coming_fee_date")).toString());
            // A member with no readable due date counts as neither paid up nor overdue.
            if (!due.isValid())
                continue;
            // The first member in list order whose due date is today or later; a member due today
            // counts as paid up, and one already present is passed over.
            if (paidMember.isEmpty() && due >= QDate::currentDate() && !present.contains(id)) {
                paidMember = id;
                paidName = m.value(QStringLiteral("name")).toString();
            }
            // Overdue means strictly before today, so no member can be both paidMember and
            // overdueMember.
            if (overdueMember.isEmpty() && due < QDate::currentDate())
                overdueMember = id;
        }
        QVERIFY2(!paidMember.isEmpty(), "the demo gym has a paid-up member not yet present today");
        QVERIFY2(!overdueMember.isEmpty(), "the demo gym has a member whose fee is overdue");
        window = desk.window();
    }
    void cleanupTestCase() { desk.stop(); }

    void markPresentThenAlreadyMarked()
    {
        // Parented to the window and deleted at the end; if a check fails first, the window keeps
        // it until stop().
        auto* screen = new MarkStudentAttendance(window);
        retype(screen->memberIdField(), paidMember);
        // syncWait blocks until the coroutine ends, so the recorder already holds the dialogs it
        // showed.
        syncWait(screen->markTodaysAttendance());
        const auto marked = feedback.calls(FeedbackRecorder::Kind::RecordDialog);
        QCOMPARE(marked.size(), 1);
        QCOMPARE(marked[0].title, "Attendance Marked");
        // In the record dialog, row 0 holds the member ID and row 3 the date.
        QCOMPARE(marked[0].rows.value(0).value, paidMember);
        QCOMPARE(marked[0].rows.value(3).value, today);
        QVERIFY(feedback.messages().isEmpty());
        // A success clears the field for the next member, a repeated mark keeps it, and an overdue
        // refusal clears it.
        QCOMPARE(screen->memberIdField()->text(), QString());
        QVERIFY(!feedback.isProgressDialogOpen());
        QVERIFY(attendeesOfToday().contains(paidMember));

        feedback.clear();
        retype(screen->memberIdField(), paidMember);
        syncWait(screen->markTodaysAttendance());
        QCOMPARE(feedback.messages().size(), 1);
        QCOMPARE(feedback.dialogs().value(0).title, "Attendance Already Marked");
        QCOMPARE(screen->memberIdField()->text(), paidMember);
        // A count of exactly one shows that the second attempt stored no duplicate on the service.
        QCOMPARE(attendeesOfToday().count(paidMember), 1);
        delete screen;
    }

    void overdueFeeIsRefused()
    {
        feedback.clear();
        // On the stack, so it is destroyed at the end of the case, before the window.
        MarkStudentAttendance screen(window);
        retype(screen.memberIdField(), overdueMember);
        syncWait(screen.markTodaysAttendance());
        QCOMPARE(feedback.messages().size(), 1);
        QCOMPARE(feedback.dialogs().value(0).title, "Fee is Not Paid");
        QCOMPARE(screen.memberIdField()->text(), QString());
        QVERIFY(!attendeesOfToday().contains(overdueMember));
    }

    void todayInTheMonthCalendar()
    {
        feedback.clear();
        const QDate now = QDate::currentDate();
        auto* screen = new AttendanceScreen(window);
        screen->resize(1100, 800);
        screen->show();
        retype(screen->memberIdField(), paidMember);
        // months() is indexed from zero, so March (month 3) is at(2).
        screen->picker()->setMonth(AttendanceMonth::months().at(now.month() - 1));
        screen->picker()->setYear(QString::number(now.year()));
        syncWait(screen->showAttendance());
        QVERIFY(feedback.messages().isEmpty());
        // One cell per day of the picked month, for example 31 for March.
        QCOMPARE(screen->drawnCells().size(), now.daysInMonth());
        QWidget* todayCell = screen->drawnCells().at(now.day() - 1);
        QVERIFY(todayCell->property("present").toBool());
        QCOMPARE(todayCell->findChild<QLabel*>("stateText")->text(), "Present");
        // The mark made earlier gives at least one present day; on the 10th with 2 present days,
        // the absent count must be 8, because days after today count as neither.
        QVERIFY(screen->presentCount() >= 1);
        // Only the days up to today can be absent.
        QCOMPARE(screen->absentCount(), now.day() - screen->presentCount());
        delete screen;
    }

    void memberAmongTodaysAttendees()
    {
        feedback.clear();
        auto* screen = new AttendeesByDate(window);
        screen->resize(1100, 800);
        screen->show();
        // Waits up to 30 seconds for the members the screen loads by itself before a date is
        // picked.
        QVERIFY(QTest::qWaitFor([screen] { return !screen->isMembersLoading(); }, 30000));
        screen->setPickedDate(QDate::currentDate());
        // The picked date must come out in the same text as Commons::getCurrentDate, or the query
        // would miss today's marks.
        QCOMPARE(screen->chosenDate(), today);
        syncWait(screen->showAttendees());
        QVERIFY(feedback.messages().isEmpty());
        const AttendeeListModel* model = screen->model();
        // Stays -1 when paidMember is missing, which fails the next check; if several rows match,
        // the last one wins.
        int row = -1;
        for (int i = 0; i < model->rowCount(); ++i)
            if (model->data(model->index(i), AttendeeListModel::StudentIdRole).toString() == paidMember)
                row = i;
        QVERIFY(row >= 0);
        QCOMPARE(model->data(model->index(row), AttendeeListModel::NameRole).toString(), paidName);
        QCOMPARE(model->data(model->index(row), AttendeeListModel::DateRole).toString(), today);
        // The screen shows exactly as many rows as the service lists for today.
        QCOMPARE(model->rowCount(), attendeesOfToday().size());
        // Every attendee of the demo gym is one of its members.
        for (int i = 0; i < model->rowCount(); ++i)
            QVERIFY(model->data(model->index(i), AttendeeListModel::KnownMemberRole).toBool());
        delete screen;
    }

    // Each row runs screensInTheMainWindow once; the suffix keeps the pictures of the two sizes
    // from overwriting each other.
    void screensInTheMainWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("1366x768") << QSize(1366, 768) << "";
        QTest::newRow("1024x700") << QSize(1024, 700) << "-1024";
    }
    void screensInTheMainWindow()
    {
        QFETCH(QSize, size);
        QFETCH(QString, suffix);
        feedback.clear();
        // The notifications so far count as seen, so no announcement covers the screens.
        QVERIFY(desk.notificationsSeen());
        MainScreen* main = MainWindowDriver::open(size);
        QVERIFY(main);
        // Shadows the member window: pictures are taken of the Navigator's main window, not the
        // fixture's test window.
        QWidget* window = Navigator::instance().window();

        auto* mark = MainWindowDriver::openTile<AttendanceSubScreen, MarkStudentAttendance>(main, 3, "1");
        QVERIFY(mark);
        // The heading shows which screen the tile actually opened.
        QCOMPARE(Commons::headingText().value(), "Mark Attendance");
        MainWindowDriver::shoot(window, "attendance-mark" + suffix + ".png",
                                {mark->memberIdField(), mark->markButton()});

        auto* month = MainWindowDriver::openTile<AttendanceSubScreen, AttendanceScreen>(main, 3, "2");
        QVERIFY(month);
        QCOMPARE(Commons::headingText().value(), "Attendance Records");
        const QDate now = QDate::currentDate();
        retype(month->memberIdField(), paidMember);
        month->picker()->setMonth(AttendanceMonth::months().at(now.month() - 1));
        month->picker()->setYear(QString::number(now.year()));
        syncWait(month->showAttendance());
        QVERIFY(feedback.messages().isEmpty());
        // Lets pending events run for 100 ms so the drawn calendar is in place before the picture.
        QTest::qWait(100);
        // drawnCells().at(6) needs at least seven cells, which every month has.
        MainWindowDriver::shoot(window, "attendance-month" + suffix + ".png",
                                {month->memberIdField(), month->picker()->yearBox(), month->showButton(),
                                 month->findChild<QWidget*>("absentCount"), month->drawnCells().at(6)});

        auto* day = MainWindowDriver::openTile<AttendanceSubScreen, AttendeesByDate>(main, 3, "3");
        QVERIFY(day);
        QCOMPARE(Commons::headingText().value(), "View Attendees");
        QVERIFY(QTest::qWaitFor([day] { return !day->isMembersLoading(); }, 30000));
        day->setPickedDate(now);
        syncWait(day->showAttendees());
        QVERIFY(day->model()->rowCount() > 0);
        // Photos come from the service; give them a moment for the picture only.
        QTest::qWait(1500);
        MainWindowDriver::shoot(window, "attendance-day" + suffix + ".png", {day->dateBox(), day->showButton()});
        // Drops the pushed screens, so the next data row opens the main window again from an empty
        // stack.
        Navigator::instance().reset();
    }
};

// Creates the application object and runs the private slots as test cases, in order.
QTEST_MAIN(TestE2eAttendance)
#include "tst_e2e_attendance.moc"
