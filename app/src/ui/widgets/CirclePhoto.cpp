/*
 * Produces circular avatars of a given side. cut scales a pixmap to cover the circle and clips it.
 * placeholder and forUrl memoise their results in QPixmapCache under keys that hold the side, and
 * forUrl adds the URL to its key. forUrl takes the photo only from the loader's memory copy and
 * starts a fetch when that is missing, returning the placeholder until then. Cache entries may be
 * evicted, in which case the circle is simply cut again.
 */
#include "ui/widgets/CirclePhoto.h"

#include "ui/widgets/NetworkImageLoader.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

QPixmap CirclePhoto::cut(const QPixmap& source, int side, qreal devicePixelRatio)
{
    // At the default ratio of 2.0, a side of 40 gives an 80×80 pixmap.
    QPixmap result(QSize(side, side) * devicePixelRatio);
    result.setDevicePixelRatio(devicePixelRatio);
    result.fill(Qt::transparent);
    // A null source yields a fully transparent pixmap of the right size.
    if (source.isNull())
        return result;
    QPainter p(&result);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addEllipse(QRectF(0, 0, side, side));
    p.setClipPath(clip);
    const QSize pixels = QSize(side, side) * devicePixelRatio;
    // Covering, then cropping the centre: a 300×200 source for 80×80 pixels scales to 120×80 and
    // is read from x = 20.
    const QPixmap scaled = source.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    p.drawPixmap(QRectF(0, 0, side, side), scaled,
                 QRectF((scaled.width() - pixels.width()) / 2.0, (scaled.height() - pixels.height()) / 2.0,
                        pixels.width(), pixels.height()));
    return result;
}

QPixmap CirclePhoto::placeholder(int side)
{
    const QString key = QStringLiteral("circle%1:placeholder").arg(side);
    QPixmap result;
    if (QPixmapCache::find(key, &result))
        return result;
    // The placeholder is cut once for each side and then served from the cache.
    result = cut(QPixmap(kPlaceholder), side);
    QPixmapCache::insert(key, result);
    return result;
}

QPixmap CirclePhoto::forUrl(const QString& url, int side)
{
    // An empty URL never reaches the loader.
    if (url.isEmpty())
        return placeholder(side);
    NetworkImageLoader& loader = NetworkImageLoader::instance();
    const std::optional<QPixmap> source = loader.cached(url);
    if (!source) {
        // URLs that already failed are not fetched again, so they keep the placeholder.
        if (!loader.hasFailed(url))
            loader.prefetch(url);
        // Nothing is cached under the URL's key here, so once the loader holds the photo the next
        // call cuts it.
        return placeholder(side);
    }
    // The side is part of the key, so the same URL at two sizes makes two entries.
    const QString key = QStringLiteral("circle%1:").arg(side) + url;
    QPixmap result;
    if (QPixmapCache::find(key, &result))
        return result;
    result = cut(*source, side);
    QPixmapCache::insert(key, result);
    return result;
}
