#pragma once

#include "core/FeePayment.h"
#include "core/SalePayment.h"

#include <QCoro/QCoroTask>

#include <memory>

// The printer behind every "Print" that offers a slip. Controllers and screens print through it;
// the program installs the one that builds the slip and opens the print dialog where it starts
// (controllers draw nothing themselves). Each operation completes when the print dialog closes.
// With none installed, printing does nothing.
class SlipPrinter
{
public:
    enum class FeeSlip {
        FeeEntry,   // a fee just taken
        FeeHistory, // a past fee of a member, printed again
        Admission,  // a new member's admission fee
    };
    enum class SaleSlip {
        NewSale,   // a sale just made
        MonthSale, // a past sale, printed again from the month's sales
    };

    virtual ~SlipPrinter() = default;
    virtual QCoro::Task<> printFee(FeeSlip slip, FeePayment payment) = 0;
    virtual QCoro::Task<> printSale(SaleSlip slip, SalePayment sale) = 0;

    // Replaces the printer (tests install their own; nullptr removes it).
    static void install(std::shared_ptr<SlipPrinter> printer);
    static std::shared_ptr<SlipPrinter> installed();

    // Through the installed printer. Not members of a dialog's action: the dialog that offered
    // "Print" may close while printing goes on, so the printer is held for the whole print.
    static QCoro::Task<> fee(FeeSlip slip, FeePayment payment);
    static QCoro::Task<> sale(SaleSlip slip, SalePayment sale);
};
