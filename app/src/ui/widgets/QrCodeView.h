#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// A QR code of a text, drawn black on white with a quiet zone, as large as the view allows.
// An empty text, or one too long for a QR code, draws a blank white square.
class QrCodeView : public QWidget
{
    Q_OBJECT
public:
    explicit QrCodeView(const QString& text = QString(), int side = 120, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    // Whether the current text could be encoded.
    bool hasCode() const { return !m_modules.isNull(); }

    // The code of `text` as an image `side` pixels square (blank when it cannot be encoded).
    static QImage render(const QString& text, int side);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // One pixel per module, without quiet zone; null when there is no code.
    static QImage encode(const QString& text);
    static void draw(QPainter& painter, const QImage& modules, const QRect& area);

    QString m_text;
    QImage m_modules;
};
