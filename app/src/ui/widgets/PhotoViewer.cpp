/*
 * Covers the host window as its child, stays sized to it by filtering the window's resize events,
 * and is deleted on close. It paints the preview or a placeholder at once, then swaps in the full
 * picture when loadFull delivers a non-null one.
 */
#include "ui/widgets/PhotoViewer.h"

#include "ui/widgets/NetworkImageLoader.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

PhotoViewer* PhotoViewer::open(QWidget* host, const QString& url, const QPixmap& preview)
{
    auto* viewer = new PhotoViewer(host->window(), url, preview);
    viewer->show();
    viewer->raise();
    // Focus is needed for Escape to reach keyPressEvent.
    viewer->setFocus();
    return viewer;
}

PhotoViewer::PhotoViewer(QWidget* window, const QString& url, const QPixmap& preview)
    : QWidget(window)
    , m_pixmap(preview.isNull() ? QPixmap(QStringLiteral(":/lib/assets/images/noProfileimage.jpg")) : preview)
{
    setObjectName(QStringLiteral("photoViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Photo"));
    setGeometry(window->rect());
    window->installEventFilter(this);

    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("photoViewerClose"));
    close->move(16, 16);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    // The viewer is the context, so the callback is dropped if the viewer closes first. A failed
    // load keeps the current picture.
    NetworkImageLoader::instance().loadFull(url, this, [this](const QPixmap& full) {
        if (!full.isNull()) {
            m_pixmap = full;
            update();
        }
    });
}

void PhotoViewer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_pixmap.isNull())
        return;
    // Fits within a 16 px margin: in an 800×600 window a 256×256 picture scales to 568×568 and is
    // drawn at (116, 16).
    const QSize size = m_pixmap.size().scaled(rect().size() - QSize(32, 32), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, m_pixmap);
}

void PhotoViewer::mousePressEvent(QMouseEvent*)
{
    close();
}

void PhotoViewer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

bool PhotoViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
