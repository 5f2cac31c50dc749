#pragma once

#include <QString>

// One fee taken at the desk (a monthly fee, or a new member's admission fee) as it travels from
// the form to the request, the receipt dialog and the slip. Amounts come without a currency prefix.
struct FeePayment
{
    QString feeId; // the service's, once the fee is stored
    QString memberId;
    QString name;
    QString fatherName;
    QString amount;  // paid now
    QString pending; // left to pay, as a pending due
    QString month;
    QString year;
    QString date;
    QString receivedBy; // the admin who took the money
    QString image;      // the member's photo file name, sent with the fee
};
