#pragma once

#include "core/Observable.h"
#include "records/Inventory.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The stock requests (add, list, update, delete an item) and the five texts the add form and the
// update dialog both edit. One registered instance serves the stock screens and the sale screen,
// so the texts of the last item opened for update still stand in the add form until an add
// succeeds.
class InventoryController
{
public:
    InventoryController();

    Observable<QString> name;
    Observable<QString> purchasePrice;
    Observable<QString> sellingPrice;
    Observable<QString> quantity;
    Observable<QString> date; // "dd MMM, yyyy"

    // What a form check refused: the message dialog's title and message.
    struct Refusal
    {
        QString title;
        QString message;
        friend bool operator==(const Refusal&, const Refusal&) = default;
    };

    // The add form's and the update dialog's check; the first failing step, or none.
    static std::optional<Refusal> checkForm(const QString& name, const QString& purchasePrice,
                                            const QString& sellingPrice, const QString& quantity);

    // Holds the progress indicator until the answer arrives. "success": the four input
    // texts are cleared (the date stays) and "Inventory Added" is shown. "failed": "Failed" with
    // the service's message, "Failed" / "Server error" for a status but 200, or "Error" with the
    // cause when the request could not be completed.
    QCoro::Task<QString> addInventoryItem(QString name, QString purchasePrice, QString sellingPrice, QString quantity,
                                          QString addedDate);

    // Every item of the gym in the service's order. Any status but 200, or a body without
    // "status" 200 and the success message, gives an empty list silently. A request that could
    // not be completed shows "Error" and throws ServiceError ("Failed to fetch Inventory records: ...").
    QCoro::Task<QList<Inventory>> fetchInventoryRecords();

    // Holds the progress indicator until the answer arrives. "success" after "Updated";
    // "failed" after the red snackbar "Failed" / "Server error" (status but 200), the dialog
    // "Failed" with the service's message, or the red snackbar "Error" with the cause.
    QCoro::Task<QString> updateInventoryItem(QString id, QString name, QString purchasePrice, QString sellingPrice,
                                             QString quantity, QString addedDate);

    // Holds the progress indicator until the answer arrives. "done" or "failed"; a refusal
    // is not reported, a request that could not be completed shows "Error" with the cause.
    QCoro::Task<QString> deleteInventory(QString id);

    // The "Inventory Added" confirmation; completes when it is closed.
    QCoro::Task<void> showSubmittedDialog(QString name, QString purchasePrice, QString sellingPrice, QString quantity,
                                          QString addedDate);
};
