#pragma once

#include "core/Observable.h"

#include <QList>
#include <QWidget>

class QAction;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class Textformfield1;

// The layout both sign-in screens share: the picture on the left half; on the right half the logo
// and a centred column 450 wide with a heading, a grey line, the inputs and a full-width "Login".
// The first input takes the keyboard focus when the screen opens, Tab follows the inputs and
// Enter in any input presses "Login".
class SignInPage : public QWidget
{
    Q_OBJECT
public:
    // Whether the password is shown as "•" (initially true).
    bool isPasswordMasked() const { return m_passwordMasked; }
    void setPasswordMasked(bool masked);

    QPushButton* loginButton() const { return m_login; }
    QList<QLineEdit*> inputs() const { return m_inputs; }

protected:
    SignInPage(const QString& heading, const QString& description, QWidget* parent);

    // An input bound both ways to `value`: what is typed is stored there at once, and when the
    // controller changes it (empties it after a sign-in) the input follows.
    QLineEdit* addInput(const QString& label, const QString& hint, Observable<QString>& value,
                        const QString& objectName);
    QLineEdit* addPasswordInput(Observable<QString>& value);
    // Adds "Login" under the inputs and links keyboard order; call after the last input.
    void finishForm();

    virtual void login() = 0;

    void showEvent(QShowEvent* event) override;

private:
    QVBoxLayout* m_column = nullptr;
    QList<QLineEdit*> m_inputs;
    QLineEdit* m_password = nullptr;
    QAction* m_eye = nullptr;
    QPushButton* m_login = nullptr;
    bool m_passwordMasked = true;
    bool m_focusGiven = false;
};
