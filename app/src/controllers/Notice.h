#pragma once

#include "core/Feedback.h"

#include <QString>

// How a section tells the user of an outcome: the message dialog or a snackbar, with its texts.
// Section controllers state their own Notice and hand it to the shared answer rules.
class Notice
{
public:
    enum class Kind { None, Dialog, Snackbar };

    static Notice none() { return Notice(); }
    static Notice dialog(const QString& title, const QString& message);
    static Notice snackbar(const QString& title, const QString& message,
                           Feedback::SnackbarStyle style = Feedback::SnackbarStyle::Error);

    void show() const;

    Kind kind() const { return m_kind; }
    QString title() const { return m_title; }
    QString message() const { return m_message; }
    Feedback::SnackbarStyle style() const { return m_style; }

private:
    Notice() = default;

    Kind m_kind = Kind::None;
    QString m_title;
    QString m_message;
    Feedback::SnackbarStyle m_style = Feedback::SnackbarStyle::Default;
};
