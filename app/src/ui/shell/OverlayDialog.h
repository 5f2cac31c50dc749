#pragma once

#include <QWidget>

class QVBoxLayout;

// A modal dialog drawn inside the program's window: a dimmed barrier over everything beneath and a
// white card in the middle. Clicks never reach the screens below while it is open.
class OverlayDialog : public QWidget
{
    Q_OBJECT
public:
    explicit OverlayDialog(QWidget* host, const QString& objectName);

    // The card's column; callers add their content to it.
    QVBoxLayout* content() const { return m_content; }
    QWidget* card() const { return m_card; }

    void setBarrierDismissible(bool dismissible) { m_barrierDismissible = dismissible; }
    void setEscapeCloses(bool closes) { m_escapeCloses = closes; }
    void setCardWidth(int width);
    void setCardStyle(int radius, int paddingH, int paddingV);

    // Shows the dialog on top of everything open so far; does not wait.
    void open();
    // Closes with `result`; emits finished once.
    void done(int result);
    bool isOpen() const { return m_open; }

signals:
    void finished(int result);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_card;
    QVBoxLayout* m_content;
    bool m_barrierDismissible = true;
    bool m_escapeCloses = true;
    bool m_open = false;
};
