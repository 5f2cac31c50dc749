/*
 * Paints each row of the member list from the Student behind it and tells the base RowDelegate
 * where the clickable photo and menu areas are. columns splits a row into five weighted columns
 * plus a menu column of fixed width; photoRect and menuRect are derived from it, so painting, hit
 * testing and the headings above the list use the same geometry. paint draws ID, photo, name over
 * father name, package, status and phone, wrapping or eliding text that does not fit.
 */
#include "ui/members/MemberRowDelegate.h"

#include "records/Student.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/CirclePhoto.h"
#include "ui/widgets/MemberListModel.h"

#include <QPainter>

MemberRowDelegate::MemberRowDelegate(QAbstractItemView* view)
    : RowDelegate(view)
{
    repaintWhenPhotosArrive();
}

QList<QRect> MemberRowDelegate::columns(const QRect& row)
{
    // The five weighted columns, then the menu's column of its own width.
    QList<QRect> rects = weightedColumns(row.adjusted(0, 0, -kMenuWidth, 0), {1, 3, 2, 2, 1});
    // The menu column starts right after the last weighted column and runs to the row's right
    // edge: in a 656-wide row whose five columns fill their 600, it is 56 wide.
    const int x = rects.last().right() + 1;
    rects.append(QRect(x, row.top(), row.right() - x + 1, row.height()));
    return rects;
}

QRect MemberRowDelegate::photoRect(const QRect& row)
{
    const QRect member = columns(row).at(1);
    // A 40 by 40 square 8 pixels in from the left of the Member column, centred vertically: in a
    // 64-high row starting at y 0 its top is (64 - 40) / 2 = 12.
    return QRect(member.left() + 8, member.top() + (member.height() - 40) / 2, 40, 40);
}

QRect MemberRowDelegate::menuRect(const QRect& row)
{
    return centredDots(columns(row).at(5));
}

QRect MemberRowDelegate::photoRegion(const QRect& row, const QModelIndex&) const
{
    return photoRect(row);
}

QRect MemberRowDelegate::menuRegion(const QRect& row, const QModelIndex&) const
{
    return menuRect(row);
}

QSize MemberRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // Rows have the fixed height kRowHeight; the 600 is only a width hint.
    return {600, kRowHeight};
}

void MemberRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The static_cast requires that this delegate is set only on views whose model is a
    // MemberListModel.
    const auto* model = static_cast<const MemberListModel*>(index.model());
    const Student& s = model->memberAt(index.row());
    const QRect row = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Even rows get the theme background and odd rows white, striping the list.
    painter->fillRect(row, index.row() % 2 == 0 ? Theme::background : QColor(Qt::white));
    paintFocusRect(painter, option, row);

    const QList<QRect> cols = columns(row);
    const QFont regular = Theme::font(14, 400);
    const QFont medium = Theme::font(14, 500);
    const QColor& ink = Theme::grey900;
    const QColor& grey = Theme::slate400;

    painter->setFont(medium);
    painter->setPen(ink);
    painter->drawText(cols[0].adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      QStringLiteral("  ") + s.local_id + QStringLiteral(": "));

    // Photo: the cached copy, else the placeholder while it loads or when it cannot be had.
    const QPixmap photo = CirclePhoto::forUrl(index.data(MemberListModel::PhotoUrlRole).toString(), 40);
    const QRect photoArea = photoRect(row);
    painter->drawPixmap(photoArea, photo);

    // The name block starts 10 pixels right of the photo and stops 6 short of the Member column's
    // right edge.
    const QRect names = cols[1].adjusted(photoArea.right() - cols[1].left() + 10, 0, -6, 0);
    const QFontMetrics nameMetrics(medium);
    const QFontMetrics fatherMetrics(regular);
    // Name and father name form one block centred vertically in the row, each elided at the
    // block's width.
    const int top = row.top() + (row.height() - nameMetrics.height() - fatherMetrics.height()) / 2;
    painter->drawText(QRect(names.left(), top, names.width(), nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(s.name, Qt::ElideRight, names.width()));
    painter->setFont(regular);
    painter->setPen(grey);
    painter->drawText(QRect(names.left(), top + nameMetrics.height(), names.width(), fatherMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      fatherMetrics.elidedText(s.father_name, Qt::ElideRight, names.width()));

    // A value too wide for its column (a long package, a phone at 1024 wide) takes two lines where
    // it has a space to break at; only a value that cannot be broken is elided (the tooltip has it whole).
    const auto drawFitting = [painter, &fatherMetrics](const QRect& cell, const QString& text) {
        // Measures with the regular font's metrics, which matches the font the painter holds here;
        // a caller that changes the painter's font first would measure wrongly.
        if (fatherMetrics.horizontalAdvance(text) <= cell.width()) {
            painter->drawText(cell, Qt::AlignCenter, text);
            return;
        }
        const int wrap = Qt::AlignCenter | Qt::TextWordWrap;
        const QRect wrapped = fatherMetrics.boundingRect(cell, wrap, text);
        // Wrapped text is used only when it fits the cell both ways; a single word wider than the
        // cell falls through to eliding.
        if (wrapped.width() <= cell.width() && wrapped.height() <= cell.height())
            painter->drawText(cell, wrap, text);
        else
            painter->drawText(cell, Qt::AlignCenter, fatherMetrics.elidedText(text, Qt::ElideRight, cell.width()));
    };
    painter->setPen(ink);
    drawFitting(cols[2].adjusted(4, 0, -4, 0), s.package);
    // Members that are not active get their status in alert red.
    painter->setPen(s.isActiveMember() ? ink : Theme::alertRed);
    painter->drawText(cols[3], Qt::AlignCenter, s.statusText());
    painter->setPen(ink);
    drawFitting(cols[4].adjusted(2, 0, -2, 0), s.phone);

    // The row menu: three vertical dots.
    paintMenuDots(painter, menuRect(row));
    // Pairs with the save above, so the pen, font and render hints set here do not reach the next
    // row.
    painter->restore();
}
