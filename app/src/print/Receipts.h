#pragma once

#include "core/SlipPrinter.h"
#include "print/SlipHeader.h"

#include <QCoro/QCoroTask>

class QWidget;

// The print operations behind every "Print" that offers a slip. Each builds a new document from
// the values it is given and completes when the print dialog closes; none checks or reports
// anything itself. `parent` is the dialog that offered "Print" (null: the window in front).
class Receipts
{
public:
    // A fee slip: "Fee Slip" for a fee just taken and a past fee printed again (whose received-by
    // reads "N/A" when nameless), "Admission Fee Slip" for a new member's admission fee.
    static QCoro::Task<> printFeeSlip(QWidget* parent, SlipHeader header, SlipPrinter::FeeSlip slip,
                                      FeePayment payment);

    // A sales slip, for a sale just made and a past one printed again alike.
    static QCoro::Task<> printSaleSlip(QWidget* parent, SlipHeader header, SalePayment sale);
};
