/*
 * Paints the circular image CirclePhoto gives for m_url, with a focus ring when tabbed to. A click
 * opens PhotoViewer with the cached pixmap if the loader has one. The widget listens to every
 * imageReady from the shared loader and repaints only when the URL is its own.
 */
#include "ui/widgets/MemberPhoto.h"

#include "ui/shell/Theme.h"
#include "ui/widgets/CirclePhoto.h"
#include "ui/widgets/NetworkImageLoader.h"
#include "ui/widgets/PhotoViewer.h"

#include <QPainter>

MemberPhoto::MemberPhoto(int side, QWidget* parent)
    : QAbstractButton(parent)
    , m_side(side)
{
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("Member photo"));
    connect(this, &QAbstractButton::clicked, this, [this] {
        // When nothing is cached, a null QPixmap is passed in place of a picture.
        PhotoViewer::open(this, m_url, NetworkImageLoader::instance().cached(m_url).value_or(QPixmap()));
    });
    connect(&NetworkImageLoader::instance(), &NetworkImageLoader::imageReady, this, [this](const QString& url, bool) {
        // Images for other URLs are ignored. The bool argument is unused, so a failed load
        // repaints too.
        if (url == m_url)
            update();
    });
}

void MemberPhoto::setUrl(const QString& url)
{
    m_url = url;
    update();
}

void MemberPhoto::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPixmap(QRect(0, 0, m_side, m_side), CirclePhoto::forUrl(m_url, m_side));
    // Focus comes only from Tab (TabFocus), so this ring marks keyboard focus.
    if (hasFocus()) {
        p.setPen(QPen(Theme::accent, 2));
        p.drawEllipse(QRectF(1, 1, m_side - 2, m_side - 2));
    }
}
