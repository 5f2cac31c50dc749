#include "print/Receipts.h"

#include "print/SlipBuilder.h"
#include "print/SlipPrintService.h"

// Plain functions handing back the print task: no coroutine frame of their own to hold copies of
// the values while the dialog is open.

QCoro::Task<> Receipts::printFeeSlip(QWidget* parent, SlipHeader header, SlipPrinter::FeeSlip slip, FeePayment payment)
{
    if (slip == SlipPrinter::FeeSlip::FeeHistory && payment.receivedBy.isEmpty())
        payment.receivedBy = QStringLiteral("N/A");
    const QString memberId = payment.memberId;
    const FeeSlipData data{std::move(header), std::move(payment)};
    if (slip == SlipPrinter::FeeSlip::Admission)
        return SlipPrintService::print(SlipBuilder::admissionFeeSlip(data),
                                       QStringLiteral("Admission Fee Slip %1").arg(memberId), parent);
    return SlipPrintService::print(SlipBuilder::feeSlip(data), QStringLiteral("Fee Slip %1").arg(memberId), parent);
}

QCoro::Task<> Receipts::printSaleSlip(QWidget* parent, SlipHeader header, SalePayment sale)
{
    const QString saleId = sale.saleId;
    return SlipPrintService::print(SlipBuilder::saleSlip({std::move(header), std::move(sale)}),
                                   QStringLiteral("Sales Slip %1").arg(saleId), parent);
}
