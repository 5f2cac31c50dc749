#pragma once

#include "ui/widgets/RowDelegate.h"

// Draws one member row across the weighted columns ID 1, Member 3, Membership 2, Status 2,
// Phone 1 and the menu column, and turns clicks on the photo and on the three dots into signals.
// Photos come from the shared loader; until one is there (or when it fails) the placeholder.
class MemberRowDelegate : public RowDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 64;
    static constexpr int kMenuWidth = 56;

    explicit MemberRowDelegate(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The column rectangles of a row (also used to lay out the headings above the list).
    static QList<QRect> columns(const QRect& row);
    static QRect photoRect(const QRect& row);
    static QRect menuRect(const QRect& row);

protected:
    QRect photoRegion(const QRect& row, const QModelIndex& index) const override;
    QRect menuRegion(const QRect& row, const QModelIndex& index) const override;
};
