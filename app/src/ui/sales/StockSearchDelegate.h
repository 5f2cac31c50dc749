#pragma once

#include "ui/widgets/RowDelegate.h"

// Draws a search result: the name (up to three lines), the price and what is left, and a small
// "Add" button at the right. A click on "Add" (actionClicked) asks to pick the row's item.
class StockSearchDelegate : public RowDelegate
{
    Q_OBJECT
public:
    using RowDelegate::RowDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the "Add" button lies inside a row.
    static QRect addButtonRect(const QRect& row);

protected:
    QRect actionRegion(const QRect& row, const QModelIndex& index) const override;
};
