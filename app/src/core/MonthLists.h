#pragma once

#include <QString>
#include <QStringList>

// The month and year lists the month and year sheets offer, and every other month and weekday name
// the desk shows. Fees and expenses store the month names exactly as listed ("Febuary" included);
// sales store the date formatter's names.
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
    // "January" ... "December" in English, whatever the machine's language; "" outside 1..12.
    static QString englishMonthName(int month);
    // The dashboard's day tiles: "Jan", "Feb", "Mar", "April", "May", "June", "July", "August",
    // "Sep", "Oct", "Nov", "Dec"; "Invalid month" outside 1..12.
    static QString dashboardMonthName(int month);
    // "Mon" ... "Sun" for 1 (Monday) ... 7 (Sunday), in English; "N/A" for anything else.
    static QString weekdayShort(int dayOfWeek);
    // `text` with every word "Febuary" spelled "February", for texts people read outside the desk.
    static QString spelledRight(QString text);
};
