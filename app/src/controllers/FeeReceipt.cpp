/*
 * Turns a FeeReceipt into the record dialog and waits until it is closed. The Print action prints
 * the payment with the receipt's slip kind.
 */
#include "controllers/FeeReceipt.h"

#include "core/Feedback.h"

QCoro::Task<void> FeeReceipt::show(FeeReceipt receipt)
{
    const FeePayment& p = receipt.payment;
    Feedback::RecordDialog dialog;
    dialog.title = receipt.title;
    // Both amount rows take the same prefix. With "Rs. ", an amount "500" shows as "Rs. 500".
    dialog.rows = {
        {QStringLiteral("Fee ID"), p.feeId},
        {QStringLiteral("Member ID"), p.memberId},
        {QStringLiteral("Member Name"), p.name},
        {QStringLiteral("Father Name"), p.fatherName},
        {QStringLiteral("Month"), p.month + QLatin1Char(' ') + p.year},
        {QStringLiteral("Amount"), receipt.amountPrefix + p.amount},
        {QStringLiteral("Pending Amount"), receipt.amountPrefix + p.pending},
        {QStringLiteral("Date"), p.date},
        {QStringLiteral("Admin"), receipt.admin},
    };
    // Copies: the form the payment came from is cleared while the dialog is still open.
    dialog.onPrint = [slip = receipt.slip, payment = receipt.payment]() { return SlipPrinter::fee(slip, payment); };
    // Awaiting makes show complete only when the dialog is closed.
    co_await Feedback::instance().showRecordDialog(std::move(dialog));
}
