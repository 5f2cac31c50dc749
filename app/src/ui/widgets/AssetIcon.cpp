/*
 * Draws a picture named by an asset path, an SVG document or an image file path, optionally
 * recoloured. paint resolves the path, renders into an offscreen image at the painter's device
 * pixel ratio, tints it, and then draws that image into the target rectangle. pixmap wraps paint
 * with a fresh transparent pixmap of the requested size and ratio. exists only checks that the
 * resolved path is present.
 */
#include "ui/widgets/AssetIcon.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

QString AssetIcon::resourcePath(const QString& assetPath)
{
    // "lib/assets/icons/x.svg" becomes ":/lib/assets/icons/x.svg"; inline "<svg" text and other
    // paths pass through.
    if (assetPath.startsWith(QLatin1String("lib/")))
        return QStringLiteral(":/") + assetPath;
    return assetPath;
}

bool AssetIcon::exists(const QString& assetPath)
{
    return QFile::exists(resourcePath(assetPath));
}

QPixmap AssetIcon::pixmap(const QString& assetPath, QSize size, qreal devicePixelRatio, const QColor& tint)
{
    // Physical pixels: 24×24 at ratio 2.0 gives 48×48, and setting the ratio keeps it 24×24 in
    // layout terms.
    QPixmap result(size * devicePixelRatio);
    result.setDevicePixelRatio(devicePixelRatio);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    paint(painter, assetPath, QRectF(QPointF(0, 0), QSizeF(size)), tint);
    return result;
}

void AssetIcon::paint(QPainter& painter, const QString& assetPath, const QRectF& target, const QColor& tint)
{
    const QString path = resourcePath(assetPath);
    // A painter with no device falls back to a ratio of 1.0.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QImage image((target.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    // An empty or zero-sized target gives a null image, and nothing is drawn.
    if (image.isNull())
        return;
    image.fill(Qt::transparent);
    {
        // Scoped so this painter finishes with the image before it is drawn onto the caller's
        // painter.
        QPainter inner(&image);
        inner.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const QRectF box(QPointF(0, 0), QSizeF(image.size()));
        // Tested before the extension, so inline SVG text is parsed as markup and not opened as a
        // file.
        if (path.startsWith(QLatin1String("<svg"))) {
            QSvgRenderer renderer(path.toUtf8());
            if (renderer.isValid()) {
                renderer.setAspectRatioMode(Qt::KeepAspectRatio);
                renderer.render(&inner, box);
            }
        } else if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
            QSvgRenderer renderer(path);
            if (renderer.isValid()) {
                renderer.setAspectRatioMode(Qt::KeepAspectRatio);
                renderer.render(&inner, box);
            }
        } else {
            const QImage source(path);
            if (!source.isNull()) {
                // A 100×50 image in a 48×48 box scales to 48×24 and is drawn at y 12.
                const QImage scaled = source.scaled(image.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
                inner.drawImage(
                    QPointF((image.width() - scaled.width()) / 2.0, (image.height() - scaled.height()) / 2.0), scaled);
            }
        }
        if (tint.isValid()) {
            // SourceIn keeps the drawn pixels' alpha and replaces their colour; a default QColor
            // is invalid and leaves the colours as drawn.
            inner.setCompositionMode(QPainter::CompositionMode_SourceIn);
            inner.fillRect(box, tint);
        }
    }
    // With the ratio set, the image covers the target at its logical size instead of being
    // doubled.
    image.setDevicePixelRatio(ratio);
    // Saved and restored so the render hint does not stay on the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
}
