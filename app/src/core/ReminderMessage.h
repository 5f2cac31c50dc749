#pragma once

#include <QDate>
#include <QString>

// The English text of a reminder that a fee is still owed, as the member reads it in a chat:
//   "Dear Ali Khan, your fee of Rs 3,000 for March 2026 at Iron Gym is pending. Please pay at the
//    front desk. Thank you."
// Amounts are whole rupees grouped by thousands; an amount that is not a whole number is given as
// it stands and an empty one is left out, as is an empty gym name. Names in a right-to-left script
// are isolated, so the sentence around them keeps its order.
class ReminderMessage
{
public:
    // One month's fee: `month` as the desk names months ("March"; "Febuary" is written "February").
    static QString forMonth(const QString& gym, const QString& member, const QString& month, const QString& year,
                            const QString& amount);
    // The fees of `months` months after the one of `lastPaid`, `monthlyFee` each.
    static QString forMonths(const QString& gym, const QString& member, const QDate& lastPaid, int months,
                             const QString& monthlyFee);
    // The open part `pendingAmount` of a payment, `regarding` what it was for ("March 2026 Fee").
    static QString forDue(const QString& gym, const QString& member, const QString& regarding,
                          const QString& pendingAmount);

    // "Rs 3,000" for "3000"; the text as it stands for any other; "" for none.
    static QString rupees(const QString& amount);
};
