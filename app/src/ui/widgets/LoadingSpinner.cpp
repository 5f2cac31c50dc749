/*
 * Draws a 270-degree arc that a 16 ms timer turns by 6 degrees per tick, repainting each time. The
 * timer runs only between show and hide events, so a hidden spinner costs nothing. page() wraps
 * one spinner in a centred layout, as ListShell uses for its loading page.
 */
#include "ui/widgets/LoadingSpinner.h"

#include "ui/shell/Theme.h"

#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

LoadingSpinner::LoadingSpinner(QWidget* parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("loadingSpinner"));
    setAccessibleName(QStringLiteral("Loading"));
    setFixedSize(40, 40);
    // 16 ms gives about 60 frames a second. At 6 degrees a tick, a full turn takes 60 ticks, about
    // one second.
    m_timer->setInterval(16);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 6) % 360;
        update();
    });
}

QWidget* LoadingSpinner::page(QWidget* parent, const QString& objectName, const QString& accessibleName)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    auto* spinner = new LoadingSpinner(page);
    // Empty names keep the constructor's "loadingSpinner" and "Loading".
    if (!objectName.isEmpty())
        spinner->setObjectName(objectName);
    if (!accessibleName.isEmpty())
        spinner->setAccessibleName(accessibleName);
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    return page;
}

void LoadingSpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_timer->start();
}

void LoadingSpinner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_timer->stop();
}

void LoadingSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Theme::accent, 4);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // The 4-pixel inset keeps the 4-pixel pen inside the 40 x 40 widget.
    const QRectF arc = QRectF(rect()).adjusted(4, 4, -4, -4);
    // QPainter angles are in sixteenths of a degree, and positive values run counter-clockwise.
    // Negating m_angle makes the arc turn clockwise, and the remaining 90 degrees stay open.
    painter.drawArc(arc, -m_angle * 16, 270 * 16);
}
