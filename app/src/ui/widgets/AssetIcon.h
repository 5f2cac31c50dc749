#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

class QPainter;
class QRectF;

// Pictures from the embedded assets ("lib/assets/icons/x.svg" or ".png"), drawn at any size. SVGs
// are rendered as vectors; PNGs are scaled smoothly. A tint replaces every drawn colour. A "path"
// that starts with "<svg" is the SVG document itself (icons drawn in code).
class AssetIcon
{
public:
    // ":/lib/assets/..." for a path given as "lib/assets/..."; resource and file paths unchanged.
    static QString resourcePath(const QString& assetPath);

    static QPixmap pixmap(const QString& assetPath, QSize size, qreal devicePixelRatio = 1.0,
                          const QColor& tint = QColor());
    // Draws the picture scaled into `target`, keeping its aspect ratio.
    static void paint(QPainter& painter, const QString& assetPath, const QRectF& target, const QColor& tint = QColor());
    // Whether the picture exists among the assets.
    static bool exists(const QString& assetPath);
};
