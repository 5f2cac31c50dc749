/*
 * Date and text helpers for the attendance calendar: month names and their numbers, a Sunday-first
 * week header rotated to a month's first weekday, one label per day, and how many of a month's
 * days have passed. Presence is decided by comparing text: the first 12 characters of a label
 * against the present dates. Both must therefore use the same date format.
 */
#include "ui/attendance/AttendanceMonth.h"

#include "core/Commons.h"
#include "core/MonthLists.h"

#include <stdexcept>

namespace {

// Sunday first, as the month's calendar heads its columns.
const QStringList& weekdays()
{
    // weekdayShort is called with QDate::dayOfWeek numbers (1 Monday to 7 Sunday), so 7 comes
    // first to start the week on Sunday.
    static const QStringList list{MonthLists::weekdayShort(7), MonthLists::weekdayShort(1), MonthLists::weekdayShort(2),
                                  MonthLists::weekdayShort(3), MonthLists::weekdayShort(4), MonthLists::weekdayShort(5),
                                  MonthLists::weekdayShort(6)};
    return list;
}

QString weekdayName(const QDate& date)
{
    return MonthLists::weekdayShort(date.dayOfWeek());
}

} // namespace

const QStringList& AttendanceMonth::months()
{
    static const QStringList list = [] {
        QStringList names;
        for (int month = 1; month <= 12; ++month)
            names.append(MonthLists::englishMonthName(month));
        return names;
    }();
    return list;
}

int AttendanceMonth::monthNumber(const QString& name)
{
    // indexOf gives -1 for an unknown name, which becomes 0 here.
    return int(months().indexOf(name)) + 1;
}

QStringList AttendanceMonth::weekHeader(const QDate& first)
{
    const QString name = weekdayName(first);
    const qsizetype start = weekdays().indexOf(name);
    if (start < 0)
        throw std::runtime_error(QStringLiteral("Invalid day name: %1").arg(name).toStdString());
    // Example: a month starting on Wednesday gives start 3, so the header is Wed, Thu, Fri, Sat
    // followed by Sun, Mon, Tue.
    return weekdays().mid(start) + weekdays().mid(0, start);
}

QStringList AttendanceMonth::dayLabels(int year, int month)
{
    const QDate first(year, month, 1);
    QStringList labels;
    labels.reserve(first.daysInMonth());
    // Stepping from the first with addDays keeps every label inside the month; February 2024 gives
    // 29 labels.
    for (int day = 0; day < first.daysInMonth(); ++day) {
        const QDate date = first.addDays(day);
        labels.append(Commons::formatDate(date) + QLatin1Char(' ') + weekdayName(date));
    }
    return labels;
}

bool AttendanceMonth::isPresent(const QString& label, const QStringList& presentDates)
{
    return presentDates.contains(labelDate(label));
}

int AttendanceMonth::daysSoFar(int year, int month, const QDate& today)
{
    const QDate first(year, month, 1);
    // An invalid date (for example month 0 from an unknown name) or a month that starts after
    // today yields 0.
    if (!first.isValid() || today < first)
        return 0;
    // Example: with the first of March and today 10 March, daysTo gives 9, plus one is 10. For a
    // past month, the count is capped at the month's length, e.g. 31.
    return int(qMin<qint64>(first.daysInMonth(), first.daysTo(today) + 1));
}
