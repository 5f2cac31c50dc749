/*
 * Handles product sales: the sale form's figures and checks, the add, month and delete requests,
 * and the confirmation dialog. The form's Observable texts feed manageTotal, which fills the bill
 * and profit texts. checkSale then refuses bad input before addProductSale is called.
 * holdsMonthSales is the one judgement of a month's sales answer, and it also serves the profit
 * and loss screen. Failed requests come back as "failed" texts or as exceptions rethrown through
 * FailureReporter.
 */
#include "controllers/ProductSaleController.h"

#include "controllers/AnswerRules.h"
#include "controllers/DeleteRequest.h"
#include "controllers/ReadFailed.h"
#include "core/AmountText.h"
#include "core/Commons.h"
#include "core/FailureReporter.h"
#include "core/Feedback.h"
#include "core/MonthLists.h"
#include "core/ProgressWait.h"
#include "records/JsonFields.h"
#include "records/RecordError.h"
#include "service/ServiceClient.h"

#include <QtNumeric>

namespace {

// Both texts are compared exactly with the service's message. Any other wording counts as a
// refusal.
const QString kSaleAdded = QStringLiteral("Sale Successfully Added");
const QString kSaleDeleted = QStringLiteral("SALE DELETED SUCCESSFULLY");

} // namespace

// For example, selling "150", purchase "100" and quantity "3" give bill "450" and profit "150".
// With purchase "abc", the profit becomes "450".
ProductSaleController::Totals ProductSaleController::computeTotals(const QString& sellingPrice,
                                                                   const QString& purchasePrice,
                                                                   const QString& quantity)
{
    const qint64 selling = AmountText::wholeNumber(sellingPrice, AmountText::Sign::None).value_or(0);
    const qint64 purchase = AmountText::wholeNumber(purchasePrice, AmountText::Sign::None).value_or(0);
    const qint64 count = AmountText::wholeNumber(quantity, AmountText::Sign::None).value_or(0);
    Totals totals;
    qint64 bill = 0;
    // On overflow, totalBill stays an empty QString.
    if (!qMulOverflow(selling, count, &bill))
        totals.totalBill = QString::number(bill);
    qint64 margin = 0;
    qint64 profit = 0;
    // A margin that overflows skips the multiplication. A selling price below the purchase price
    // gives a negative profit text, which checkSale refuses anyway.
    if (!qSubOverflow(selling, purchase, &margin) && !qMulOverflow(count, margin, &profit))
        totals.profit = QString::number(profit);
    return totals;
}

// Reads the current texts, so it must run after any change to the price or quantity.
void ProductSaleController::manageTotal()
{
    const Totals totals = computeTotals(sellingPrice.value(), purchasePrice.value(), quantity.value());
    totalBill.set(totals.totalBill);
    profit.set(totals.profit);
}

std::optional<InventoryController::Refusal> ProductSaleController::checkSale(
    const QString& name, const QString& purchasePrice, const QString& sellingPrice, const QString& quantity,
    const QString& date, const QString& adminName, const QString& totalBill, qint64 stock)
{
    using Refusal = InventoryController::Refusal;
    const QString fillAll = QStringLiteral("Please fill all the data fields.");
    // The order of this array sets which missing field is named when several are empty.
    const std::pair<const QString*, const char*> required[] = {
        {&name, "Name is Required"},
        {&purchasePrice, "Purchase price is Required"},
        {&sellingPrice, "Selling price is Required"},
        {&quantity, "Quantity is Required"},
        {&date, "Date is Required"},
        {&adminName, "Admin Name is Required"},
        {&totalBill, "Total price is Required"},
    };
    for (const auto& [text, title] : required)
        if (text->isEmpty())
            return Refusal{QString::fromLatin1(title), fillAll};
    if (!AmountText::isDigits(sellingPrice))
        return Refusal{QStringLiteral("Selling price must be Number"), fillAll};
    if (!AmountText::isDigits(quantity))
        return Refusal{QStringLiteral("Quantity must be a Number"), fillAll};
    // The purchase price comes from the stock list; one that is not a whole number counts as 0.
    const QString purchase = AmountText::isDigits(purchasePrice) ? purchasePrice : QStringLiteral("0");
    // Only a selling price lower than the purchase price is refused. For example, "90" against
    // "100" is refused, and equal prices pass.
    if (AmountText::compareDigits(sellingPrice, purchase) < 0)
        return Refusal{QStringLiteral("Purchase price is high"),
                       QStringLiteral("Purchase price must be lower than selling price")};
    // A quantity equal to the stock passes. For example, "6" with a stock of 5 gives "Maximum
    // Stock is 5".
    if (AmountText::compareDigits(quantity, QString::number(stock)) > 0)
        return Refusal{QStringLiteral("Maximum Stock is ") + QString::number(stock),
                       QStringLiteral("You cannot add sale record of items more than left stock.")};
    return std::nullopt;
}

