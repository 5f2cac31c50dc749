#include "print/Receipts.h"

#include "print/SlipBuilder.h"
#include "print/SlipPrintService.h"

namespace {

QCoro::Task<> printSale(QWidget* parent, const SaleSlipData& data)
{
    co_await SlipPrintService::print(SlipBuilder::saleSlip(data),
                                     QStringLiteral("Sales Slip %1").arg(data.orderId), parent);
}

} // namespace

QCoro::Task<> Receipts::printFeeEntrySlip(QWidget* parent, SlipHeader header, QString memberId,
                                          QString name, QString fatherName, QString fee,
                                          QString month, QString year, QString date,
                                          QString remaining, QString receivedBy)
{
    const FeeSlipData data{header, memberId, name, fatherName, fee, month, year, date, remaining, receivedBy};
    co_await SlipPrintService::print(SlipBuilder::feeSlip(data), QStringLiteral("Fee Slip %1").arg(memberId),
                                     parent);
}

QCoro::Task<> Receipts::printFeeHistorySlip(QWidget* parent, SlipHeader header, QString memberId,
                                            QString name, QString fatherName, QString amount,
                                            QString pending, QString month, QString year,
                                            QString date, QString receivedBy)
{
    if (receivedBy.isEmpty())
        receivedBy = QStringLiteral("N/A");
    const FeeSlipData data{header, memberId, name, fatherName, amount, month, year, date, pending, receivedBy};
    co_await SlipPrintService::print(SlipBuilder::feeSlip(data), QStringLiteral("Fee Slip %1").arg(memberId),
                                     parent);
}

QCoro::Task<> Receipts::printAdmissionFeeSlip(QWidget* parent, SlipHeader header, QString memberId,
                                              QString name, QString fatherName, QString amount,
                                              QString month, QString year, QString date,
                                              QString pendingAmount, QString receivedBy)
{
    const FeeSlipData data{header, memberId, name, fatherName, amount, month, year, date, pendingAmount, receivedBy};
    co_await SlipPrintService::print(SlipBuilder::admissionFeeSlip(data),
                                     QStringLiteral("Admission Fee Slip %1").arg(memberId), parent);
}

QCoro::Task<> Receipts::printProductSaleSlip(QWidget* parent, SlipHeader header, QString saleId,
                                             QString name, QString sellingPrice, QString totalBill,
                                             QString quantity, QString date, QString adminName)
{
    co_await printSale(parent, {header, saleId, name, sellingPrice, totalBill, quantity, date, adminName});
}

QCoro::Task<> Receipts::printMonthSaleSlip(QWidget* parent, SlipHeader header, QString saleId,
                                           QString name, QString sellingPrice, QString totalBill,
                                           QString quantity, QString date, QString adminName)
{
    co_await printSale(parent, {header, saleId, name, sellingPrice, totalBill, quantity, date, adminName});
}
