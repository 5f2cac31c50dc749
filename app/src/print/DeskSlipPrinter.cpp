/*
 * Both slips take their heading from the signed-in subscriber's gym name and owner phone and pass
 * a null parent to Receipts. The sale slip's kind is not used.
 */
#include "print/DeskSlipPrinter.h"

#include "core/Commons.h"
#include "print/Receipts.h"

namespace {

SlipHeader gymHeader()
{
    return {Commons::subscriber().gym_name, Commons::subscriber().owner_phone};
}

} // namespace

QCoro::Task<> DeskSlipPrinter::printFee(FeeSlip slip, FeePayment payment)
{
    return Receipts::printFeeSlip(nullptr, gymHeader(), slip, std::move(payment));
}

QCoro::Task<> DeskSlipPrinter::printSale(SaleSlip, SalePayment sale)
{
    return Receipts::printSaleSlip(nullptr, gymHeader(), std::move(sale));
}
