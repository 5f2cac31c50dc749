#pragma once

#include "controllers/InventoryController.h"
#include "core/Observable.h"
#include "core/SalePayment.h"
#include "core/SlipPrinter.h"
#include "records/SaleRecord.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

struct ServiceAnswer;

// The sale requests (record a sale, the sales of a month, delete a sale), the confirmation with
// its slip, and the nine texts of the sale form. One registered instance serves the sale screen,
// the monthly sales and the profit and loss screen.
class ProductSaleController
{
public:
    Observable<QString> productName;
    Observable<QString> sellingPrice;
    Observable<QString> purchasePrice;
    Observable<QString> profit;
    Observable<QString> quantity;
    Observable<QString> totalBill;
    Observable<QString> date;
    Observable<QString> adminName;
    Observable<QString> searchText;

    struct Totals
    {
        QString totalBill;
        QString profit;
    };
    // Bill = selling × quantity, profit = quantity × (selling − purchase), each text counting as
    // 0 when it is not a whole number. Figures too large to hold are left empty, which the sale
    // check then refuses.
    static Totals computeTotals(const QString& sellingPrice, const QString& purchasePrice, const QString& quantity);
    // Recomputes the total bill and profit texts from the price and quantity texts.
    void manageTotal();

    // The sale form's checks in order; the first failing step, or none. `stock` is what the
    // picked item had left.
    static std::optional<InventoryController::Refusal> checkSale(const QString& name, const QString& purchasePrice,
                                                                 const QString& sellingPrice, const QString& quantity,
                                                                 const QString& date, const QString& adminName,
                                                                 const QString& totalBill, qint64 stock);

    // Holds the progress indicator until the answer arrives. "done": "Product Sale Added"
    // is shown and the name, prices, quantity, bill and profit texts are cleared. "failed": the
    // service's refusal in "Failed", nothing for a status but 200, or "Error" with the cause when
    // the request could not be completed. A "Febuary" month is sent as "February".
    QCoro::Task<QString> addProductSale(QString inventoryId, QString name, QString purchasePrice, QString sellingPrice,
                                        QString totalBill, QString quantity, QString profit, QString month,
                                        QString year, QString date, QString adminName);

    // The sales of a month in the service's order; "Febuary" asks for "February", the name sales
    // carry. 404 gives an empty list; any other status, and a 200 without "status" 200 and the
    // success message, shows "Error" / "Something went wrong" and throws ReadFailed. A request
    // that could not be completed shows "Error" and throws ServiceError ("Failed to fetch sale
    // records: ...").
    QCoro::Task<QList<SaleRecord>> fetchSaleRecords(QString month, QString year);
    // The judgement of a month's sales answer, shared by the list and the statistics: false for a
    // month without sales (404), true when it holds them; anything else shows "Error" /
    // "Something went wrong" and throws ReadFailed.
    static bool holdsMonthSales(const ServiceAnswer& answer);

    // Holds the progress indicator until the answer arrives. "done" or "failed"; a refusal
    // is not reported, a request that could not be completed shows "Error" with the cause.
    QCoro::Task<QString> deleteSale(QString id);

    // The "Product Sale Added" confirmation with "OK" and "Print"; completes when it is closed.
    // "Print" prints `slip` of the sale through the installed slip printer.
    static QCoro::Task<void> showSubmittedDialog(SalePayment sale,
                                                 SlipPrinter::SaleSlip slip = SlipPrinter::SaleSlip::NewSale);
};
