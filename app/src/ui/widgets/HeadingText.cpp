/*
 * Sets a label's font, alignment and text colour once in the constructor; setColor can change the
 * colour later through the palette's WindowText role.
 */
#include "ui/widgets/HeadingText.h"

#include "ui/shell/Theme.h"

HeadingText::HeadingText(const QString& text, bool centred, qreal fontSize, quint32 argb, int weight, QWidget* parent)
    : QLabel(text, parent)
    , m_centred(centred)
{
    setFont(Theme::font(fontSize, weight));
    setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeading) | Qt::AlignVCenter);
    setColor(argb);
}

void HeadingText::setColor(quint32 argb)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Theme::fromArgb(argb));
    setPalette(p);
}
