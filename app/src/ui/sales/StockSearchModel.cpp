/*
 * Holds the stock items a search matched as a flat list and serves each one as text for its result
 * row: the name, a price line, a stock line and an out-of-stock flag. setItems swaps the whole
 * list inside a model reset, so attached views drop every row and ask again. The accessible text
 * joins the name, isolated through BidiText, with the price and stock lines into one string for a
 * screen reader.
 */
#include "ui/sales/StockSearchModel.h"

#include "core/BidiText.h"

StockSearchModel::StockSearchModel(QObject* parent)
    : QAbstractListModel(parent)
{}

void StockSearchModel::setItems(QList<Inventory> items)
{
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
}

int StockSearchModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows, and any valid parent has none.
    return parent.isValid() ? 0 : int(m_items.size());
}

QString StockSearchModel::priceText(const Inventory& item)
{
    // A missing price still gives the "Rs " prefix, with nothing after it.
    return QStringLiteral("Rs ") + item.selling_price.value_or(QString());
}

QString StockSearchModel::leftText(const Inventory& item)
{
    return item.isOutOfStock() ? QStringLiteral("Out of stock")
                               : item.quantity.value_or(QString()) + QStringLiteral(" Left");
}

QVariant StockSearchModel::data(const QModelIndex& index, int role) const
{
    // The row check guards against a view asking for a row after a reset shortened the list.
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    const Inventory& item = m_items.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole: return item.name.value_or(QString());
    case PriceRole: return priceText(item);
    case LeftRole: return leftText(item);
    case OutOfStockRole: return item.isOutOfStock();
    case Qt::AccessibleTextRole:
        return BidiText::isolate(item.name.value_or(QString())) + QLatin1Char(' ') + priceText(item) + QLatin1Char(' ')
            + leftText(item);
    default: return {};
    }
}
