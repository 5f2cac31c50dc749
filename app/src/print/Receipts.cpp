#include "print/Receipts.h"

#include "print/SlipBuilder.h"
#include "print/SlipPrintService.h"

// Plain functions handing back the print task: no coroutine frame of their own to
// hold copies of the values while the dialog is open.

namespace {

QCoro::Task<> printFee(QWidget* parent, const FeeSlipData& data)
{
    return SlipPrintService::print(SlipBuilder::feeSlip(data), QStringLiteral("Fee Slip %1").arg(data.memberId),
                                   parent);
}

QCoro::Task<> printSale(QWidget* parent, const SaleSlipData& data)
{
    return SlipPrintService::print(SlipBuilder::saleSlip(data), QStringLiteral("Sales Slip %1").arg(data.orderId),
                                   parent);
}

} // namespace

QCoro::Task<> Receipts::printFeeEntrySlip(QWidget* parent, SlipHeader header, QString memberId,
                                          QString name, QString fatherName, QString fee,
                                          QString month, QString year, QString date,
                                          QString remaining, QString receivedBy)
{
    return printFee(parent, {header, memberId, name, fatherName, fee, month, year, date, remaining, receivedBy});
}

QCoro::Task<> Receipts::printFeeHistorySlip(QWidget* parent, SlipHeader header, QString memberId,
                                            QString name, QString fatherName, QString amount,
                                            QString pending, QString month, QString year,
                                            QString date, QString receivedBy)
{
    if (receivedBy.isEmpty())
        receivedBy = QStringLiteral("N/A");
    return printFee(parent, {header, memberId, name, fatherName, amount, month, year, date, pending, receivedBy});
}

QCoro::Task<> Receipts::printAdmissionFeeSlip(QWidget* parent, SlipHeader header, QString memberId,
                                              QString name, QString fatherName, QString amount,
                                              QString month, QString year, QString date,
                                              QString pendingAmount, QString receivedBy)
{
    const FeeSlipData data{header, memberId, name, fatherName, amount, month, year, date, pendingAmount, receivedBy};
    return SlipPrintService::print(SlipBuilder::admissionFeeSlip(data),
                                   QStringLiteral("Admission Fee Slip %1").arg(memberId), parent);
}

QCoro::Task<> Receipts::printProductSaleSlip(QWidget* parent, SlipHeader header, QString saleId,
                                             QString name, QString sellingPrice, QString totalBill,
                                             QString quantity, QString date, QString adminName)
{
    return printSale(parent, {header, saleId, name, sellingPrice, totalBill, quantity, date, adminName});
}

QCoro::Task<> Receipts::printMonthSaleSlip(QWidget* parent, SlipHeader header, QString saleId,
                                           QString name, QString sellingPrice, QString totalBill,
                                           QString quantity, QString date, QString adminName)
{
    return printSale(parent, {header, saleId, name, sellingPrice, totalBill, quantity, date, adminName});
}
