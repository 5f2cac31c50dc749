/*
 * Installs one application-wide event filter that turns an unmodified Return or Enter on a focused
 * push-style button into a click. The filter claims the key for every such button, enabled or not,
 * so it never reaches the button's parents; check boxes, radio buttons and buttons inside a
 * QDialog are passed through untouched.
 */
#include "ui/shell/KeyboardActivation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>

void KeyboardActivation::install()
{
    // A QPointer, so if the filter object were deleted the next install would make a new one; with
    // no application object nothing is installed.
    static QPointer<KeyboardActivation> installed;
    if (installed || !qApp)
        return;
    installed = new KeyboardActivation(qApp);
    qApp->installEventFilter(installed);
}

bool KeyboardActivation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Any modifier but the keypad flag lets the key through, so Shift+Enter and Ctrl+Return keep
    // their meanings.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || !button->hasFocus() || qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)
        || qobject_cast<QDialog*>(button->window()))
        return false;
    // Holding the key down presses once.
    if (!key->isAutoRepeat() && button->isEnabled())
        button->click();
    // The key is consumed even when the button is disabled or the key repeats, so it never falls
    // through to the parents.
    return true;
}
