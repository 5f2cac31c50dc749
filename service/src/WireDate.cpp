#include "WireDate.h"

#include <QHash>
#include <QLocale>

static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};

QDate WireDate::parse(const QString& text)
{
    // QLocale::c() gives the English abbreviations whatever the machine's locale is.
    const auto read = [](const QString& text) { return QLocale::c().toDate(text, QStringLiteral("dd MMM, yyyy")); };
    // Parsing by a format builds a parser every time, a large part of a write's own work, while
    // the desks send the same few dates (today's, this month's) all day: each thread keeps the
    // dates it parsed last. The result depends on the text alone. Only texts of a date's length
    // are kept: the text comes from the request, and a long one must not stay in memory.
    if (text.size() > 32)
        return read(text);
    thread_local QHash<QString, QDate> parsed;
    if (const auto found = parsed.constFind(text); found != parsed.cend())
        return *found;
    const QDate date = read(text);
    if (parsed.size() >= 256)
        parsed.clear();
    parsed.insert(text, date);
    return date;
}

QString WireDate::format(const QDate& date)
{
    return QLocale::c().toString(date, QStringLiteral("dd MMM, yyyy"));
}

QString WireDate::time(const QTime& time)
{
    return QLocale::c().toString(time, QStringLiteral("HH:mm:ss"));
}

QString WireDate::today()
{
    return format(QDate::currentDate());
}

QString WireDate::nowTime()
{
    return time(QTime::currentTime());
}

QString WireDate::dateTime(const QDateTime& when)
{
    return format(when.date()) + QLatin1Char(' ') + time(when.time());
}

int WireDate::monthNumber(const QString& name)
{
    if (name == QLatin1String("Febuary"))
        return 2;
    for (int i = 0; i < 12; ++i)
        if (name == QLatin1String(kMonths[i]))
            return i + 1;
    return 0;
}

QString WireDate::monthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromLatin1(kMonths[month - 1]) : QString();
}

QString WireDate::feeMonthName(int month)
{
    return month == 2 ? QStringLiteral("Febuary") : monthName(month);
}

QDate WireDate::nextMonth(const QDate& date)
{
    return date.addMonths(1);
}
