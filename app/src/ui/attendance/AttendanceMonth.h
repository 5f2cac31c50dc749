#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The calendar arithmetic of a member's attendance month: the month list of its sheet, the week
// header turned to the month's first weekday, one label per day and which days are present.
class AttendanceMonth
{
public:
    // "January", "February", ... "December": the calendar sends the month names as spelled here.
    static const QStringList& months();
    // 1 for "January" ... 12 for "December"; 0 for a name not in months().
    static int monthNumber(const QString& name);

    // "Sun", "Mon", ... "Sat" turned so that the weekday of `first` comes first. Throws
    // std::runtime_error "Invalid day name: ..." for a weekday name outside that list.
    static QStringList weekHeader(const QDate& first);

    // One label per day of the month: "dd MMM, yyyy" and the weekday, e.g. "01 Mar, 2025 Sat".
    static QStringList dayLabels(int year, int month);

    // A day is present when its label's date part ("dd MMM, yyyy") is one of `presentDates`.
    static QString labelDate(const QString& label) { return label.left(12); }
    static bool isPresent(const QString& label, const QStringList& presentDates);

    // How many days of the month had come by `today` (today included): the days that can be
    // present or absent. Later days are neither; a month wholly ahead has none.
    static int daysSoFar(int year, int month, const QDate& today);
};
