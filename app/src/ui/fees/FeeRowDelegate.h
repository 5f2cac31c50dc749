#pragma once

#include "ui/widgets/RowDelegate.h"

// Draws the rows of the fee section's lists from what their models say about each cell: plain
// text (with its colour), a member (photo circle, name and father name in grey), a badge picture
// or the three dots of a row menu. Rows alternate between the page background and white. Clicks
// on a photo and on the dots become signals.
class FeeRowDelegate : public RowDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 64;
    static constexpr int kPhotoSide = 40;

    enum Role {
        KindRole = Qt::UserRole + 100, // CellKind of the cell
        PhotoUrlRole,                  // Person: the photo's URL ("" for the placeholder)
        SubtitleRole,                  // Person: the grey line under the name
        IconRole,                      // Badge: resource path of the picture
        WeightRole,                    // header data: the column's share of the width
    };
    enum class CellKind { Text, Person, Badge, Menu };

    explicit FeeRowDelegate(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    static QRect photoRect(const QRect& cell);
    static QRect menuRect(const QRect& cell);

protected:
    QRect photoRegion(const QRect& cell, const QModelIndex& index) const override;
    QRect menuRegion(const QRect& cell, const QModelIndex& index) const override;
};
