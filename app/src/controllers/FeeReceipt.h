#pragma once

#include "core/FeePayment.h"
#include "core/SlipPrinter.h"

#include <QCoro/QCoroTask>
#include <QString>

// The receipt dialog of a fee: "Fee ID", "Member ID", "Member Name", "Father Name", "Month",
// "Amount", "Pending Amount", "Date", "Admin", with "OK" and "Print". The fee entry, a member's
// fee records and the registration's admission fee all show their fee through it.
struct FeeReceipt
{
    QString title;
    FeePayment payment;   // printed as it is when "Print" is pressed
    QString admin;        // the "Admin" row
    QString amountPrefix; // before the two amounts ("" or "Rs. ")
    SlipPrinter::FeeSlip slip = SlipPrinter::FeeSlip::FeeEntry;

    // Completes when the dialog is closed; printing goes on if it closes first.
    static QCoro::Task<void> show(FeeReceipt receipt);
};
