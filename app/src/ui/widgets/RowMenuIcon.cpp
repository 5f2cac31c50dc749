/*
 * Draws a row-menu icon onto a transparent 18 × 18 logical canvas at device pixel ratio 2, so the
 * lines stay sharp on high-density screens. The ink colour is chosen first, then one branch draws
 * the shape for the given kind. Any kind not matched by name, "delete" included, falls to the last
 * branch.
 */
#include "ui/widgets/RowMenuIcon.h"

#include "ui/shell/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QIcon RowMenuIcon::icon(const QString& kind, const QColor& given)
{
    // 36 × 36 device pixels which, at ratio 2, paint as 18 × 18.
    QPixmap pixmap(QSize(18, 18) * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // An explicit colour wins; otherwise "delete" is red and every other kind is grey.
    const QColor ink = given.isValid() ? given : kind == QLatin1String("delete") ? Theme::deleteRed : Theme::grey800;
    // Round caps and joins keep short strokes and corners soft at this size.
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (kind == QLatin1String("view")) {
        QPainterPath eye;
        eye.moveTo(1.5, 9);
        eye.quadTo(9, 1, 16.5, 9);
        eye.quadTo(9, 17, 1.5, 9);
        p.drawPath(eye);
        // The brush is set after the outline is drawn, so only the pupil is filled.
        p.setBrush(ink);
        p.drawEllipse(QPointF(9, 9), 2.4, 2.4);
    } else if (kind == QLatin1String("update")) {
        p.drawLine(QPointF(3, 15), QPointF(13.5, 4.5));
        p.drawLine(QPointF(13.5, 4.5), QPointF(15.5, 6.5));
        p.drawLine(QPointF(15.5, 6.5), QPointF(5, 17));
        p.drawLine(QPointF(3, 15), QPointF(2.5, 17.5));
        p.drawLine(QPointF(2.5, 17.5), QPointF(5, 17));
    } else if (kind == QLatin1String("key")) {
        QPainterPath key;
        key.addEllipse(QPointF(5.5, 9), 3.5, 3.5);
        // Each moveTo starts a new subpath, so the shaft and the teeth are not joined to the ring.
        key.moveTo(9, 9);
        key.lineTo(16, 9);
        key.moveTo(13, 9);
        key.lineTo(13, 12);
        key.moveTo(15.5, 9);
        key.lineTo(15.5, 11.5);
        p.drawPath(key);
    } else if (kind == QLatin1String("print")) {
        p.drawRect(QRectF(5, 2.5, 8, 4));
        p.drawRoundedRect(QRectF(2.5, 6.5, 13, 6.5), 1.5, 1.5);
        // The sheet is filled white and drawn after the body, so it hides the body's outline where
        // they overlap.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 10.5, 8, 5.5));
        p.drawLine(QPointF(6.5, 12.5), QPointF(11.5, 12.5));
        p.drawLine(QPointF(6.5, 14.2), QPointF(11.5, 14.2));
    } else {
        p.drawLine(QPointF(3, 4.5), QPointF(15, 4.5));
        p.drawLine(QPointF(7, 4.5), QPointF(7.5, 2.5));
        p.drawLine(QPointF(7.5, 2.5), QPointF(10.5, 2.5));
        p.drawLine(QPointF(10.5, 2.5), QPointF(11, 4.5));
        p.drawRoundedRect(QRectF(4.5, 4.5, 9, 12), 1.5, 1.5);
        p.drawLine(QPointF(7.5, 7.5), QPointF(7.5, 13.5));
        p.drawLine(QPointF(10.5, 7.5), QPointF(10.5, 13.5));
    }
    return QIcon(pixmap);
}
