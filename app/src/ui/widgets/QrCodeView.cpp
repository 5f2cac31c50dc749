#include "ui/widgets/QrCodeView.h"

#include <QPainter>

#include <qrencode.h>

#include <memory>

namespace {

// Readers need a light margin around the code. The views stand on white cards, which extend it,
// so two modules inside the view leave more room for larger modules.
constexpr int quietModules = 2;

} // namespace

QrCodeView::QrCodeView(const QString& text, int side, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("qrCode"));
    setFixedSize(side, side);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setText(text);
}

void QrCodeView::setText(const QString& text)
{
    if (text == m_text && (hasCode() || text.isEmpty()))
        return;
    m_text = text;
    m_modules = encode(text);
    setAccessibleName(QStringLiteral("QR code"));
    setAccessibleDescription(text);
    update();
}

QImage QrCodeView::encode(const QString& text)
{
    if (text.isEmpty())
        return {};
    const QByteArray utf8 = text.toUtf8();
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M), QRcode_free);
    if (!code)
        return {};
    QImage modules(code->width, code->width, QImage::Format_Grayscale8);
    for (int y = 0; y < code->width; ++y) {
        uchar* row = modules.scanLine(y);
        for (int x = 0; x < code->width; ++x)
            row[x] = (code->data[y * code->width + x] & 1) ? 0 : 255;
    }
    return modules;
}

void QrCodeView::draw(QPainter& painter, const QImage& modules, const QRect& area)
{
    painter.fillRect(area, Qt::white);
    if (modules.isNull())
        return;
    const int count = modules.width() + 2 * quietModules;
    const int side = qMin(area.width(), area.height());
    // Whole pixels per module keep the edges sharp for cameras; very small views fall back to
    // fractional modules rather than cropping the code.
    const qreal module = side >= count ? qreal(side / count) : qreal(side) / count;
    const qreal drawn = module * count;
    const QPointF origin(area.x() + (area.width() - drawn) / 2 + module * quietModules,
                         area.y() + (area.height() - drawn) / 2 + module * quietModules);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int y = 0; y < modules.height(); ++y) {
        const uchar* row = modules.constScanLine(y);
        for (int x = 0; x < modules.width(); ++x)
            if (row[x] == 0)
                painter.drawRect(QRectF(origin.x() + x * module, origin.y() + y * module, module, module));
    }
}

QImage QrCodeView::render(const QString& text, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    QPainter painter(&image);
    draw(painter, encode(text), image.rect());
    return image;
}

void QrCodeView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    draw(painter, m_modules, rect());
}
