/*
 * Builds the picker's calendar from a bar of four arrow buttons around a month title and a table
 * view over a MonthDaysModel, and keeps one selected date in m_selected. Every way of moving the
 * date (arrows, clicks, keys, a new range) ends in setSelectedDate. That method clamps the date,
 * points the model's month and selection at it, and calls syncView to redraw the title and the
 * current cell. Key presses on the table reach eventFilter before the table handles them.
 */
#include "ui/widgets/DatePickerCalendar.h"

#include "ui/shell/Theme.h"
#include "ui/widgets/MonthDaysModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

DatePickerCalendar::DatePickerCalendar(QWidget* parent)
    : QWidget(parent)
    , m_model(new MonthDaysModel(this))
{
    // No outer margins, so whatever holds the calendar decides the spacing around it.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("datePickerBar"));
    // WA_StyledBackground lets a style sheet paint the bar's background by its object name; a
    // plain QWidget draws none otherwise.
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 4, 6, 4);
    QToolButton* prevYear
        = arrow(QStringLiteral("datePickerPrevYear"), QStringLiteral("Previous year"), QStringLiteral("«"));
    QToolButton* prevMonth
        = arrow(QStringLiteral("datePickerPrevMonth"), QStringLiteral("Previous month"), QStringLiteral("‹"));
    m_title = new QLabel(bar);
    m_title->setObjectName(QStringLiteral("datePickerMonth"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(Theme::font(15, 600));
    Theme::mark(m_title, "tone", QStringLiteral("white"));
    QToolButton* nextMonth
        = arrow(QStringLiteral("datePickerNextMonth"), QStringLiteral("Next month"), QStringLiteral("›"));
    QToolButton* nextYear
        = arrow(QStringLiteral("datePickerNextYear"), QStringLiteral("Next year"), QStringLiteral("»"));
    row->addWidget(prevYear);
    row->addWidget(prevMonth);
    // Stretch 1 gives the title all spare width, which pushes each pair of arrows to its end of
    // the bar.
    row->addWidget(m_title, 1);
    row->addWidget(nextMonth);
    row->addWidget(nextYear);
    column->addWidget(bar);
    // The arrows move the selected date, not only the page shown, so the month follows the date.
    // For example, 31 January 2025 plus one month gives 28 February 2025, because QDate::addMonths
    // keeps the last valid day.
    connect(prevYear, &QToolButton::clicked, this, [this] { moveBy(0, 0, -1); });
    connect(prevMonth, &QToolButton::clicked, this, [this] { moveBy(0, -1, 0); });
    connect(nextMonth, &QToolButton::clicked, this, [this] { moveBy(0, 1, 0); });
    connect(nextYear, &QToolButton::clicked, this, [this] { moveBy(0, 0, 1); });

    m_days = new QTableView(this);
    m_days->setObjectName(QStringLiteral("datePickerDays"));
    m_days->setAccessibleName(QStringLiteral("Days"));
    m_days->setModel(m_model);
    m_days->setShowGrid(false);
    m_days->setFrameShape(QFrame::NoFrame);
    // Only one cell can be selected and none can be edited: the table shows and selects days, and
    // the dates come from the model.
    m_days->setSelectionMode(QAbstractItemView::SingleSelection);
    m_days->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_days->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_days->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_days->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the table instead of walking its cells, so the dialog's buttons stay reachable by
    // keyboard.
    m_days->setTabKeyNavigation(false);
    m_days->verticalHeader()->hide();
    m_days->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_days->horizontalHeader()->setSectionsClickable(false);
    m_days->horizontalHeader()->setHighlightSections(false);
    m_days->horizontalHeader()->setFont(Theme::font(13, 600));
    Theme::mark(m_days->horizontalHeader(), "role", QStringLiteral("weekdays"));
    // Rows are fixed at 36 px, which the fixed height below counts on.
    m_days->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_days->verticalHeader()->setDefaultSectionSize(36);
    QPalette palette = m_days->palette();
    palette.setColor(QPalette::Highlight, Theme::accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    m_days->setPalette(palette);
    // The height is the header plus MonthDaysModel::kWeeks rows of 36 px plus 2 px spare, so every
    // week shows with the scroll bars off.
    m_days->setFixedHeight(m_days->horizontalHeader()->sizeHint().height() + MonthDaysModel::kWeeks * 36 + 2);
    // Key presses on the table go to eventFilter first, where the calendar takes its own keys.
    m_days->installEventFilter(this);
    column->addWidget(m_days);

    connect(m_days, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // A click on a cell the model leaves without Qt::ItemIsEnabled is ignored.
        if (index.flags() & Qt::ItemIsEnabled)
            setSelectedDate(m_model->dateAt(index));
    });
    // A double click selects the day, then emits activated with m_selected, which is the clamped
    // date rather than the raw cell.
    connect(m_days, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.flags() & Qt::ItemIsEnabled) {
            setSelectedDate(m_model->dateAt(index));
            emit activated(m_selected);
        }
    });

    // The calendar starts on today, clamped into whatever range the model holds until setDateRange
    // is called.
    setSelectedDate(QDate::currentDate());
}

