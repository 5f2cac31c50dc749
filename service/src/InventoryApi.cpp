/*
 * Serves a gym's inventory over four routes: add, list, update and delete, each a single SQL
 * statement limited to the gymId the router passes in. Writes go through the Transaction helpers
 * with a TableWrite tag for the inventory table, and the list route reads through the context's
 * listRows. Item gathers and checks the parameters that add and update share.
 */
#include "InventoryApi.h"

#include "ApiError.h"
#include "ApiRequest.h"
#include "Database.h"
#include "Router.h"
#include "ServiceContext.h"
#include "Transaction.h"

InventoryApi::InventoryApi(ServiceContext& context)
    : m_context(context)
{}

void InventoryApi::addRoutes(Router& router)
{
    using M = Router::Method;
    // Every route, including the writes, is registered for GET. The handlers capture this, so the
    // InventoryApi must outlive the router.
    router.add(M::Get, QStringLiteral("addInventoryItem"), [this](auto& r, auto& g) { return addInventoryItem(r, g); });
    router.addList(QStringLiteral("getInventory"), Table::Inventory,
                   [this](auto& r, auto& g) { return getInventory(r, g); });
    router.add(M::Get, QStringLiteral("updateInventory"), [this](auto& r, auto& g) { return updateInventory(r, g); });
    router.add(M::Get, QStringLiteral("deleteInventory"), [this](auto& r, auto& g) { return deleteInventory(r, g); });
}

namespace {
struct Item
{
    QString name, purchasePrice, sellingPrice;
    qint64 quantity;
    QString addedDate;

    // The fields are read in member order through the ApiRequest readers. A name that is present
    // but empty is refused with 400.
    static Item read(const ApiRequest& r)
    {
        Item item{r.required("name"), r.digits("purchase_price"), r.digits("selling_price"), r.number("quantity"),
                  r.date("added_date")};
        if (item.name.isEmpty())
            throw ApiError(400, QStringLiteral("Parameter name cannot be empty"));
        return item;
    }
};
} // namespace

ApiReply InventoryApi::addInventoryItem(const ApiRequest& request, const QString& gymId)
{
    const Item item = Item::read(request);
    // RETURNING id yields the new row's id, which the reply carries as a string.
    const qint64 id = Transaction::insertAlone(
        m_context.db(), gymId, TableWrite::adds(Table::Inventory),
        QStringLiteral("INSERT INTO inventory (gym_id, name, purchase_price, selling_price, quantity, added_date) "
                       "VALUES (?, ?, ?, ?, ?, ?) RETURNING id"),
        {gymId, item.name, item.purchasePrice, item.sellingPrice, item.quantity, item.addedDate});
    return ApiReply::message(200, QStringLiteral("Inventory item added successfully"),
                             {{QStringLiteral("id"), QString::number(id)}});
}

ApiReply InventoryApi::getInventory(const ApiRequest&, const QString& gymId)
{
    return ApiReply::list(m_context.listRows(
        QStringLiteral("SELECT id, name, purchase_price, selling_price, added_date, quantity FROM inventory "
                       "WHERE gym_id = ? ORDER BY id"),
        {gymId}));
}

ApiReply InventoryApi::updateInventory(const ApiRequest& request, const QString& gymId)
{
    const qint64 id = request.number("id");
    const Item item = Item::read(request);
    const int changed = Transaction::changeAlone(
        m_context.db(), gymId, TableWrite::changes(Table::Inventory),
        QStringLiteral("UPDATE inventory SET name = ?, purchase_price = ?, selling_price = ?, quantity = ?, "
                       "added_date = ? WHERE gym_id = ? AND id = ?"),
        {item.name, item.purchasePrice, item.sellingPrice, item.quantity, item.addedDate, gymId, id});
    // Zero changed rows means no item with this id belongs to this gym, so another gym's item
    // reads as not found.
    if (changed == 0)
        return ApiReply::message(404, QStringLiteral("Inventory item not found"));
    return ApiReply::message(200, QStringLiteral("Inventory item updated successfully"));
}

ApiReply InventoryApi::deleteInventory(const ApiRequest& request, const QString& gymId)
{
    // The gym_id condition limits the delete to this gym's rows; zero rows deleted gives 404.
    const int changed = Transaction::changeAlone(m_context.db(), gymId, TableWrite::changes(Table::Inventory),
                                                 QStringLiteral("DELETE FROM inventory WHERE gym_id = ? AND id = ?"),
                                                 {gymId, request.number("id")});
    if (changed == 0)
        return ApiReply::message(404, QStringLiteral("Inventory item not found"));
    return ApiReply::message(200, QStringLiteral("Inventory item deleted"));
}
