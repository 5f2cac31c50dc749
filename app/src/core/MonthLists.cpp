#include "core/MonthLists.h"

const QStringList& MonthLists::months()
{
    static const QStringList list{
        QStringLiteral("January"), QStringLiteral("Febuary"),  QStringLiteral("March"),   QStringLiteral("April"),
        QStringLiteral("May"),     QStringLiteral("June"),     QStringLiteral("July"),    QStringLiteral("August"),
        QStringLiteral("September"), QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    return list;
}

const QStringList& MonthLists::years()
{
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
    if (name == QLatin1String("February"))
        return 2;
    return int(months().indexOf(name)) + 1;
}

QString MonthLists::salesMonth(const QString& name)
{
    return name == QLatin1String("Febuary") ? QStringLiteral("February") : name;
}
