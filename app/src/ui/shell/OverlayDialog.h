#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

// A modal dialog drawn inside the program's window: a dimmed barrier over everything beneath and a
// white card in the middle. While it is the topmost one open in its window it holds the window for
// mouse and keyboard alike: clicks never reach the screens below, Tab cycles inside the card, and
// focus that anything below tries to take is kept in the card until it closes. On closing, the
// focus goes back to the control that had it when the dialog opened.
class OverlayDialog : public QWidget
{
    Q_OBJECT
public:
    explicit OverlayDialog(QWidget* host, const QString& objectName);
    ~OverlayDialog() override;

    // The card's column; callers add their content to it.
    QVBoxLayout* content() const { return m_content; }
    QWidget* card() const { return m_card; }

    void setBarrierDismissible(bool dismissible) { m_barrierDismissible = dismissible; }
    void setEscapeCloses(bool closes) { m_escapeCloses = closes; }
    void setCardWidth(int width);
    void setCardStyle(int radius, int paddingH, int paddingV);
    // The control that takes the focus when the dialog opens (else the card's first one).
    void setDefaultFocus(QWidget* widget) { m_defaultFocus = widget; }

    // Shows the dialog on top of everything open so far; does not wait.
    void open();
    // Closes with `result`; emits finished once.
    void done(int result);
    bool isOpen() const { return m_open; }

    // The topmost open dialog of `window`, or null.
    static OverlayDialog* topmost(const QWidget* window);

signals:
    void finished(int result);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool holds(const QWidget* widget) const;
    void takeFocus();
    void keepFocus(QWidget* now);
    void giveFocusBack();
    QList<QWidget*> focusableControls() const;

    QWidget* m_card;
    QVBoxLayout* m_content;
    QPointer<QWidget> m_defaultFocus;
    // Where the focus was when the dialog opened, and what tried to take it while it was open.
    QPointer<QWidget> m_returnFocus;
    QPointer<QWidget> m_wantedFocus;
    QMetaObject::Connection m_focusWatch;
    bool m_barrierDismissible = true;
    bool m_escapeCloses = true;
    bool m_open = false;
};
