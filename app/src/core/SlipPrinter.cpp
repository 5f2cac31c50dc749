/*
 * Keeps the installed printer in one function-local shared pointer. fee and sale copy that pointer
 * before awaiting, so the printer stays alive for the whole print even if install replaces or
 * removes it in the meantime.
 */
#include "core/SlipPrinter.h"

namespace {

std::shared_ptr<SlipPrinter>& current()
{
    static std::shared_ptr<SlipPrinter> printer;
    return printer;
}

} // namespace

void SlipPrinter::install(std::shared_ptr<SlipPrinter> printer)
{
    current() = std::move(printer);
}

std::shared_ptr<SlipPrinter> SlipPrinter::installed()
{
    return current();
}

QCoro::Task<> SlipPrinter::fee(FeeSlip slip, FeePayment payment)
{
    if (const std::shared_ptr<SlipPrinter> printer = current())
        co_await printer->printFee(slip, std::move(payment));
}

QCoro::Task<> SlipPrinter::sale(SaleSlip slip, SalePayment sale)
{
    if (const std::shared_ptr<SlipPrinter> printer = current())
        co_await printer->printSale(slip, std::move(sale));
}
