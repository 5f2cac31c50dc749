#pragma once

#include "core/SlipPrinter.h"

// The desk's slip printer: the signed-in gym's heading over the slip, the print dialog over the
// window in front.
class DeskSlipPrinter : public SlipPrinter
{
public:
    QCoro::Task<> printFee(FeeSlip slip, FeePayment payment) override;
    QCoro::Task<> printSale(SaleSlip slip, SalePayment sale) override;
};
