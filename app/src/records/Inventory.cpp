/*
 * Builds an Inventory item from one service object, reading each of its six keys as a strict
 * optional string.
 */
#include "records/Inventory.h"

#include "records/JsonFields.h"

Inventory Inventory::fromJson(const QJsonObject& json)
{
    Inventory item;
    item.id = JsonFields::optionalString(json, QStringLiteral("id"));
    item.name = JsonFields::optionalString(json, QStringLiteral("name"));
    item.purchase_price = JsonFields::optionalString(json, QStringLiteral("purchase_price"));
    item.selling_price = JsonFields::optionalString(json, QStringLiteral("selling_price"));
    item.added_date = JsonFields::optionalString(json, QStringLiteral("added_date"));
    // A numeric quantity such as 5 throws RecordError here, because optionalString accepts only a
    // string, null or an absent key.
    item.quantity = JsonFields::optionalString(json, QStringLiteral("quantity"));
    return item;
}