QCoro::Task<QString> ProductSaleController::addProductSale(QString inventoryId, QString name, QString purchasePrice,
                                                           QString sellingPrice, QString totalBill, QString quantity,
                                                           QString profit, QString month, QString year, QString date,
                                                           QString adminName)
{
    ServiceClient::Params params{
        {QStringLiteral("inventoryId"), inventoryId},
        {QStringLiteral("name"), name},
        {QStringLiteral("purchase_price"), purchasePrice},
        {QStringLiteral("selling_price"), sellingPrice},
        {QStringLiteral("profit"), profit},
        {QStringLiteral("quantity"), quantity},
        {QStringLiteral("total_bill"), totalBill},
        {QStringLiteral("month"), MonthLists::salesMonth(month)},
        {QStringLiteral("year"), year},
        {QStringLiteral("date"), date},
        {QStringLiteral("admin_name"), adminName},
        {QStringLiteral("gymId"), Commons::subscriber().id},
    };
    // Both are declared outside the try so that the wait can be closed, and the answer read, on
    // every path after it.
    ServiceAnswer answer;
    ProgressWait wait;
    try {
        answer = co_await ServiceClient::get(Endpoint::AddProductSale, std::move(params));
    } catch (const ServiceError& error) {
        // The wait is closed before the failure is reported, as it is after a normal answer.
        wait.close();
        FailureReporter::reported(QStringLiteral("addProductSale"), error.message());
        co_return QStringLiteral("failed");
    }
    wait.close();
    // A status other than 200 fails without any dialog.
    if (answer.status != 200)
        co_return QStringLiteral("failed");
    if (answer.message() == kSaleAdded) {
        // If the answer has no "saleId", the dialog shows "null" as the order ID.
        const QString saleId
            = JsonFields::optionalText(answer.json, QStringLiteral("saleId")).value_or(QStringLiteral("null"));
        // The confirmation stays until the operator closes it; the form reloads meanwhile.
        showSubmittedDialog({saleId, name, sellingPrice, totalBill, quantity, date, adminName});
        // The purchase price, date, admin name and search texts are kept for the next entry.
        for (Observable<QString>* text :
             {&productName, &this->sellingPrice, &this->profit, &this->totalBill, &this->quantity})
            text->set(QString());
        co_return QStringLiteral("done");
    }
    // Any other message from a 200 answer is shown word for word as the refusal.
    Commons::showCommonDialog(QStringLiteral("Failed"), answer.message());
    co_return QStringLiteral("failed");
}

bool ProductSaleController::holdsMonthSales(const ServiceAnswer& answer)
{
    // A 404 means the month has no sales, so the caller uses an empty list.
    if (answer.status == 404)
        return false;
    if (answer.status == 200
        && AnswerRules::judgeList(answer, AnswerRules::StatusField::Required) == AnswerRules::ListOutcome::Records)
        return true;
    // A month that could not be read is not a month without sales: no totals from it.
    Commons::showCommonDialog(QStringLiteral("Error"), QStringLiteral("Something went wrong"));
    // The dialog is shown first, so callers only need to stop their work when ReadFailed is
    // thrown.
    throw ReadFailed();
}

QCoro::Task<QList<SaleRecord>> ProductSaleController::fetchSaleRecords(QString month, QString year)
{
    try {
        ServiceClient::Params params{{QStringLiteral("month"), MonthLists::salesMonth(month)},
                                     {QStringLiteral("year"), year},
                                     {QStringLiteral("gymId"), Commons::subscriber().id}};
        // The gym ID goes with the month and year, so only this gym's sales are read.
        const ServiceAnswer answer = co_await ServiceClient::getList(Endpoint::GetSalesByMonth, std::move(params));
        co_return holdsMonthSales(answer) ? answer.records<SaleRecord>() : QList<SaleRecord>{};
    } catch (const ServiceError& error) {
        // ServiceError covers the request and RecordError covers reading the records. Both are
        // rethrown with the same prefix.
        throw FailureReporter::reported(QStringLiteral("fetchSaleRecords"),
                                        QStringLiteral("Failed to fetch sale records: ") + error.message());
    } catch (const RecordError& error) {
        throw FailureReporter::reported(QStringLiteral("fetchSaleRecords"),
                                        QStringLiteral("Failed to fetch sale records: ") + error.message());
    }
}

QCoro::Task<QString> ProductSaleController::deleteSale(QString id)
{
    // The delete succeeds only when the service answers with kSaleDeleted.
    return DeleteRequest::send(Endpoint::DeleteSale, std::move(id), kSaleDeleted);
}

QCoro::Task<void> ProductSaleController::showSubmittedDialog(SalePayment sale, SlipPrinter::SaleSlip slip)
{
    Feedback::RecordDialog dialog;
    dialog.title = QStringLiteral("Product Sale Added");
    // The rows show the sale's ID, name, price, quantity, date, admin and total. The profit and
    // purchase price are not shown.
    dialog.rows = {{QStringLiteral("Order Id"), sale.saleId},
                   {QStringLiteral("Product Name"), sale.name},
                   {QStringLiteral("Item Price"), QStringLiteral("Rs ") + sale.sellingPrice},
                   {QStringLiteral("Quantity"), sale.quantity},
                   {QStringLiteral("Date"), sale.date},
                   {QStringLiteral("Admin"), sale.adminName},
                   {QStringLiteral("Total Price"), QStringLiteral("Rs ") + sale.totalBill}};
    // The values are copied: the dialog outlives the form's texts, which the sale clears.
    dialog.onPrint = [sale, slip]() { return SlipPrinter::sale(slip, sale); };
    // The dialog is moved into showRecordDialog, and this task waits until the user closes it.
    co_await Feedback::instance().showRecordDialog(std::move(dialog));
}
