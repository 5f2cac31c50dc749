/*
 * Turns left clicks on a row into signals and provides drawing helpers for row delegates.
 * Subclasses say where a row's photo, action button and menu dots lie by overriding the three
 * region methods. regionAt tests those regions in that order. editorEvent turns a left-button
 * release inside one of them into its signal and consumes the event; all other events go to
 * QStyledItemDelegate. The static helpers split widths and place and paint the dots. The focus
 * frame needs the view to have focus, and repaintWhenPhotosArrive links the image loader to the
 * view's viewport.
 */
#include "ui/widgets/RowDelegate.h"

#include "ui/shell/Theme.h"
#include "ui/widgets/NetworkImageLoader.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

RowDelegate::RowDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view)
    , m_view(view)
{}

QRect RowDelegate::photoRegion(const QRect&, const QModelIndex&) const
{
    // An empty rectangle contains no point, so by default regionAt finds no region.
    return {};
}

QRect RowDelegate::actionRegion(const QRect&, const QModelIndex&) const
{
    return {};
}

QRect RowDelegate::menuRegion(const QRect&, const QModelIndex&) const
{
    return {};
}

RowDelegate::Region RowDelegate::regionAt(const QRect& row, const QModelIndex& index, const QPoint& pos) const
{
    if (photoRegion(row, index).contains(pos))
        return Region::Photo;
    if (actionRegion(row, index).contains(pos))
        return Region::Action;
    const QRect menu = menuRegion(row, index);
    // The emptiness check is needed: a null rectangle grown by the margin would become a 16 × 16
    // square near the origin and catch clicks there.
    if (!menu.isEmpty() && menu.adjusted(-kMenuMargin, -kMenuMargin, kMenuMargin, kMenuMargin).contains(pos))
        return Region::Menu;
    return Region::None;
}

bool RowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                              const QModelIndex& index)
{
    // Only a left-button release inside a region is consumed; presses and other buttons fall
    // through to the base class.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            switch (regionAt(option.rect, index, mouse->position().toPoint())) {
            case Region::Photo: emit photoClicked(index); return true;
            case Region::Action: emit actionClicked(index); return true;
            case Region::Menu:
                // The menu is anchored at the drawn dots' corner, not at the larger hit area.
                emit menuClicked(index, m_view->viewport()->mapToGlobal(menuRegion(option.rect, index).bottomLeft()));
                return true;
            case Region::None: break;
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QList<QRect> RowDelegate::weightedColumns(const QRect& area, const QList<int>& weights)
{
    int total = 0;
    for (int weight : weights)
        total += weight;
    QList<QRect> rects;
    // A zero or negative total yields no columns.
    if (total <= 0)
        return rects;
    int x = area.left();
    int used = 0;
    for (int weight : weights) {
        used += weight;
        // Each right edge comes from the running sum, so rounding never accumulates and the last
        // column ends at the area's right edge. Width 100 with weights 1, 1, 1 gives edges 33, 66
        // and 100, that is widths 33, 33 and 34.
        const int right = area.left() + area.width() * used / total;
        rects.append(QRect(x, area.top(), right - x, area.height()));
        x = right;
    }
    return rects;
}

QRect RowDelegate::centredDots(const QRect& area)
{
    return QRect(area.center().x() - 16, area.center().y() - 16, 32, 32);
}

void RowDelegate::paintMenuDots(QPainter* painter, const QRect& dots)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(Theme::grey700);
    for (int i = -1; i <= 1; ++i)
        painter->drawEllipse(QPointF(dots.center().x() + 0.5, dots.center().y() + 0.5 + i * 6), 2.2, 2.2);
}

bool RowDelegate::showsFocus(const QStyleOptionViewItem& option) const
{
    // Both are required, so the frame disappears once the view loses the keyboard.
    return (option.state & QStyle::State_HasFocus) && m_view->hasFocus();
}

void RowDelegate::paintFocusRect(QPainter* painter, const QStyleOptionViewItem& option, const QRect& row) const
{
    if (!showsFocus(option))
        return;
    painter->setPen(QPen(Theme::accent, 1));
    painter->setBrush(Qt::NoBrush);
    // Shrunk by one pixel so the 1-pixel pen stays inside the row.
    painter->drawRect(row.adjusted(0, 0, -1, -1));
}

void RowDelegate::repaintWhenPhotosArrive()
{
    // Any arriving image repaints the whole viewport, whatever its URL. The connection uses this
    // delegate as its context, so it ends when the delegate is destroyed.
    connect(&NetworkImageLoader::instance(), &NetworkImageLoader::imageReady, this,
            [this](const QString&, bool) { m_view->viewport()->update(); });
}
