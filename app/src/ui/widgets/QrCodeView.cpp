/*
 * Turns a text into a QR code and draws it black on white with a two-module quiet zone on each
 * side. Encoding through libqrencode happens once per text change; the result is kept as a
 * one-pixel-per-module greyscale image, dark as 0 and light as 255. Painting the widget and the
 * static render both pass that image to draw, which scales it into a square area and snaps module
 * edges to whole pixels. An empty or unencodable text gives a null image, which draws as a plain
 * white square.
 */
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
    // draw always fills the whole rectangle with white first, so Qt need not clear the background
    // before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setText(text);
}

void QrCodeView::setText(const QString& text)
{
    // The same text is skipped only when it is already encoded or empty; a non-empty text that
    // failed before is encoded again.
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
    // Version 0 lets the library pick the smallest version that fits, at medium error correction;
    // the unique_ptr frees the code on every return path.
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M),
                                                    QRcode_free);
    // Null when the library cannot encode the text, for example when it is too long for any
    // version.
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
    // Modules across, quiet zone included: a 25-module code gives 25 + 2 × 2 = 29.
    const int count = modules.width() + 2 * quietModules;
    const int side = qMin(area.width(), area.height());
    // The code fills the view; module edges are snapped to whole pixels so no module is blurred.
    const qreal module = qreal(side) / count;
    const int left = area.x() + (area.width() - side) / 2;
    const int top = area.y() + (area.height() - side) / 2;
    // Each edge is rounded from its own index rather than summed from rounded widths, so errors
    // never add up and neighbours share an edge. With side 120 and count 29, a module is about
    // 4.14 px; x = 0 starts at origin + round(2 × 4.14) = origin + 8.
    const auto edge = [module](int origin, int index) { return origin + qRound((index + quietModules) * module); };
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int y = 0; y < modules.height(); ++y) {
        const uchar* row = modules.constScanLine(y);
        const int y0 = edge(top, y);
        const int y1 = edge(top, y + 1);
        for (int x = 0; x < modules.width(); ++x)
            if (row[x] == 0) {
                const int x0 = edge(left, x);
                painter.drawRect(QRect(x0, y0, edge(left, x + 1) - x0, y1 - y0));
            }
    }
}

QImage QrCodeView::render(const QString& text, int side)
{
    // No alpha channel is needed; draw fills the whole image before drawing any module.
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
