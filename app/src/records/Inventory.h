#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One stock item as the service sends it. Every field is an optional text: an absent key or null
// reads as no value, any other kind than a string throws RecordError.
struct Inventory
{
    std::optional<QString> id; // identifies the item for update, deletion and sale
    std::optional<QString> name;
    std::optional<QString> purchase_price; // per piece, whole rupees
    std::optional<QString> selling_price;  // per piece, whole rupees
    std::optional<QString> added_date;     // "dd MMM, yyyy"
    std::optional<QString> quantity;       // pieces left; "0" is out of stock

    static Inventory fromJson(const QJsonObject& json);

    // Exactly "0" left (an absent quantity is not "out of stock", just unknown).
    bool isOutOfStock() const { return quantity == QLatin1String("0"); }

    friend bool operator==(const Inventory&, const Inventory&) = default;
};
