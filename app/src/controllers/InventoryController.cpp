/*
 * Runs the stock requests for the signed-in gym: add, list, update and delete an item. It also
 * validates the form texts that the add form and the update dialog share. Add and update hold a
 * ProgressWait and close it on every path before any dialog or snackbar. They succeed only on
 * status 200 with their exact success message, and otherwise show the service's message when it is
 * a string. Only a successful add clears the four item texts; the date observable is set once at
 * construction and stays. Delete goes through DeleteRequest.
 */
#include "controllers/InventoryController.h"

#include "controllers/AnswerRules.h"
#include "controllers/DeleteRequest.h"
#include "core/AmountText.h"
#include "core/Commons.h"
#include "core/FailureReporter.h"
#include "core/Feedback.h"
#include "core/ProgressWait.h"
#include "records/RecordError.h"
#include "service/ServiceClient.h"
#include "store/DiagnosticLog.h"

namespace {

// Compared for exact equality with the answer's message, so each text must match the service's
// wording.
const QString kAdded = QStringLiteral("Inventory item added successfully");
const QString kUpdated = QStringLiteral("Inventory item updated successfully");
const QString kDeleted = QStringLiteral("Inventory item deleted");

// Falls back when "message" is absent or not a string, for example a number or null.
QString messageOr(const ServiceAnswer& answer, const QString& fallback)
{
    const QJsonValue message = answer.json.value(QLatin1String("message"));
    return message.isString() ? message.toString() : fallback;
}

// The field names and order shared by add and update. Only the leading id and gymId differ between
// the two.
ServiceClient::Params itemFields(const QString& name, const QString& purchasePrice, const QString& sellingPrice,
                                 const QString& quantity, const QString& addedDate)
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("purchase_price"), purchasePrice},
            {QStringLiteral("selling_price"), sellingPrice},
            {QStringLiteral("quantity"), quantity},
            {QStringLiteral("added_date"), addedDate}};
}

} // namespace

// The date is fixed when the controller is built, not refreshed when a form opens.
InventoryController::InventoryController()
    : date(Commons::getCurrentDate())
{}

std::optional<InventoryController::Refusal> InventoryController::checkForm(const QString& name,
                                                                           const QString& purchasePrice,
                                                                           const QString& sellingPrice,
                                                                           const QString& quantity)
{
    const QString numbersOnly = QStringLiteral("Please input correct data in numbers only");
    // Checks run in order and the first failure wins, so an empty field is reported before any
    // non-digit text.
    if (name.isEmpty() || purchasePrice.isEmpty() || sellingPrice.isEmpty() || quantity.isEmpty())
        return Refusal{QStringLiteral("Fill All Fields"),
                       QStringLiteral("Field cannot be empty, please fill all fields")};
    if (!AmountText::isDigits(purchasePrice))
        return Refusal{QStringLiteral("Purchase price can be Number Only"), numbersOnly};
    if (!AmountText::isDigits(sellingPrice))
        return Refusal{QStringLiteral("Selling price can be Number Only"), numbersOnly};
    if (!AmountText::isDigits(quantity))
        return Refusal{QStringLiteral("Quantity can be Number Only"), numbersOnly};
    // compareDigits compares the digit texts as numbers, and ">= 0" also refuses equal prices. For
    // example, purchase "100" against selling "100" is refused, while "90" against "100" passes.
    if (AmountText::compareDigits(purchasePrice, sellingPrice) >= 0)
        return Refusal{QStringLiteral("Purchase price is high"),
                       QStringLiteral("Purchase price must be lower than selling price")};
    return std::nullopt;
}

QCoro::Task<QString> InventoryController::addInventoryItem(QString name, QString purchasePrice, QString sellingPrice,
                                                           QString quantity, QString addedDate)
{
    // gymId comes first, then the item fields are appended after it.
    ServiceClient::Params params{{QStringLiteral("gymId"), Commons::subscriber().id}};
    params += itemFields(name, purchasePrice, sellingPrice, quantity, addedDate);
    ServiceAnswer answer;
    ProgressWait wait;
    try {
        answer = co_await ServiceClient::get(Endpoint::AddInventoryItem, std::move(params));
    } catch (const ServiceError& error) {
        wait.close();
        FailureReporter::reported(QStringLiteral("addInventoryItem"), error.message());
        co_return QStringLiteral("failed");
    }
    wait.close();
    // A non-200 status shows only "Server error" and never reads the body.
    if (answer.status != 200) {
        Commons::showCommonDialog(QStringLiteral("Failed"), QStringLiteral("Server error"));
        co_return QStringLiteral("failed");
    }
    if (answer.message() == kAdded) {
        // Clears the observables through `this->`, because the parameters of the same names are
        // still needed for the dialog below.
        for (Observable<QString>* text : {&this->name, &this->purchasePrice, &this->sellingPrice, &this->quantity})
            text->set(QString());
        // The confirmation stays until the operator closes it; the form is free at once.
        showSubmittedDialog(name, purchasePrice, sellingPrice, quantity, addedDate);
        co_return QStringLiteral("success");
    }
    // Any other 200 message is shown as it is, for example a refusal worded by the service.
    Commons::showCommonDialog(QStringLiteral("Failed"), messageOr(answer, QStringLiteral("Something went wrong")));
    co_return QStringLiteral("failed");
}

