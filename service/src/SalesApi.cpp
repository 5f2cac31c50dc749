/*
 * Registers the sales endpoints and runs them against one gym's rows. A sale lowers its inventory
 * item's stock and adds a sales row in one Transaction, and a deletion puts the pieces back and
 * removes the row. The month list filters on month_no, which each sale stores from its month name.
 * The list route is added with addList, so its kept answers are extended while sales are only
 * added, and read whole after a deletion.
 */
#include "SalesApi.h"

#include "ApiRequest.h"
#include "Database.h"
#include "Router.h"
#include "ServiceContext.h"
#include "Transaction.h"
#include "WireDate.h"

SalesApi::SalesApi(ServiceContext& context)
    : m_context(context)
{}

void SalesApi::addRoutes(Router& router)
{
    using M = Router::Method;
    // The two writing endpoints go through add, not addRead, so their answers are never kept,
    // although both are GETs.
    router.add(M::Get, QStringLiteral("addProductSale"), [this](auto& r, auto& g) { return addProductSale(r, g); });
    router.addList(QStringLiteral("getSalesByMonth"), Table::Sales,
                   [this](auto& r, auto& g) { return getSalesByMonth(r, g); });
    router.add(M::Get, QStringLiteral("deleteSale"), [this](auto& r, auto& g) { return deleteSale(r, g); });
}

ApiReply SalesApi::addProductSale(const ApiRequest& request, const QString& gymId)
{
    const qint64 inventoryId = request.number("inventoryId");
    const QString name = request.required("name");
    const QString purchasePrice = request.digits("purchase_price");
    const QString sellingPrice = request.digits("selling_price");
    const QString profit = request.signedDigits("profit");
    const qint64 quantity = request.number("quantity");
    const QString totalBill = request.digits("total_bill");
    const QString month = request.month("month");
    const QString year = request.year("year");
    const QString date = request.date("date");
    const QString adminName = request.required("admin_name");

    Database& db = m_context.db();
    Transaction tx(db, gymId);
    // Read first to tell a missing item (404) from one short of stock, and to keep its name for
    // the sold-out notice.
    const auto item = db.row(QStringLiteral("SELECT name, quantity FROM inventory WHERE gym_id = ? AND id = ?"),
                             {gymId, inventoryId});
    if (!item)
        return ApiReply::message(404, QStringLiteral("Inventory item not found"));
    // The guard in the statement keeps two desks from selling the same last pieces.
    const int changed = tx.change(TableWrite::changes(Table::Inventory),
                                  QStringLiteral("UPDATE inventory SET quantity = quantity - ? "
                                                 "WHERE gym_id = ? AND id = ? AND quantity >= ?"),
                                  {quantity, gymId, inventoryId, quantity});
    // No changed row means the item had fewer pieces than asked, and no sale is inserted. The
    // count shown is the one read before the update: stock 3 and quantity 5 answers "Only 3 left
    // in stock" with status 200.
    if (changed == 0) {
        const qint64 left = item->value(QStringLiteral("quantity")).toString().toLongLong();
        return ApiReply::message(200, QStringLiteral("Only %1 left in stock").arg(left));
    }
    // Marked as an addition to Sales, while Inventory gets changes, so a kept month list can be
    // brought up to date from its last id instead of read again.
    const qint64 saleId = tx.insert(
        TableWrite::adds(Table::Sales),
        QStringLiteral(
            "INSERT INTO sales (gym_id, inventory_id, name, purchase_price, selling_price, profit, quantity, "
            "total_bill, month, month_no, year, date, admin_name) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"),
        {gymId, inventoryId, name, purchasePrice, sellingPrice, profit, quantity, totalBill, month,
         WireDate::monthNumber(month), year, date, adminName});
    const auto left
        = db.row(QStringLiteral("SELECT quantity FROM inventory WHERE gym_id = ? AND id = ?"), {gymId, inventoryId});
    // Read again after the update, inside the transaction. Selling the last 2 of 2 leaves 0 and
    // sends "Out of Stock". A sale of 0 pieces of an empty item also leaves 0, but quantity > 0
    // skips the notice.
    if (left && left->value(QStringLiteral("quantity")).toString() == QLatin1String("0") && quantity > 0)
        m_context.notify(tx, gymId, QStringLiteral("Out of Stock"),
                         QStringLiteral("%1 is sold out.").arg(item->value(QStringLiteral("name")).toString()));
    tx.commit();
    return ApiReply::message(200, QStringLiteral("Sale Successfully Added"),
                             {{QStringLiteral("saleId"), QString::number(saleId)}});
}

ApiReply SalesApi::getSalesByMonth(const ApiRequest& request, const QString& gymId)
{
    // Matched by month number, so "Febuary" and "February" find the same sales.
    const int monthNo = WireDate::monthNumber(request.month("month"));
    return ApiReply::list(m_context.listRows(
        QStringLiteral("SELECT id, gym_id AS subscriber_id, name, purchase_price, selling_price, profit, quantity, "
                       "total_bill, month, year, date, admin_name FROM sales "
                       "WHERE gym_id = ? AND month_no = ? AND year = ? ORDER BY id"),
        {gymId, monthNo, request.year("year")}));
}

ApiReply SalesApi::deleteSale(const ApiRequest& request, const QString& gymId)
{
    const qint64 id = request.number("id");
    Database& db = m_context.db();
    Transaction tx(db, gymId);
    // The sale's quantity and item are read before the row goes, because the deletion erases them.
    const auto sale
        = db.row(QStringLiteral("SELECT inventory_id, quantity FROM sales WHERE gym_id = ? AND id = ?"), {gymId, id});
    if (!sale)
        return ApiReply::message(404, QStringLiteral("Sale not found"));
    // exec does not check that a row was hit, so a sale whose inventory item is gone is still
    // deleted. Both writes are changes, so kept sales lists are read whole afterwards.
    tx.exec(TableWrite::changes(Table::Inventory),
            QStringLiteral("UPDATE inventory SET quantity = quantity + ? WHERE gym_id = ? AND id = ?"),
            {sale->value(QStringLiteral("quantity")).toString().toLongLong(), gymId,
             sale->value(QStringLiteral("inventory_id")).toString().toLongLong()});
    tx.exec(TableWrite::changes(Table::Sales), QStringLiteral("DELETE FROM sales WHERE gym_id = ? AND id = ?"),
            {gymId, id});
    tx.commit();
    return ApiReply::message(200, QStringLiteral("SALE DELETED SUCCESSFULLY"));
}
