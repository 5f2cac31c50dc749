#pragma once

#include <QObject>

class QAction;
class QLineEdit;

// Masks a password input with "•" and puts the eye at its end that shows or hides the text, so
// a password typed at the desk is not read over the operator's shoulder unless they choose to.
class PasswordEye : public QObject
{
    Q_OBJECT
public:
    // Attaches to `input` (owned by it) and masks it.
    static PasswordEye* attach(QLineEdit* input);

    bool isMasked() const { return m_masked; }
    void setMasked(bool masked);
    QAction* action() const { return m_eye; }

private:
    explicit PasswordEye(QLineEdit* input);

    QLineEdit* m_input;
    QAction* m_eye;
    bool m_masked = true;
};
