#pragma once

#include <QPixmap>
#include <QWidget>

// A member's photo over the whole window on black, scaled to fit; a click anywhere, Escape or
// "Close" puts it away. It shows the small copy at once (when given) and the full picture once
// fetched.
class PhotoViewer : public QWidget
{
    Q_OBJECT
public:
    // Opens over `host`'s window. `url` "" or unloadable: the placeholder picture.
    static PhotoViewer* open(QWidget* host, const QString& url, const QPixmap& preview = QPixmap());

    QPixmap pixmap() const { return m_pixmap; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PhotoViewer(QWidget* window, const QString& url, const QPixmap& preview);

    QPixmap m_pixmap;
};
