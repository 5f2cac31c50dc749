#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The date and month forms the client sends and reads: dates "dd MMM, yyyy"
// with English month abbreviations, times "HH:mm:ss", months as full English
// names (the fee and expense screens write February as "Febuary").
class WireDate
{
public:
    // The last year a request may name: a date beyond it is refused.
    static constexpr int lastYear = 2100;

    static QDate parse(const QString& text);
    static QString format(const QDate& date);
    static QString time(const QTime& time);
    static QString today();
    static QString nowTime();
    static QString dateTime(const QDateTime& when);
    // 1 to 12 for a month name ("Febuary" included), 0 for anything else.
    static int monthNumber(const QString& name);
    // The full English name, as the date formatter writes it.
    static QString monthName(int month);
    // The name as the fee and expense month lists write it ("Febuary").
    static QString feeMonthName(int month);
    // The same day one month later, clamped to the end of a shorter month.
    static QDate nextMonth(const QDate& date);
};
