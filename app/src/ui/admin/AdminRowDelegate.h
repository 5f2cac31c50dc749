#pragma once

#include "ui/widgets/RowDelegate.h"

// Draws one admin row across the weighted columns Admin 2, Type 2, Username 2 and the menu 1, on
// alternate light grey and white; a click on the three dots becomes menuClicked.
class AdminRowDelegate : public RowDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 56;

    using RowDelegate::RowDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The four column rectangles of a row (the headings above the list use them too).
    static QList<QRect> columns(const QRect& row);
    static QRect menuRect(const QRect& row);

protected:
    QRect menuRegion(const QRect& row, const QModelIndex& index) const override;
};
