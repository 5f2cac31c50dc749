/*
 * Serves a month calendar as a grid of kWeeks rows by 7 columns, whose first cell is the Monday on
 * or before the 1st of the shown month. Each cell's date is m_firstShown plus row * 7 + column;
 * indexOf reverses that. m_first and m_last decide which cells are enabled and which are drawn
 * faint, and m_selected is drawn white on the accent colour. Every change emits dataChanged over
 * existing cells, never a reset.
 */
#include "ui/widgets/MonthDaysModel.h"

#include "ui/shell/Theme.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLocale>

namespace {

// Fixed English names, whatever the system locale, for the header and the spoken dates.
const QLocale& english()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedKingdom);
    return locale;
}

} // namespace

MonthDaysModel::MonthDaysModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_first(QDate(1900, 1, 1))
    , m_last(QDate(2200, 12, 31))
{
    // m_month starts as an invalid QDate, so this first call always sets up the grid.
    setMonthShown(QDate::currentDate());
}

void MonthDaysModel::setRange(QDate first, QDate last)
{
    m_first = first;
    m_last = last;
    // The range changes the colours and flags of any cell, so the whole grid is signalled.
    emit dataChanged(index(0, 0), index(kWeeks - 1, 6));
}

void MonthDaysModel::setMonthShown(QDate date)
{
    const QDate month(date.year(), date.month(), 1);
    if (month == m_month)
        return;
    // Example: a month whose 1st is a Wednesday (dayOfWeek 3) starts the grid 1 - 3 = -2 days
    // earlier, on the Monday before. A month starting on a Monday starts on its 1st.
    m_month = month;
    // Weeks run from Monday (dayOfWeek 1).
    m_firstShown = month.addDays(1 - month.dayOfWeek());
    // The grid keeps its 6 x 7 cells; only what they hold changes. (A reset would drop the cells a
    // screen reader holds, and the focus on the current one.)
    emit dataChanged(index(0, 0), index(kWeeks - 1, 6));
}

void MonthDaysModel::setSelectedDate(QDate date)
{
    // The old cell is found before m_selected changes so it can repaint without the highlight.
    // Dates off the grid give an invalid index and no signal.
    const QModelIndex before = indexOf(m_selected);
    m_selected = date;
    if (before.isValid())
        emit dataChanged(before, before);
    const QModelIndex now = indexOf(date);
    if (now.isValid())
        emit dataChanged(now, now);
}

QDate MonthDaysModel::dateAt(const QModelIndex& index) const
{
    // Indexes from another model give an invalid date, and so no data and no flags.
    if (!index.isValid() || index.model() != this)
        return {};
    return m_firstShown.addDays(index.row() * 7 + index.column());
}

QModelIndex MonthDaysModel::indexOf(QDate date) const
{
    if (!date.isValid())
        return {};
    // Example: 9 days after the first cell gives row 1, column 2.
    const qint64 offset = m_firstShown.daysTo(date);
    if (offset < 0 || offset >= kWeeks * 7)
        return {};
    return index(int(offset / 7), int(offset % 7));
}

bool MonthDaysModel::inRange(QDate date) const
{
    // Invalid dates are never in range.
    return date.isValid() && date >= m_first && date <= m_last;
}

QString MonthDaysModel::spokenDate(QDate date)
{
    return english().toString(date, QStringLiteral("dddd, d MMMM yyyy"));
}

int MonthDaysModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kWeeks;
}

int MonthDaysModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 7;
}

QVariant MonthDaysModel::data(const QModelIndex& index, int role) const
{
    const QDate date = dateAt(index);
    if (!date.isValid())
        return {};
    // Days from the neighbouring months fill the grid's edges and are drawn in lighter grey.
    const bool thisMonth = date.month() == m_month.month() && date.year() == m_month.year();
    switch (role) {
    case Qt::DisplayRole: return QString::number(date.day());
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole: return spokenDate(date);
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case Qt::ForegroundRole:
        // The selected day stays white on accent even when it is out of range.
        if (date == m_selected)
            return QBrush(Qt::white);
        if (!inRange(date))
            return QBrush(Theme::slate300);
        return QBrush(thisMonth ? Theme::grey900 : Theme::slate400);
    case Qt::BackgroundRole:
        if (date == m_selected)
            return QBrush(Theme::accent);
        return {};
    // Today is bold whether or not it is selected.
    case Qt::FontRole: return date == QDate::currentDate() ? Theme::font(14, 700) : Theme::font(14, 400);
    case DateRole: return date;
    default: return {};
    }
}

QVariant MonthDaysModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the 7 horizontal sections have labels; there are no row headers.
    if (orientation != Qt::Horizontal || section < 0 || section > 6)
        return {};
    // Monday is day 1.
    if (role == Qt::DisplayRole)
        return english().dayName(section + 1, QLocale::ShortFormat);
    if (role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
        return english().dayName(section + 1, QLocale::LongFormat);
    return {};
}

Qt::ItemFlags MonthDaysModel::flags(const QModelIndex& index) const
{
    const QDate date = dateAt(index);
    // Out-of-range days get no flags, so they can be neither clicked nor selected.
    if (!inRange(date))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
