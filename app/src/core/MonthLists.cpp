/*
 * Supplies fixed English month, year and weekday lists, each built once as a static. Also converts
 * between the listed month spelling and the one that sales records use.
 */
#include "core/MonthLists.h"

#include <QLocale>
#include <QRegularExpression>

const QStringList& MonthLists::months()
{
    static const QStringList list{QStringLiteral("January"), QStringLiteral("Febuary"),  QStringLiteral("March"),
                                  QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
                                  QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
                                  QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    return list;
}

const QStringList& MonthLists::years()
{
    // Filled once on the first call with the 26 years from 2025 through 2050.
    static const QStringList list = [] {
        QStringList years;
        for (int year = 2025; year <= 2050; ++year)
            years.append(QString::number(year));
        return years;
    }();
    return list;
}

int MonthLists::monthNumber(const QString& name)
{
    // The list spells the second month "Febuary", so the other spelling is matched here first; a
    // name absent from the list gives indexOf -1, hence 0.
    if (name == QLatin1String("February"))
        return 2;
    return int(months().indexOf(name)) + 1;
}

QString MonthLists::salesMonth(const QString& name)
{
    return name == QLatin1String("Febuary") ? QStringLiteral("February") : name;
}

QString MonthLists::spelledRight(QString text)
{
    // Word boundaries limit the match to the whole word: "Febuary, 2025" becomes "February, 2025",
    // while "Febuary2025" is left alone.
    static const QRegularExpression febuary(QStringLiteral("\\bFebuary\\b"));
    return text.replace(febuary, QStringLiteral("February"));
}

QString MonthLists::englishMonthName(int month)
{
    // A fresh English locale on each call makes the name independent of the system language; the
    // standalone form is the name used on its own rather than inside a date.
    return month >= 1 && month <= 12 ? QLocale(QLocale::English).standaloneMonthName(month, QLocale::LongFormat)
                                     : QString();
}

QString MonthLists::dashboardMonthName(int month)
{
    static const QStringList names{QStringLiteral("Jan"),   QStringLiteral("Feb"),    QStringLiteral("Mar"),
                                   QStringLiteral("April"), QStringLiteral("May"),    QStringLiteral("June"),
                                   QStringLiteral("July"),  QStringLiteral("August"), QStringLiteral("Sep"),
                                   QStringLiteral("Oct"),   QStringLiteral("Nov"),    QStringLiteral("Dec")};
    // Indexed by month minus one: 4 gives "April", 13 gives "Invalid month".
    return month >= 1 && month <= 12 ? names.at(month - 1) : QStringLiteral("Invalid month");
}

QString MonthLists::weekdayShort(int dayOfWeek)
{
    static const QStringList names{QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                                   QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat"),
                                   QStringLiteral("Sun")};
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? names.at(dayOfWeek - 1) : QStringLiteral("N/A");
}
