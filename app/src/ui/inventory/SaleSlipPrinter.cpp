/*
 * Prints sale slips through Receipts with a header made of the subscriber's gym name and owner
 * phone, passing every sale field on unchanged. install() hands the product-sale printer to
 * ProductSaleController.
 */
#include "ui/inventory/SaleSlipPrinter.h"

#include "core/Commons.h"
#include "print/Receipts.h"

namespace {

SlipHeader gymHeader()
{
    // Read on each print, so a slip uses the subscriber data current at that time.
    return {Commons::subscriber().gym_name, Commons::subscriber().owner_phone};
}

} // namespace

QCoro::Task<void> SaleSlipPrinter::printProductSale(ProductSaleController::SaleSlip sale)
{
    co_await Receipts::printProductSaleSlip(nullptr, gymHeader(), sale.saleId, sale.name, sale.sellingPrice,
                                            sale.totalBill, sale.quantity, sale.date, sale.adminName);
}

QCoro::Task<void> SaleSlipPrinter::printMonthSale(ProductSaleController::SaleSlip sale)
{
    co_await Receipts::printMonthSaleSlip(nullptr, gymHeader(), sale.saleId, sale.name, sale.sellingPrice,
                                          sale.totalBill, sale.quantity, sale.date, sale.adminName);
}

void SaleSlipPrinter::install()
{
    ProductSaleController::setSlipPrinter(&SaleSlipPrinter::printProductSale);
}
