/*
 * Loads a Lottie animation from a file or resource and plays it in a loop while the widget is
 * shown. A timer at the animation's frame rate advances the frame number and asks for a repaint;
 * each paint renders that frame with rlottie into a reused image sized to the widget's device
 * pixels and draws it. A file that fails to open or parse leaves no animation: the timer never
 * starts and nothing is drawn.
 */
#include "ui/shell/LottieView.h"

#include <QFile>
#include <QPainter>

#include <rlottie.h>

LottieView::LottieView(const QString& resource, QWidget* parent)
    : QWidget(parent)
{
    QFile file(resource);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray json = file.readAll();
        m_animation = rlottie::Animation::loadFromData(json.toStdString(), resource.toStdString());
    }
    // A missing or zero frame rate falls back to 30 frames a second; 30 gives an interval of
    // qRound(33.3) = 33 ms, and the interval is never below 1 ms.
    const double rate = m_animation && m_animation->frameRate() > 0 ? m_animation->frameRate() : 30.0;
    m_timer.setInterval(qMax(1, qRound(1000.0 / rate)));
    connect(&m_timer, &QTimer::timeout, this, &LottieView::advance);
    setAttribute(Qt::WA_TranslucentBackground);
}

LottieView::~LottieView() = default;

int LottieView::frameCount() const
{
    return m_animation ? static_cast<int>(m_animation->totalFrame()) : 0;
}

void LottieView::showEvent(QShowEvent*)
{
    if (m_animation)
        m_timer.start();
}

void LottieView::hideEvent(QHideEvent*)
{
    m_timer.stop();
}

void LottieView::advance()
{
    if (!m_animation)
        return;
    // Wraps to frame 0 after the last one; the qMax guards against a total of zero. With 60
    // frames, frame 59 is followed by 0.
    m_frameNumber = (m_frameNumber + 1) % qMax<size_t>(1, m_animation->totalFrame());
    update();
}

void LottieView::paintEvent(QPaintEvent*)
{
    if (!m_animation)
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    // The buffer is reallocated only when the widget's size or pixel ratio changes, and is cleared
    // each time because rlottie draws over it.
    if (m_frame.size() != pixels)
        m_frame = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_frame.fill(Qt::transparent);
    rlottie::Surface surface(reinterpret_cast<uint32_t*>(m_frame.bits()), static_cast<size_t>(pixels.width()),
                             static_cast<size_t>(pixels.height()), static_cast<size_t>(m_frame.bytesPerLine()));
    m_animation->renderSync(m_frameNumber, surface);
    QPainter painter(this);
    QImage frame = m_frame;
    // The ratio makes the device-pixel image draw at the widget's logical size, sharp on
    // high-density screens.
    frame.setDevicePixelRatio(ratio);
    painter.drawImage(QPoint(0, 0), frame);
}
