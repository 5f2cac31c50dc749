/*
 * Shows one member's attendance for a chosen month: an ID and month/year form, present and absent
 * counts, an export button and a calendar grid of day cells. The ID text is bound to the shared
 * AttendanceRecordController. showAttendance validates the inputs, then fetch asks the controller
 * for the month's records and stores the header, labels, present dates and elapsed-day count
 * together. redraw turns that stored state into the counts and, through rebuildGrid, into the grid
 * and the table model the export reads. Tickets from m_monthRead let only the newest fetch write
 * that state.
 */
#include "ui/attendance/AttendanceScreen.h"

#include "controllers/AttendanceRecordController.h"
#include "core/ControllerRegistry.h"
#include "core/Feedback.h"
#include "store/DiagnosticLog.h"
#include "ui/attendance/AttendanceMonth.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/ExportButton.h"
#include "ui/widgets/FormKit.h"
#include "ui/widgets/LoadingSpinner.h"
#include "ui/widgets/MonthYearPicker.h"
#include "ui/widgets/SelectBox.h"
#include "ui/widgets/TextBinding.h"
#include "ui/widgets/Textformfield1.h"

#include <QCoro/QCoroTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <chrono>
#include <exception>

namespace {

// These are indices into m_calendarBody in the order the constructor adds the pages; changing that
// order breaks setCurrentIndex in redraw.
enum CalendarPage { SpinnerPage, GridPage };

QLabel* countCard(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedSize(210, 40);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Theme::font(17, 500));
    Theme::mark(label, "role", QStringLiteral("countCard"));
    return label;
}

// One day of the calendar: the day and month at the top left, "Present" or "Absent" at the bottom
// right; a day still to come is drawn neutral, without either.
enum class DayState { Present, Absent, Upcoming };

// Upcoming maps to empty text, which both the cell and the export table use to show nothing for a
// day not yet come.
QString stateText(DayState state)
{
    return state == DayState::Present ? QStringLiteral("Present")
        : state == DayState::Absent   ? QStringLiteral("Absent")
                                      : QString();
}

QWidget* dayCell(QWidget* parent, int index, const QString& label, const QString& month, DayState state)
{
    auto* cell = new QWidget(parent);
    // Cells are named dayCell1 to dayCell31 from the zero-based index; drawnCells looks them up by
    // these names.
    cell->setObjectName(QStringLiteral("dayCell%1").arg(index + 1));
    cell->setProperty("present", state == DayState::Present);
    cell->setProperty("upcoming", state == DayState::Upcoming);
    cell->setAttribute(Qt::WA_StyledBackground);
    cell->setFixedHeight(75);
    Theme::mark(cell, "role", QStringLiteral("dayCell"));
    Theme::mark(cell, "dayState",
                state == DayState::Present      ? QStringLiteral("present")
                    : state == DayState::Absent ? QStringLiteral("absent")
                                                : QStringLiteral("upcoming"));
    // The first two characters of a label are the day number, e.g. "05" from "05 Mar, 2025 Wed",
    // followed by the full month name passed in.
    const QString day = label.left(2) + QLatin1Char(' ') + month;
    const QString said = stateText(state);
    // The accessible name reads e.g. "05 March, Present", or only "05 March" for an upcoming day.
    cell->setAccessibleName(said.isEmpty() ? day : day + QStringLiteral(", ") + said);
    auto* layout = new QVBoxLayout(cell);
    layout->setContentsMargins(7, 5, 7, 5);
    auto* top = new QLabel(day, cell);
    top->setObjectName(QStringLiteral("dayText"));
    // On a narrow window the month name goes under the day rather than widening the week.
    top->setWordWrap(true);
    top->setFont(Theme::font(14, 600));
    layout->addWidget(top, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch();
    if (!said.isEmpty()) {
        auto* bottom = new QLabel(said, cell);
        bottom->setObjectName(QStringLiteral("stateText"));
        bottom->setFont(Theme::font(13, 500));
        layout->addWidget(bottom, 0, Qt::AlignRight | Qt::AlignBottom);
    }
    return cell;
}

} // namespace

