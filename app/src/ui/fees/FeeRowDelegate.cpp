/*
 * Paints each fee-list cell by the CellKind its model reports: wrapped or shortened text, a
 * member's photo with two lines of names, a centred badge picture, or the menu dots. It also tells
 * RowDelegate where the clickable photo and dots regions are, and only Person and Menu cells have
 * one. Badge pictures are rendered from SVG and cached in QPixmapCache for each path and box size.
 * Tooltips give the whole text of text and member cells, whose painting may have shortened them.
 */
#include "ui/fees/FeeRowDelegate.h"

#include "ui/shell/Theme.h"
#include "ui/widgets/CirclePhoto.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <QToolTip>

namespace {

constexpr int kSide = FeeRowDelegate::kPhotoSide;

// Badges are small SVG pictures; each is rendered once, fitted into `box` with its own proportions.
QPixmap badge(const QString& path, const QSize& box)
{
    // The box size is part of the key because columns of different widths ask for different boxes.
    const QString key = QStringLiteral("feebadge:%1:%2x%3").arg(path).arg(box.width()).arg(box.height());
    QPixmap result;
    if (QPixmapCache::find(key, &result))
        return result;
    QSvgRenderer renderer(path);
    // The picture's own size is fitted into the box without distortion: a 100x40 default in a
    // 110x32 box becomes 80x32. Without a default size, the picture fills the whole box.
    const QSize size = renderer.defaultSize().isEmpty() ? box : renderer.defaultSize().scaled(box, Qt::KeepAspectRatio);
    // The picture is rendered at twice its size with a ratio of 2. It stays sharp on high-density
    // screens, and its device-independent size remains `size`.
    result = QPixmap(size * 2);
    result.setDevicePixelRatio(2);
    // A new QPixmap has undefined contents, so it is cleared before the SVG is drawn over it.
    result.fill(Qt::transparent);
    QPainter p(&result);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    p.end();
    QPixmapCache::insert(key, result);
    return result;
}

FeeRowDelegate::CellKind kindOf(const QModelIndex& index)
{
    // A cell that gives no KindRole converts to 0 and is drawn as Text.
    return FeeRowDelegate::CellKind(index.data(FeeRowDelegate::KindRole).toInt());
}

} // namespace

FeeRowDelegate::FeeRowDelegate(QAbstractItemView* view)
    : RowDelegate(view)
{
    repaintWhenPhotosArrive();
}

QRect FeeRowDelegate::photoRect(const QRect& cell)
{
    // The photo sits 8 px from the cell's left edge and is centred vertically: in a 64 px row with
    // a 40 px photo, its top is 12 px down.
    return QRect(cell.left() + 8, cell.top() + (cell.height() - kSide) / 2, kSide, kSide);
}

QRect FeeRowDelegate::menuRect(const QRect& cell)
{
    return centredDots(cell);
}

QRect FeeRowDelegate::photoRegion(const QRect& cell, const QModelIndex& index) const
{
    return kindOf(index) == CellKind::Person ? photoRect(cell) : QRect();
}

QRect FeeRowDelegate::menuRegion(const QRect& cell, const QModelIndex& index) const
{
    return kindOf(index) == CellKind::Menu ? menuRect(cell) : QRect();
}

QSize FeeRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {120, kRowHeight};
}

void FeeRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect cell = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Even rows take the page background and odd rows are white, so the rows alternate.
    painter->fillRect(cell, index.row() % 2 == 0 ? Theme::background : QColor(Qt::white));

    const QFont regular = Theme::font(14, 400);
    const QFont medium = Theme::font(14, 500);
    const QColor& ink = Theme::grey900;
    const QColor& grey = Theme::slate400;

    switch (kindOf(index)) {
    case CellKind::Text: {
        const QVariant colour = index.data(Qt::ForegroundRole);
        painter->setPen(colour.isValid() ? colour.value<QColor>() : ink);
        painter->setFont(regular);
        const QFontMetrics metrics(regular);
        const QRect area = cell.adjusted(4, 2, -4, -2);
        const QString text = index.data(Qt::DisplayRole).toString();
        // A text too wide for its column goes on two lines; only what two lines cannot hold is
        // shortened (its tooltip has it whole).
        const int wrap = Qt::AlignCenter | Qt::TextWordWrap;
        const QRect wrapped = metrics.boundingRect(area, wrap, text);
        // There are three cases. Text that fits is drawn on one line. Text that fits into two
        // wrapped lines within the area is drawn wrapped. Anything longer is cut on one line with
        // an ellipsis.
        if (metrics.horizontalAdvance(text) <= area.width())
            painter->drawText(area, Qt::AlignCenter, text);
        else if (wrapped.height() <= area.height() && wrapped.width() <= area.width())
            painter->drawText(area, wrap, text);
        else
            painter->drawText(area, Qt::AlignCenter, metrics.elidedText(text, Qt::ElideRight, area.width()));
        break;
    }
    case CellKind::Person: {
        const QRect photoArea = photoRect(cell);
        painter->drawPixmap(photoArea, CirclePhoto::forUrl(index.data(PhotoUrlRole).toString(), kSide));
        // photoArea.right() is the cell's left edge plus 47, so the names start 57 px in, 10 px
        // past the photo, and stop 6 px before the right edge.
        const QRect names = cell.adjusted(photoArea.right() - cell.left() + 10, 0, -6, 0);
        const QFontMetrics nameMetrics(medium);
        const QFontMetrics subMetrics(regular);
        // The name line and the grey line are centred together as one block in the row.
        const int top = cell.top() + (cell.height() - nameMetrics.height() - subMetrics.height()) / 2;
        painter->setFont(medium);
        painter->setPen(ink);
        painter->drawText(
            QRect(names.left(), top, names.width(), nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
            nameMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, names.width()));
        painter->setFont(regular);
        painter->setPen(grey);
        painter->drawText(QRect(names.left(), top + nameMetrics.height(), names.width(), subMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          subMetrics.elidedText(index.data(SubtitleRole).toString(), Qt::ElideRight, names.width()));
        break;
    }
    case CellKind::Badge: {
        const QString path = index.data(IconRole).toString();
        if (!path.isEmpty()) {
            // The badge box is 32 px high, and its width is the cell's width minus 8, capped at
            // 110.
            const QPixmap picture = badge(path, QSize(qMin(cell.width() - 8, 110), 32));
            const QSize size = picture.deviceIndependentSize().toSize();
            // The picture is centred by its device-independent size, not by its pixel size, which
            // is twice as large.
            painter->drawPixmap(QRect(cell.center() - QPoint(size.width() / 2, size.height() / 2), size), picture);
        }
        break;
    }
    case CellKind::Menu: paintMenuDots(painter, menuRect(cell)); break;
    }
    // The focus frame is drawn last so that it lies over the content.
    paintFocusRect(painter, option, cell);
    painter->restore();
}

bool FeeRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    // A cut name or text is read whole from its tooltip.
    const CellKind kind = kindOf(index);
    // Badge and menu cells, and events other than tooltips, get the default handling.
    if (event->type() != QEvent::ToolTip || (kind != CellKind::Text && kind != CellKind::Person))
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QString text = index.data(Qt::DisplayRole).toString();
    if (kind == CellKind::Person && !index.data(SubtitleRole).toString().isEmpty())
        text += QLatin1Char('\n') + index.data(SubtitleRole).toString();
    // With nothing to show, the event is left unhandled and no tooltip appears.
    if (text.isEmpty())
        return false;
    QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
    return true;
}
