#pragma once

#include <QStyledItemDelegate>

// Draws a search result: the name (up to three lines), the price and what is left, and a small
// "Add" button at the right. A click on "Add" asks to pick the row's item.
class StockSearchDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the "Add" button lies inside a row.
    static QRect addButtonRect(const QRect& row);

signals:
    void addClicked(const QModelIndex& index);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};
