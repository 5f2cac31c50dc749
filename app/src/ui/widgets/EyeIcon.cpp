/*
 * Draws the open and crossed eye icons with QPainter and keeps each in a function-local static, so
 * each is drawn once, on first use. draw paints one outline at four pixmap sizes and adds the
 * slash only for the crossed icon.
 */
#include "ui/widgets/EyeIcon.h"

#include "ui/shell/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QIcon EyeIcon::open()
{
    static const QIcon icon = draw(false);
    return icon;
}

QIcon EyeIcon::crossed()
{
    static const QIcon icon = draw(true);
    return icon;
}

QIcon EyeIcon::draw(bool crossed)
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Drawing uses a 24-unit grid scaled to the pixmap: at size 48 the factor is 2, so the 1.8
        // pen becomes 3.6 px.
        painter.scale(size / 24.0, size / 24.0);
        QPen pen(Theme::grey600, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);

        // The lid: two arcs meeting at the corners of the eye.
        QPainterPath lid;
        lid.moveTo(2, 12);
        lid.quadTo(12, 2, 22, 12);
        lid.quadTo(12, 22, 2, 12);
        painter.drawPath(lid);
        painter.drawEllipse(QPointF(12, 12), 3.2, 3.2);
        if (crossed)
            painter.drawLine(QPointF(4, 20), QPointF(20, 4));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
