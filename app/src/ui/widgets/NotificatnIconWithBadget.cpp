/*
 * A 40×40 button that calls the given callback on click and follows Commons::showNotificationIcon.
 * On each change it stores the flag, updates its accessible description and repaints; paintEvent
 * then draws the framed bell, the dot when flagged, and a focus ring.
 */
#include "ui/widgets/NotificatnIconWithBadget.h"

#include "core/Commons.h"
#include "ui/shell/Theme.h"

#include <QPainter>
#include <QSvgRenderer>

NotificatnIconWithBadget::NotificatnIconWithBadget(std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("notificationBell"));
    setAccessibleName(QStringLiteral("Notifications"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(40, 40);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        // An empty callback is skipped, so a bell without a handler does nothing on click.
        if (onTap)
            onTap();
    });
    Commons::showNotificationIcon().subscribe(this, [this](bool shown) {
        m_dot = shown;
        setAccessibleDescription(shown ? QStringLiteral("New notifications") : QString());
        update();
    });
}

void NotificatnIconWithBadget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by 1.5 px so the 1 px border lies wholly inside the widget.
    const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.setPen(QPen(Theme::bellEdge, 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(box, 8, 8);
    // Static, so one renderer loaded once is shared by every bell. The 22 px icon sits at (9, 9)
    // in the 40 px box.
    static QSvgRenderer bell(QStringLiteral(":/lib/assets/icons/noificationIcon.svg"));
    bell.render(&painter, QRectF((width() - 22) / 2.0, (height() - 22) / 2.0, 22, 22));
    if (m_dot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::accent);
        painter.drawEllipse(QPointF(width() - 6, 6), 4.5, 4.5);
    }
    if (hasFocus()) {
        painter.setPen(QPen(Theme::accent, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, 8, 8);
    }
}
