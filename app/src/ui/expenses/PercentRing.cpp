/*
 * Paints a progress ring by hand. setValue stores the clamped fraction and the text, updates the
 * accessible name and asks for a repaint. paintEvent draws a faint track, the filled arc and two
 * text lines inside the ring.
 */
#include "ui/expenses/PercentRing.h"

#include "ui/shell/Theme.h"

#include <QPainter>

#include <algorithm>

PercentRing::PercentRing(const QColor& colour, const QString& caption, QWidget* parent)
    : QWidget(parent)
    , m_colour(colour)
    , m_caption(caption)
{
    setFixedSize(120, 120);
    setValue(0, QStringLiteral("0.0%"));
}

void PercentRing::setValue(double fraction, const QString& percentText)
{
    m_fraction = std::clamp(fraction, 0.0, 1.0);
    m_percentText = percentText;
    setAccessibleName(m_caption + QLatin1Char(' ') + percentText);
    update();
}

void PercentRing::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    constexpr qreal width = 12;
    // The rectangle is inset by half the pen width, so the 12-wide stroke stays inside the 120
    // widget: the ring's path is 108 across.
    const QRectF ring = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    QColor track = m_colour;
    track.setAlpha(45);
    p.setPen(QPen(track, width, Qt::SolidLine, Qt::FlatCap));
    p.drawEllipse(ring);
    // At 0 only the track is drawn.
    if (m_fraction > 0) {
        // A partial arc gets round ends and a full circle gets flat ones. For example, 0.25 gives
        // a span of -1440, which is 90 degrees clockwise from twelve o'clock.
        p.setPen(QPen(m_colour, width, Qt::SolidLine, m_fraction < 1 ? Qt::RoundCap : Qt::FlatCap));
        // Qt counts angles in 1/16 degree, anticlockwise from three o'clock.
        p.drawArc(ring, 90 * 16, -int(m_fraction * 360 * 16));
    }
    p.setPen(Theme::slate600);
    p.setFont(Theme::font(12, 500));
    // The text area is inset one more pen width. The caption fills its top half and hugs the
    // bottom, and the percentage fills the bottom half and hugs the top, so the two lines meet at
    // the centre.
    const QRectF inner = ring.adjusted(width, width, -width, -width);
    p.drawText(QRectF(inner.left(), inner.top(), inner.width(), inner.height() / 2), Qt::AlignHCenter | Qt::AlignBottom,
               m_caption);
    p.setPen(Theme::slate900);
    p.setFont(Theme::font(15, 700));
    p.drawText(QRectF(inner.left(), inner.center().y(), inner.width(), inner.height() / 2),
               Qt::AlignHCenter | Qt::AlignTop, m_percentText);
}
