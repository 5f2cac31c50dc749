/*
 * Attaches to a line edit as its child and appends a bullet mask character to its style sheet. It
 * adds a trailing action that toggles masking through setMasked, which keeps the echo mode, icon,
 * text and tooltip in step.
 */
#include "ui/widgets/PasswordEye.h"

#include "ui/widgets/EyeIcon.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>

PasswordEye* PasswordEye::attach(QLineEdit* input)
{
    return new PasswordEye(input);
}

PasswordEye::PasswordEye(QLineEdit* input)
    : QObject(input)
    , m_input(input)
{
    setObjectName(QStringLiteral("passwordEye"));
    m_input->setStyleSheet(m_input->styleSheet() + QStringLiteral("QLineEdit { lineedit-password-character: 8226; }"));
    m_eye = m_input->addAction(EyeIcon::crossed(), QLineEdit::TrailingPosition);
    m_eye->setObjectName(QStringLiteral("passwordEye"));
    connect(m_eye, &QAction::triggered, this, [this] { setMasked(!m_masked); });
    // Called once here so the icon and labels match the masked start.
    setMasked(true);
}

void PasswordEye::setMasked(bool masked)
{
    m_masked = masked;
    // The mask character comes from the style sheet, which a line edit reads on a style change.
    m_input->ensurePolished();
    QEvent styleChange(QEvent::StyleChange);
    QCoreApplication::sendEvent(m_input, &styleChange);
    m_input->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    m_eye->setIcon(masked ? EyeIcon::crossed() : EyeIcon::open());
    const QString text = masked ? QStringLiteral("Show password") : QStringLiteral("Hide password");
    // The text names what the next tap will do.
    m_eye->setText(text);
    m_eye->setToolTip(text);
}
