#pragma once

#include "ui/widgets/RowDelegate.h"

// Draws one attendee row across the weighted columns ID 1, Member 3, Date 2, Time 2: the member
// ID, the member's round photo beside the name over the father's name, the date and the time.
// A click on the photo becomes photoClicked.
class AttendeeRowDelegate : public RowDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 64;

    explicit AttendeeRowDelegate(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static QList<QRect> columns(const QRect& row);
    // Where the photo of a row is drawn: 40 across, or 48 for the placeholder of a member
    // without a photo.
    static QRect photoRect(const QRect& row, bool hasPhoto);

protected:
    QRect photoRegion(const QRect& row, const QModelIndex& index) const override;
};
