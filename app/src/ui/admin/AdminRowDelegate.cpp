#include "ui/admin/AdminRowDelegate.h"

#include "ui/admin/AdminListModel.h"
#include "ui/shell/Theme.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

AdminRowDelegate::AdminRowDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view)
    , m_view(view)
{}

QList<QRect> AdminRowDelegate::columns(const QRect& row)
{
    static constexpr int weights[] = {2, 2, 2, 1};
    QList<QRect> rects;
    int x = row.left();
    int used = 0;
    for (int weight : weights) {
        used += weight;
        const int right = row.left() + row.width() * used / 7;
        rects.append(QRect(x, row.top(), right - x, row.height()));
        x = right;
    }
    return rects;
}

QRect AdminRowDelegate::menuRect(const QRect& row)
{
    const QRect menu = columns(row).at(3);
    return QRect(menu.center().x() - 16, menu.center().y() - 16, 32, 32);
}

QSize AdminRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {600, kRowHeight};
}

void AdminRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect row = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Flat cards: the first row light grey, then white, and so on.
    const QRect card = row.adjusted(0, 2, 0, -2);
    painter->setPen(Qt::NoPen);
    painter->setBrush(index.row() % 2 == 0 ? Theme::background : QColor(Qt::white));
    painter->drawRoundedRect(card, 6, 6);
    if (option.state & QStyle::State_HasFocus && m_view->hasFocus()) {
        painter->setPen(QPen(Theme::accent, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }

    const QList<QRect> cols = columns(row);
    const QColor& ink = Theme::grey900;
    painter->setPen(ink);
    const QFont nameFont = Theme::font(15, 500);
    painter->setFont(nameFont);
    const QRect nameRect = cols[0].adjusted(16, 0, -8, 0);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(nameFont).elidedText(index.data(AdminListModel::NameRole).toString(), Qt::ElideRight,
                                                        nameRect.width()));
    const QFont small = Theme::font(14, 400);
    painter->setFont(small);
    const QFontMetrics smallMetrics(small);
    for (const auto& [col, role] :
         {std::pair{1, int(AdminListModel::TypeLabelRole)}, std::pair{2, int(AdminListModel::UsernameRole)}}) {
        const QRect area = cols[col].adjusted(4, 0, -4, 0);
        painter->drawText(area, Qt::AlignCenter,
                          smallMetrics.elidedText(index.data(role).toString(), Qt::ElideRight, area.width()));
    }

    // The row menu: three vertical dots.
    const QRect menu = menuRect(row);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Theme::grey700);
    for (int i = -1; i <= 1; ++i)
        painter->drawEllipse(QPointF(menu.center().x() + 0.5, menu.center().y() + 0.5 + i * 6), 2.2, 2.2);
    painter->restore();
}

bool AdminRowDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    if (!menuRect(option.rect).adjusted(-8, -8, 8, 8).contains(mouse->position().toPoint()))
        return false;
    emit menuClicked(index, m_view->viewport()->mapToGlobal(menuRect(option.rect).bottomLeft()));
    return true;
}
