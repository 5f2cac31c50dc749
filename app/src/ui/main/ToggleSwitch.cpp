/*
 * Paints a checkable button as an on/off switch. The rounded track takes its colour from the
 * checked state and gets an outline only while focused, and a white knob sits at the left or right
 * end. The widget is fixed at its size hint.
 */
#include "ui/main/ToggleSwitch.h"

#include "ui/shell/Theme.h"

#include <QPainter>

ToggleSwitch::ToggleSwitch(QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(2, 4, -2, -4);
    painter.setPen(hasFocus() ? QPen(Theme::accentDeep, 2) : Qt::NoPen);
    painter.setBrush(isChecked() ? Theme::accent : Theme::grey400);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // The knob is the height minus 6, so 24 at the 30 px hint. It sits 3 px from the left when
    // off, or from the right when on, for example x = 52 - 24 - 3 = 25.
    const qreal knob = height() - 6;
    const qreal x = isChecked() ? width() - knob - 3 : 3;
    painter.setPen(QPen(Theme::switchEdge, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, 3, knob, knob));
}