QCoro::Task<QList<Inventory>> InventoryController::fetchInventoryRecords()
{
    try {
        ServiceClient::Params params{{QStringLiteral("gymId"), Commons::subscriber().id}};
        const ServiceAnswer answer = co_await ServiceClient::get(Endpoint::GetInventory, std::move(params));
        // Records are returned only when the status is 200 and AnswerRules, requiring a body
        // "status" field, judges the answer as records. Every other case gives an empty list with
        // nothing shown.
        if (answer.status == 200
            && AnswerRules::judgeList(answer, AnswerRules::StatusField::Required) == AnswerRules::ListOutcome::Records)
            co_return answer.records<Inventory>();
        co_return QList<Inventory>{};
    } catch (const ServiceError& error) {
        // The prefix is added before the report, so the shown and thrown text names the inventory
        // read.
        throw FailureReporter::reported(QStringLiteral("fetchInventoryRecords"),
                                        QStringLiteral("Failed to fetch Inventory records: ") + error.message());
    } catch (const RecordError& error) {
        throw FailureReporter::reported(QStringLiteral("fetchInventoryRecords"),
                                        QStringLiteral("Failed to fetch Inventory records: ") + error.message());
    }
}

QCoro::Task<QString> InventoryController::updateInventoryItem(QString id, QString name, QString purchasePrice,
                                                              QString sellingPrice, QString quantity, QString addedDate)
{
    // Like add, but the id goes first so the service knows which item to overwrite.
    ServiceClient::Params params{{QStringLiteral("id"), id}, {QStringLiteral("gymId"), Commons::subscriber().id}};
    params += itemFields(name, purchasePrice, sellingPrice, quantity, addedDate);
    ServiceAnswer answer;
    ProgressWait wait;
    try {
        answer = co_await ServiceClient::get(Endpoint::UpdateInventory, std::move(params));
    } catch (const ServiceError& error) {
        wait.close();
        // Update reports its own failure as a snackbar, unlike add's reported call. The cause is
        // passed for both snackbar texts.
        FailureReporter::reportInSnackbar(QStringLiteral("updateInventoryItem"), error.message(), error.message());
        co_return QStringLiteral("failed");
    }
    wait.close();
    // Update shows a red snackbar where add shows a dialog for the same non-200 case.
    if (answer.status != 200) {
        Feedback::instance().showSnackbar(QStringLiteral("Failed"), QStringLiteral("Server error"),
                                          Feedback::SnackbarStyle::Error);
        co_return QStringLiteral("failed");
    }
    // Update leaves the observable texts as they are, whatever the outcome.
    if (answer.message() == kUpdated) {
        Commons::showCommonDialog(QStringLiteral("Updated"), kUpdated);
        co_return QStringLiteral("success");
    }
    Commons::showCommonDialog(QStringLiteral("Failed"), messageOr(answer, QStringLiteral("Something went wrong")));
    co_return QStringLiteral("failed");
}

QCoro::Task<QString> InventoryController::deleteInventory(QString id)
{
    // The answer must pass the success check against kDeleted for DeleteRequest to give "done".
    return DeleteRequest::send(Endpoint::DeleteInventory, std::move(id), kDeleted);
}

// Not static, unlike the expense dialog, yet it uses no member; awaiting it completes on close.
QCoro::Task<void> InventoryController::showSubmittedDialog(QString name, QString purchasePrice, QString sellingPrice,
                                                           QString quantity, QString addedDate)
{
    Feedback::RecordDialog dialog;
    dialog.title = QStringLiteral("Inventory Added");
    dialog.rows = {{QStringLiteral("Item Name"), name},
                   {QStringLiteral("Purchase Price"), purchasePrice},
                   {QStringLiteral("Selling Price"), sellingPrice},
                   {QStringLiteral("Quantity"), quantity},
                   {QStringLiteral("Added Date"), addedDate}};
    co_await Feedback::instance().showRecordDialog(std::move(dialog));
}
