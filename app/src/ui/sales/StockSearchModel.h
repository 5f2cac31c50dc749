#pragma once

#include "records/Inventory.h"

#include <QAbstractListModel>
#include <QList>

// The stock items a sale search matched, one row each: name, price and what is left.
class StockSearchModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { NameRole = Qt::UserRole + 1, PriceRole, LeftRole, OutOfStockRole };

    explicit StockSearchModel(QObject* parent = nullptr);

    void setItems(QList<Inventory> items);
    const QList<Inventory>& items() const { return m_items; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // "Rs 150" and "3 Left" / "Out of stock" as the result row shows them.
    static QString priceText(const Inventory& item);
    static QString leftText(const Inventory& item);

private:
    QList<Inventory> m_items;
};
