#pragma once

#include <QString>
#include <QStringList>

// The month and year lists the month and year sheets offer. Fees and expenses store the month
// names exactly as listed ("Febuary" included); sales store the date formatter's names.
class MonthLists
{
public:
    // "January", "Febuary", "March", ... "December".
    static const QStringList& months();
    // "2025" to "2050", ascending.
    static const QStringList& years();
    // 1 for "January" ... 12 for "December"; "February" and "Febuary" are both 2; 0 for anything else.
    static int monthNumber(const QString& name);
    // The month name sale records carry ("February" for "Febuary"); other names unchanged.
    static QString salesMonth(const QString& name);
};
