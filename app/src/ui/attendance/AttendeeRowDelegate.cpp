/*
 * Paints each AttendeeListModel row from its roles, splitting the row rectangle into four weighted
 * columns. The static columns function is also handed to the screen's ColumnHeadings, so headings
 * and cells share one layout. photoRect is used both by paint and by photoRegion, the override
 * that reports the photo's area, so the drawn photo and its clickable area come from the same
 * arithmetic.
 */
#include "ui/attendance/AttendeeRowDelegate.h"

#include "ui/attendance/AttendeeListModel.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/CirclePhoto.h"

#include <QPainter>

AttendeeRowDelegate::AttendeeRowDelegate(QAbstractItemView* view)
    : RowDelegate(view)
{
    repaintWhenPhotosArrive();
}

QList<QRect> AttendeeRowDelegate::columns(const QRect& row)
{
    // Weights 1, 3, 2, 2 for ID, Member, Date and Time; index 1 is the Member column that
    // photoRect and paint place the photo and names in.
    return weightedColumns(row, {1, 3, 2, 2});
}

QRect AttendeeRowDelegate::photoRect(const QRect& row, bool hasPhoto)
{
    // The photo sits 8 in from the Member column's left and is centred vertically. In a 64-high
    // row at top 0, a 40 photo starts at y 12, and the 48 placeholder at y 8.
    const int side = hasPhoto ? 40 : 48;
    const QRect member = columns(row).at(1);
    return QRect(member.left() + 8, member.top() + (member.height() - side) / 2, side, side);
}

QRect AttendeeRowDelegate::photoRegion(const QRect& row, const QModelIndex& index) const
{
    // Must decide hasPhoto from the same PhotoUrlRole test as paint does, or the clickable area
    // and the drawn photo would differ in size.
    return photoRect(row, !index.data(AttendeeListModel::PhotoUrlRole).toString().isEmpty());
}

QSize AttendeeRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {600, kRowHeight};
}

void AttendeeRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect row = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Row colour comes from the row number: even rows use the theme background, odd rows white.
    painter->fillRect(row, index.row() % 2 == 0 ? Theme::background : QColor(Qt::white));
    paintFocusRect(painter, option, row);

    const QList<QRect> cols = columns(row);
    const QColor& ink = Theme::grey900;
    const QFont text = Theme::font(14, 400);
    painter->setFont(Theme::font(14, 500));
    painter->setPen(ink);
    painter->drawText(cols[0], Qt::AlignCenter, index.data(AttendeeListModel::StudentIdRole).toString());

    const QString url = index.data(AttendeeListModel::PhotoUrlRole).toString();
    const bool hasPhoto = !url.isEmpty();
    const QRect photoArea = photoRect(row, hasPhoto);
    painter->drawPixmap(photoArea, hasPhoto ? CirclePhoto::forUrl(url, 40) : CirclePhoto::placeholder(48));

    const QFont nameFont = Theme::font(15, 500);
    const QFont fatherFont = Theme::font(13.5, 400);
    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics fatherMetrics(fatherFont);
    // The name block starts 10 past the photo and ends 6 short of the Member column's right edge
    // (16 less the 10 offset).
    const QRect names(photoArea.right() + 10, row.top(), cols[1].right() - photoArea.right() - 16, row.height());
    // Name and father's name are stacked and centred together as one block within the row height.
    const int top = row.top() + (row.height() - nameMetrics.height() - fatherMetrics.height()) / 2;
    painter->setFont(nameFont);
    painter->setPen(Qt::black);
    // Both lines are elided at the right to the block width, so a long name stays inside the
    // Member column.
    painter->drawText(
        QRect(names.left(), top, names.width(), nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        nameMetrics.elidedText(index.data(AttendeeListModel::NameRole).toString(), Qt::ElideRight, names.width()));
    painter->setFont(fatherFont);
    painter->setPen(Theme::grey500);
    painter->drawText(QRect(names.left(), top + nameMetrics.height(), names.width(), fatherMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      fatherMetrics.elidedText(index.data(AttendeeListModel::FatherNameRole).toString(), Qt::ElideRight,
                                               names.width()));

    painter->setFont(text);
    painter->setPen(ink);
    // The date is inset 4 on each side, keeping a gap from the neighbouring columns.
    painter->drawText(cols[2].adjusted(4, 0, -4, 0), Qt::AlignCenter,
                      index.data(AttendeeListModel::DateRole).toString());
    painter->drawText(cols[3], Qt::AlignCenter, index.data(AttendeeListModel::TimeRole).toString());
    painter->restore();
}
