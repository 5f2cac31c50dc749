/*
 * Paints one admin row and exposes its column geometry so the headings and the menu's click area
 * share it. columns splits a row by the weights 2, 2, 2, 1, and menuRect centres the dots in the
 * last column. menuRegion reports that rectangle to RowDelegate as the area whose click becomes
 * menuClicked.
 */
#include "ui/admin/AdminRowDelegate.h"

#include "ui/admin/AdminListModel.h"
#include "ui/shell/Theme.h"

#include <QPainter>

QList<QRect> AdminRowDelegate::columns(const QRect& row)
{
    return weightedColumns(row, {2, 2, 2, 1});
}

QRect AdminRowDelegate::menuRect(const QRect& row)
{
    return centredDots(columns(row).at(3));
}

QRect AdminRowDelegate::menuRegion(const QRect& row, const QModelIndex&) const
{
    return menuRect(row);
}

QSize AdminRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // Every row is kRowHeight tall; the width is only a nominal hint.
    return {600, kRowHeight};
}

void AdminRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect row = option.rect;
    // save and restore bracket all drawing, so the pen, brush, font and hints set here do not
    // carry over to the next row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Flat cards: the first row light grey, then white, and so on.
    const QRect card = row.adjusted(0, 2, 0, -2);
    painter->setPen(Qt::NoPen);
    painter->setBrush(index.row() % 2 == 0 ? Theme::background : QColor(Qt::white));
    painter->drawRoundedRect(card, 6, 6);
    if (showsFocus(option)) {
        painter->setPen(QPen(Theme::accent, 1));
        painter->setBrush(Qt::NoBrush);
        // The half-pixel inset puts the 1-pixel antialiased outline on whole pixels, just inside
        // the card.
        painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }

    const QList<QRect> cols = columns(row);
    const QColor& ink = Theme::grey900;
    painter->setPen(ink);
    const QFont nameFont = Theme::font(15, 500);
    painter->setFont(nameFont);
    // The 16-pixel left inset matches the heading "Admin", which uses the same offset.
    const QRect nameRect = cols[0].adjusted(16, 0, -8, 0);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(nameFont).elidedText(index.data(AdminListModel::NameRole).toString(), Qt::ElideRight,
                                                        nameRect.width()));
    const QFont small = Theme::font(14, 400);
    painter->setFont(small);
    const QFontMetrics smallMetrics(small);
    // Type and Username are centred in columns 1 and 2 and elided to fit inside a 4-pixel margin
    // on each side.
    for (const auto& [col, role] :
         {std::pair{1, int(AdminListModel::TypeLabelRole)}, std::pair{2, int(AdminListModel::UsernameRole)}}) {
        const QRect area = cols[col].adjusted(4, 0, -4, 0);
        painter->drawText(area, Qt::AlignCenter,
                          smallMetrics.elidedText(index.data(role).toString(), Qt::ElideRight, area.width()));
    }

    // The row menu: three vertical dots.
    paintMenuDots(painter, menuRect(row));
    painter->restore();
}
