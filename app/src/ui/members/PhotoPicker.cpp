/*
 * Draws the form's circular photo and tracks which picture it shows. Three sources compete: the
 * placeholder, a service photo asked for by showUrl and a local file set by showFile. A chosen
 * file takes precedence; the service photo is kept aside in m_urlPixmap so that clearing the file
 * falls back to it. paintEvent clips the current pixmap to the 100-pixel circle on a grey disc.
 */
#include "ui/members/PhotoPicker.h"

#include "ui/shell/Theme.h"
#include "ui/widgets/NetworkImageLoader.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {
// Kept at the circle's size, so a camera-sized file is scaled once, not on every paint.
QPixmap fitted(const QPixmap& pixmap)
{
    // KeepAspectRatioByExpanding covers the square: a 400 by 300 image becomes about 133 by 100,
    // and paintEvent centres it so the circle crops the sides.
    return pixmap.isNull() ? pixmap : pixmap.scaled(100, 100, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}

QPixmap placeholder()
{
    return fitted(QPixmap(QStringLiteral(":/lib/assets/images/noProfileimage.jpg")));
}
} // namespace

PhotoPicker::PhotoPicker(QWidget* parent)
    : QWidget(parent)
    , m_pixmap(placeholder())
{
    setObjectName(QStringLiteral("photoPicker"));
    setFixedSize(100, 100);
    setAccessibleName(QStringLiteral("Member photo"));
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("pickPhotoButton"));
    m_button->setAccessibleName(QStringLiteral("Choose Photo"));
    m_button->setToolTip(QStringLiteral("Choose Photo"));
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setAutoRaise(true);
    m_button->setIconSize(QSize(28, 28));
    m_button->setGeometry(70, 70, 30, 30);
    Theme::mark(m_button, "role", QStringLiteral("plainIcon"));
    connect(m_button, &QToolButton::clicked, this, &PhotoPicker::pickRequested);
    updateIcon();
}

void PhotoPicker::updateIcon()
{
    m_button->setIcon(QIcon(m_file.isEmpty() ? QStringLiteral(":/lib/assets/icons/imagepickerIcon.svg")
                                             : QStringLiteral(":/lib/assets/images/changePhotoIcon.svg")));
}

void PhotoPicker::showUrl(const QString& url)
{
    // The previous service photo is dropped; unless a file is chosen, the placeholder shows until
    // the new one loads.
    m_urlPixmap = QPixmap();
    if (m_file.isEmpty())
        m_pixmap = placeholder();
    NetworkImageLoader::instance().load(url, this, [this](const QPixmap& pixmap) {
        m_urlPixmap = fitted(pixmap);
        // With a file chosen the loaded photo is only stored for later; a failed load leaves the
        // current picture.
        if (m_file.isEmpty() && !pixmap.isNull()) {
            m_pixmap = m_urlPixmap;
            update();
        }
    });
    update();
}

void PhotoPicker::showFile(const QString& path)
{
    m_file = path;
    // Clearing the file shows the loaded service photo, else the placeholder; an unreadable file
    // also shows the placeholder while m_file still records it.
    if (path.isEmpty())
        m_pixmap = m_urlPixmap.isNull() ? placeholder() : m_urlPixmap;
    else {
        const QPixmap chosen(path);
        m_pixmap = chosen.isNull() ? placeholder() : fitted(chosen);
    }
    updateIcon();
    update();
}

void PhotoPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, 100, 100));
    painter.fillPath(circle, Theme::grey200);
    if (!m_pixmap.isNull()) {
        painter.save();
        painter.setClipPath(circle);
        // Centres the pixmap on the circle; a side over 100 gives a negative offset, and the clip
        // path crops the overflow.
        painter.drawPixmap((100 - m_pixmap.width()) / 2, (100 - m_pixmap.height()) / 2, m_pixmap);
        painter.restore();
    }
}
