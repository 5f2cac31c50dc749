/*
 * Replaces the installed SlipPrinter with a Recorder that stores each fee and sale slip request
 * instead of printing it. The previously installed printer is put back on destruction. The
 * accessors return the recorded lists in request order.
 */
#include "support/PrintedSlips.h"

class PrintedSlips::Recorder : public SlipPrinter
{
public:
    QCoro::Task<> printFee(FeeSlip slip, FeePayment payment) override
    {
        fees.append({slip, std::move(payment)});
        co_return;
    }
    QCoro::Task<> printSale(SaleSlip slip, SalePayment sale) override
    {
        sales.append({slip, std::move(sale)});
        co_return;
    }

    QList<Fee> fees;
    QList<Sale> sales;
};

PrintedSlips::PrintedSlips()
    : m_recorder(std::make_shared<Recorder>())
    , m_before(SlipPrinter::installed())
{
    SlipPrinter::install(m_recorder);
}

PrintedSlips::~PrintedSlips()
{
    SlipPrinter::install(m_before);
}

QList<PrintedSlips::Fee> PrintedSlips::fees() const
{
    return m_recorder->fees;
}

QList<PrintedSlips::Sale> PrintedSlips::sales() const
{
    return m_recorder->sales;
}
