/*
 * Paints one pixmap, loaded from a path, as large as fits inside the widget, centred, with empty
 * bands on the sides where the proportions differ.
 */
#include "ui/signin/ScaledPicture.h"

#include <QPainter>

ScaledPicture::ScaledPicture(const QString& path, QWidget* parent)
    : QWidget(parent)
    , m_picture(path)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void ScaledPicture::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    // A 1600×900 picture in a 400×400 widget fits to 400×225, leaving about 87 pixels above and
    // below.
    const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), fitted);
    target.moveCenter(rect().center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, m_picture);
}
