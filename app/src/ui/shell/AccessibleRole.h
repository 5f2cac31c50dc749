#pragma once

#include <QAccessibleWidget>

// Gives a plain widget the role a screen reader should announce: a card drawn as a dialog is a
// dialog, a snackbar an alert, the progress indicator a busy progress bar. Name and description
// stay the widget's accessible name and description.
class AccessibleRole : public QAccessibleWidget
{
public:
    // Must be called before anything asked the widget's accessibility (in its constructor).
    static void set(QWidget* widget, QAccessible::Role role, bool busy = false);

    AccessibleRole(QWidget* widget, QAccessible::Role role, bool busy);
    QAccessible::State state() const override;
    // A button keeps its press action, and the value it shows is read with its name.
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    bool m_busy;
};
