#pragma once

#include "controllers/ProductSaleController.h"

#include <QCoro/QCoroTask>

// Prints sales slips for the gym signed in: the slip of a sale just made and the reprint of a
// past one. Each completes when the print dialog is finished.
class SaleSlipPrinter
{
public:
    static QCoro::Task<void> printProductSale(ProductSaleController::SaleSlip sale);
    static QCoro::Task<void> printMonthSale(ProductSaleController::SaleSlip sale);
    // Makes the sale confirmation's "Print" print through the desk's print dialog.
    static void install();
};
