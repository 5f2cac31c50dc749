/*
 * Builds Notice values for the two kinds of feedback and shows them through the Feedback
 * singleton. A None notice shows nothing.
 */
#include "controllers/Notice.h"

Notice Notice::dialog(const QString& title, const QString& message)
{
    Notice notice;
    notice.m_kind = Kind::Dialog;
    notice.m_title = title;
    notice.m_message = message;
    return notice;
}

// The style is only used by snackbars. A dialog keeps the Default style, and show() ignores it.
Notice Notice::snackbar(const QString& title, const QString& message, Feedback::SnackbarStyle style)
{
    Notice notice;
    notice.m_kind = Kind::Snackbar;
    notice.m_title = title;
    notice.m_message = message;
    notice.m_style = style;
    return notice;
}

void Notice::show() const
{
    switch (m_kind) {
    case Kind::None: break;
    case Kind::Dialog: Feedback::instance().showCommonDialog(m_title, m_message); break;
    case Kind::Snackbar: Feedback::instance().showSnackbar(m_title, m_message, m_style); break;
    }
}
