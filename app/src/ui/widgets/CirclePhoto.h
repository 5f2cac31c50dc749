#pragma once

#include <QPixmap>
#include <QString>

// Member photos cut to a circle, as lists, headers and dialogs show them. Pictures come from the
// shared loader; the cut copies are kept in the pixmap cache, so a repaint costs a lookup.
class CirclePhoto
{
public:
    static inline const QString kPlaceholder = QStringLiteral(":/lib/assets/images/noProfileimage.jpg");

    // `source` scaled to cover a circle of `side` points and cut to it (transparent outside).
    static QPixmap cut(const QPixmap& source, int side, qreal devicePixelRatio = 2.0);
    // The default avatar in a circle of `side` points.
    static QPixmap placeholder(int side);
    // The photo at `url` from the loader's memory copy; the placeholder while it is not there
    // (a fetch is started, the loader's imageReady tells when to repaint) or when it cannot be had.
    static QPixmap forUrl(const QString& url, int side);
};