QToolButton* DatePickerCalendar::arrow(const QString& objectName, const QString& name, const QString& glyph)
{
    auto* button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setText(glyph);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoRaise(true);
    return button;
}

void DatePickerCalendar::setDateRange(QDate first, QDate last)
{
    m_model->setRange(first, last);
    // The current date is set again so it is clamped into the new range and the view follows.
    setSelectedDate(m_selected);
}

QDate DatePickerCalendar::minimumDate() const
{
    return m_model->first();
}

QDate DatePickerCalendar::maximumDate() const
{
    return m_model->last();
}

QDate DatePickerCalendar::monthShown() const
{
    return m_model->monthShown();
}

void DatePickerCalendar::setSelectedDate(QDate date)
{
    // An invalid date, such as a default QDate, falls back to today before clamping.
    if (!date.isValid())
        date = QDate::currentDate();
    // qBound clamps the date to the range. With the range 2000-01-01 to 2100-01-01, 15 June 1990
    // becomes 1 January 2000.
    date = qBound(m_model->first(), date, m_model->last());
    // The model and view are refreshed on every call, but selectionChanged fires only when the
    // date really differs.
    const bool changed = date != m_selected;
    m_selected = date;
    m_model->setMonthShown(date);
    m_model->setSelectedDate(date);
    syncView();
    if (changed)
        emit selectionChanged(date);
}

void DatePickerCalendar::moveBy(int days, int months, int years)
{
    // Days are added first, then months, then years, and the result still goes through
    // setSelectedDate's clamp. For example, Page Up from 31 March gives 28 or 29 February, and
    // Shift+Page Down from 29 February 2024 gives 28 February 2025.
    setSelectedDate(m_selected.addDays(days).addMonths(months).addYears(years));
}

void DatePickerCalendar::syncView()
{
    // The title always uses English (UK) month names whatever the system locale, for example
    // "March 2025".
    m_title->setText(
        QLocale(QLocale::English, QLocale::UnitedKingdom).toString(m_model->monthShown(), QStringLiteral("MMMM yyyy")));
    m_title->setAccessibleName(m_title->text());
    // indexOf gives an invalid index when the model has no cell for the date; the selection is
    // then cleared rather than left on another day.
    const QModelIndex index = m_model->indexOf(m_selected);
    if (index.isValid()) {
        // The current cell is the chosen day: a screen reader follows it as the focus moves.
        m_days->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    } else {
        m_days->selectionModel()->clear();
    }
}

bool DatePickerCalendar::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the days table are handled here; everything else goes on to the usual
    // handling.
    if (watched != m_days || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool shift = key->modifiers() & Qt::ShiftModifier;
    switch (key->key()) {
    // Each handled key returns true, so the table's own cursor keys don't also move the current
    // cell.
    case Qt::Key_Left: moveBy(-1, 0, 0); return true;
    case Qt::Key_Right: moveBy(1, 0, 0); return true;
    // Up and Down jump a whole grid row of seven days; crossing into another month changes the
    // month shown.
    case Qt::Key_Up: moveBy(-7, 0, 0); return true;
    case Qt::Key_Down: moveBy(7, 0, 0); return true;
    // Page Up and Page Down move by a month, or by a year with Shift.
    case Qt::Key_PageUp: moveBy(0, shift ? 0 : -1, shift ? -1 : 0); return true;
    case Qt::Key_PageDown: moveBy(0, shift ? 0 : 1, shift ? 1 : 0); return true;
    // Home goes to the first day of the selected date's month and End to its last, both through
    // the clamp.
    case Qt::Key_Home: setSelectedDate(QDate(m_selected.year(), m_selected.month(), 1)); return true;
    case Qt::Key_End:
        setSelectedDate(QDate(m_selected.year(), m_selected.month(), m_selected.daysInMonth()));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Auto-repeat is ignored, so holding Enter emits activated once rather than once per
        // repeat.
        if (!key->isAutoRepeat())
            emit activated(m_selected);
        return true;
    default: return QWidget::eventFilter(watched, event);
    }
}
