/*
 * A button painted as a drop-down field. It draws a rounded white frame whose border turns to the
 * accent colour with focus. At the right it shows the given icon or, without one, a drawn down
 * arrow. The button's text is shown elided on the left side. Clicking and keyboard pressing come
 * from QAbstractButton; this class only sets up and paints.
 */
#include "ui/widgets/SelectBox.h"

#include "ui/shell/AccessibleRole.h"
#include "ui/shell/Theme.h"

#include <QPainter>
#include <QPainterPath>

SelectBox::SelectBox(const QString& name, const QIcon& icon, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
{
    // Read as "<heading>, button, <value shown>", and pressed like any button.
    AccessibleRole::set(this, QAccessible::Button);
    setAccessibleName(name);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(Theme::font(15, 500));
    // The height is fixed; sizeHint's 220 only suggests a width.
    setFixedHeight(44);
}

QSize SelectBox::sizeHint() const
{
    return {220, 44};
}

void SelectBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset lets the antialiased 1-pixel border cover whole pixels instead of
    // blurring across two.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(hasFocus() ? Theme::accent : Theme::grey400, 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(frame, 6, 6);

    // A 20 × 20 square ending 14 pixels from the right edge, centred vertically.
    const QRect iconRect(width() - 34, (height() - 20) / 2, 20, 20);
    if (!m_icon.isNull()) {
        m_icon.paint(&painter, iconRect);
    } else {
        QPainterPath arrow;
        const QPointF c = QRectF(iconRect).center();
        arrow.moveTo(c.x() - 5, c.y() - 2.5);
        arrow.lineTo(c.x() + 5, c.y() - 2.5);
        arrow.lineTo(c.x(), c.y() + 3.5);
        arrow.closeSubpath();
        painter.fillPath(arrow, Theme::grey700);
    }
    painter.setPen(Theme::grey800);
    painter.setFont(font());
    // 12 pixels on the left, and 44 on the right to clear the icon, which spans width − 34 to
    // width − 14.
    const QRect textRect = rect().adjusted(12, 0, -44, 0);
    // Elided so a long value ends in an ellipsis instead of running under the icon.
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
}
