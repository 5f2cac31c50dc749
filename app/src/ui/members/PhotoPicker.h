#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QToolButton;

// The form's photo: a circle of radius 50 with a small picker icon at its lower right. It shows
// the placeholder, a member's photo from the service, or the file just chosen (then with the
// "change photo" icon). Tapping the icon asks for a file: `pickRequested`.
class PhotoPicker : public QWidget
{
    Q_OBJECT
public:
    explicit PhotoPicker(QWidget* parent = nullptr);

    // The member's current photo from the service ("" or unloadable: the placeholder).
    void showUrl(const QString& url);
    // A newly chosen local file ("" back to the placeholder or URL).
    void showFile(const QString& path);
    QString file() const { return m_file; }
    QToolButton* pickButton() const { return m_button; }

signals:
    void pickRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateIcon();

    QPixmap m_pixmap;
    QPixmap m_urlPixmap;
    QString m_file;
    QToolButton* m_button;
};