AttendanceScreen::AttendanceScreen(QWidget* parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::findOrPut<AttendanceRecordController>())
{
    setObjectName(QStringLiteral("AttendanceScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 24, 24);
    outer->setSpacing(16);

    // The member, the month and the year.
    auto* form = FormKit::card(this, QStringLiteral("attendanceFormCard"));
    auto* row = new QHBoxLayout(form);
    row->setContentsMargins(20, 16, 20, 16);
    row->setSpacing(16);
    auto* input = new Textformfield1(QStringLiteral("Member ID"), false, nullptr, form);
    input->setMinimumWidth(150);
    input->setMaximumWidth(250);
    // The line edit is bound to the controller's memberId at the end of the constructor, so the
    // typed ID survives leaving the screen.
    m_field = input->field();
    m_field->setObjectName(QStringLiteral("memberIdField"));
    row->addWidget(input, 1, Qt::AlignBottom);
    m_picker = new MonthYearPicker(form, AttendanceMonth::months());
    // Least widths, not fixed ones: the picker shares its width equally between the two columns,
    // and a fixed month box wider than its column lay under the year box.
    m_picker->monthBox()->setMinimumWidth(170);
    m_picker->yearBox()->setMinimumWidth(140);
    row->addWidget(m_picker, 0, Qt::AlignBottom);
    m_showButton = FormKit::actionButton(form, QStringLiteral(" Show "), QStringLiteral("showButton"));
    m_showButton->setAccessibleName(QStringLiteral("Show"));
    row->addWidget(m_showButton, 0, Qt::AlignBottom);
    row->addStretch();
    // The three columns match the rows rebuildGrid appends. This model is not placed in any view
    // here; it only feeds the export.
    m_days = new QStandardItemModel(0, 3, this);
    m_days->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Day"), QStringLiteral("Attendance")});
    const QStandardItemModel* days = m_days;
    m_export = new ExportButton(
        TableExport(days, [days] { return TableExport::headedColumns(days); }),
        [this] {
            return QStringLiteral("Attendance Records ") + m_controller->memberId.value() + QLatin1Char(' ')
                + m_picker->month() + QLatin1Char(' ') + m_picker->year();
        },
        this);
    m_export->setFixedHeight(44);
    outer->addWidget(form);

    // Present and absent counts.
    auto* counts = new QHBoxLayout;
    counts->setSpacing(24);
    counts->addStretch();
    m_presentLabel = countCard(this, QStringLiteral("presentCount"));
    m_absentLabel = countCard(this, QStringLiteral("absentCount"));
    counts->addWidget(m_presentLabel);
    counts->addWidget(m_absentLabel);
    counts->addStretch();
    // Beside the counts, not in the form: at 1024 points the form's row has no room for it.
    counts->addWidget(m_export, 0, Qt::AlignVCenter);
    outer->addLayout(counts);

    // The calendar: a spinner while loading, else the week header over the days.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("calendarScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_calendarCard = FormKit::card(scroll, QStringLiteral("calendarCard"));
    auto* cardLayout = new QVBoxLayout(m_calendarCard);
    cardLayout->setContentsMargins(20, 12, 20, 16);
    m_calendarBody = new QStackedWidget(m_calendarCard);
    m_calendarBody->addWidget(
        LoadingSpinner::page(m_calendarBody, QStringLiteral("calendarLoading"), QStringLiteral("Loading attendance")));
    m_grid = new QWidget(m_calendarBody);
    m_grid->setObjectName(QStringLiteral("calendarGrid"));
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setHorizontalSpacing(8);
    m_gridLayout->setVerticalSpacing(8);
    // Equal stretch on all seven columns keeps the days the same width whatever text they hold.
    for (int column = 0; column < 7; ++column)
        m_gridLayout->setColumnStretch(column, 1);
    m_calendarBody->addWidget(m_grid);
    cardLayout->addWidget(m_calendarBody);
    cardLayout->addStretch();
    scroll->setWidget(m_calendarCard);
    outer->addWidget(scroll, 1);

    TextBinding::bind(m_field, m_controller->memberId);
    connect(m_showButton, &QPushButton::clicked, this, [this] { showAttendance(); });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { showAttendance(); });
    // The first redraw shows zero counts and hides the calendar card, since no day labels exist
    // yet.
    redraw();
}

int AttendanceScreen::absentCount() const
{
    int absent = 0;
    // Only days that have come are counted. With 31 labels and m_daysSoFar at 10, days 1 to 10 are
    // checked, and the rest are neither present nor absent. The qMin also keeps the loop inside a
    // cleared label list.
    for (int i = 0; i < qMin(int(m_dayLabels.size()), m_daysSoFar); ++i)
        if (!AttendanceMonth::isPresent(m_dayLabels.at(i), m_presentDates))
            ++absent;
    return absent;
}

QCoro::Task<void> AttendanceScreen::showAttendance()
{
    // An integer or a decimal number with an optional sign, as typed: nothing is trimmed.
    static const QRegularExpression number(
        QRegularExpression::anchoredPattern(QStringLiteral("[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)")));
    const QString id = m_controller->memberId.value();
    QString refusal;
    // The checks run in order, and only the first refusal is shown: an empty ID, then a
    // non-numeric ID, then a missing month or year.
    if (id.isEmpty())
        refusal = QStringLiteral("ID cannot be empty.");
    else if (!number.match(id).hasMatch())
        refusal = QStringLiteral("ID must be numeric.");
    else if (!m_picker->hasMonth() || !m_picker->hasYear())
        refusal = QStringLiteral("Please Select Month and year");
    if (!refusal.isEmpty()) {
        Feedback::instance().showSnackbar(QStringLiteral("Error"), refusal, Feedback::SnackbarStyle::Default);
        co_return;
    }
    // The spinner page goes up before the await, so a slow request shows progress.
    m_loading = true;
    redraw();
    co_await fetch();
}

QCoro::Task<void> AttendanceScreen::fetch()
{
    // Taking a new ticket makes any earlier fetch stale: join ends a superseded one with
    // RequestDropped, and isCurrent lets only the newest one write the screen's state.
    const LatestRequest::Ticket ticket = m_monthRead.next();
    // The local copy of the shared pointer keeps the controller alive for the lambda passed to
    // join.
    const std::shared_ptr<AttendanceRecordController> controller = m_controller;
    const QString month = m_picker->month();
    const QString yearText = m_picker->year();
    const int year = yearText.toInt();
    // showAttendance has already checked that the picker has a month and a year before this runs.
    const int monthNumber = AttendanceMonth::monthNumber(month);
    const QDate first(year, monthNumber, 1);
    // The header, labels and month name of one fetch are set together, so overlapping fetches
    // never mix one month's header with another month's days.
    QStringList header;
    QList<Attendance> records;
    bool failed = false;
    try {
        // weekHeader runs inside the try, so its runtime_error takes the same failure path as a
        // failed request.
        header = AttendanceMonth::weekHeader(first);
        records = co_await ticket.join([&] { return controller->getStudentAttendance(month, yearText); });
    } catch (const RequestDropped&) {
        co_return; // a later month was asked for, or the screen is gone
    } catch (const std::exception& error) {
        // The controller has told the user; a header that cannot be made is only printed.
        DiagnosticLog::print(QString::fromUtf8(error.what()));
        failed = true;
    }
    QStringList dates;
    // A record without a date adds an empty string, which matches no day label.
    for (const Attendance& record : records)
        dates.append(record.date.value_or(QString()));
    DiagnosticLog::print(QString::number(records.size()));
    for (const QString& date : dates)
        DiagnosticLog::print(date);
    // Another fetch may have started during the await; a stale one stops here without touching the
    // screen.
    if (!ticket.isCurrent())
        co_return;

    m_loading = false;
    if (failed) {
        // Nothing stale stays on screen: the calendar empties, both counts go to zero.
        m_records.clear();
        m_presentCount = 0;
        m_presentDates.clear();
        m_dayLabels.clear();
        m_daysSoFar = 0;
        m_weekHeader.clear();
        m_shownMonth.clear();
        redraw();
        emit calendarDrawn();
        co_return;
    }
    m_records = std::move(records);
    // The present count is the number of records as returned, while absentCount counts the elapsed
    // labels that match no date; the two are worked out separately.
    m_presentCount = int(m_records.size());
    m_presentDates = std::move(dates);
    m_weekHeader = std::move(header);
    m_dayLabels = AttendanceMonth::dayLabels(year, monthNumber);
    // The elapsed-day count uses today's date at the moment the fetch completes.
    m_daysSoFar = AttendanceMonth::daysSoFar(year, monthNumber, QDate::currentDate());
    m_shownMonth = month;
    // During the pause, the spinner stays up because no redraw has run yet. The ticket is checked
    // again afterwards, since a newer fetch may have begun meanwhile.
    co_await QCoro::sleepFor(std::chrono::milliseconds(500));
    if (!ticket.isCurrent())
        co_return;
    redraw();
    emit calendarDrawn();
}

void AttendanceScreen::redraw()
{
    m_presentLabel->setText(QStringLiteral("Present: ") + QString::number(m_presentCount));
    m_absentLabel->setText(QStringLiteral("Absent: ") + QString::number(absentCount()));
    // The calendar card hides while there are no day labels: before the first fetch, or after a
    // failed one.
    m_calendarCard->setVisible(!m_dayLabels.isEmpty());
    m_export->setLoading(m_loading);
    // While loading, only the counts and the export state change; the previous grid stays behind
    // the spinner page.
    if (m_loading) {
        m_calendarBody->setCurrentIndex(SpinnerPage);
        return;
    }
    rebuildGrid();
    m_calendarBody->setCurrentIndex(GridPage);
}

void AttendanceScreen::rebuildGrid()
{
    // takeAt removes the layout items but not their widgets, so each widget is deleted here; this
    // clears the previous month's header and cells.
    while (QLayoutItem* item = m_gridLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int column = 0; column < m_weekHeader.size(); ++column) {
        auto* name = new QLabel(m_weekHeader.at(column), m_grid);
        name->setObjectName(QStringLiteral("weekday%1").arg(column));
        name->setAlignment(Qt::AlignCenter);
        name->setFont(Theme::font(15, 600));
        Theme::mark(name, "tone", QStringLiteral("text"));
        name->setFixedHeight(32);
        m_gridLayout->addWidget(name, 0, column);
    }
    // The export table is emptied and refilled in step with the cells, so the export always
    // matches the drawn month.
    m_days->setRowCount(0);
    for (int i = 0; i < m_dayLabels.size(); ++i) {
        const QString& label = m_dayLabels.at(i);
        DiagnosticLog::print(AttendanceMonth::labelDate(label));
        // Days at or beyond m_daysSoFar are Upcoming before presence is checked, so a future date
        // in the records still shows as neutral.
        const DayState state = i >= m_daysSoFar                 ? DayState::Upcoming
            : AttendanceMonth::isPresent(label, m_presentDates) ? DayState::Present
                                                                : DayState::Absent;
        // Row 0 holds the header, and days fill seven per row after it. For example, index 30
        // lands at row 1 + 30/7 = 5, column 30 % 7 = 2.
        m_gridLayout->addWidget(dayCell(m_grid, i, label, m_shownMonth, state), 1 + i / 7, i % 7);
        // mid(13) skips the 12-character date and the space, leaving the weekday, e.g. "Sat".
        m_days->appendRow({new QStandardItem(AttendanceMonth::labelDate(label)), new QStandardItem(label.mid(13)),
                           new QStandardItem(stateText(state))});
    }
}

QStringList AttendanceScreen::drawnHeader() const
{
    QStringList names;
    // Header labels are read back from the grid by name in column order; any missing column is
    // skipped.
    for (int column = 0; column < 7; ++column)
        if (auto* label = m_grid->findChild<QLabel*>(QStringLiteral("weekday%1").arg(column)))
            names.append(label->text());
    return names;
}

QList<QWidget*> AttendanceScreen::drawnCells() const
{
    QList<QWidget*> cells;
    // Only m_grid's direct children are searched, where the cells live; indices 1 to 31 cover the
    // longest month.
    for (int i = 1; i <= 31; ++i)
        if (auto* cell = m_grid->findChild<QWidget*>(QStringLiteral("dayCell%1").arg(i), Qt::FindDirectChildrenOnly))
            cells.append(cell);
    return cells;
}
