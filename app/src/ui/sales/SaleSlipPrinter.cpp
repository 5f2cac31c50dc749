/*
 * Prints sale slips through Receipts, with a header of the signed-in gym's name and owner phone
 * read again for each slip; install hands only printProductSale to ProductSaleController, and
 * printMonthSale is not registered there.
 */
#include "ui/sales/SaleSlipPrinter.h"

#include "core/Commons.h"
#include "print/Receipts.h"

namespace {

SlipHeader gymHeader()
{
    // Read on each print, so the slip shows the current subscriber's values.
    return {Commons::subscriber().gym_name, Commons::subscriber().owner_phone};
}

} // namespace

QCoro::Task<void> SaleSlipPrinter::printProductSale(ProductSaleController::SaleSlip sale)
{
    const SlipHeader header = gymHeader();
    co_await Receipts::printProductSaleSlip(nullptr, header, sale.saleId, sale.name, sale.sellingPrice,
                                            sale.totalBill, sale.quantity, sale.date, sale.adminName);
}

QCoro::Task<void> SaleSlipPrinter::printMonthSale(ProductSaleController::SaleSlip sale)
{
    const SlipHeader header = gymHeader();
    co_await Receipts::printMonthSaleSlip(nullptr, header, sale.saleId, sale.name, sale.sellingPrice,
                                          sale.totalBill, sale.quantity, sale.date, sale.adminName);
}

void SaleSlipPrinter::install()
{
    // After this, the controller prints a sale slip through printProductSale.
    ProductSaleController::setSlipPrinter(&SaleSlipPrinter::printProductSale);
}
