#pragma once

#include <QAccessibleWidget>
#include <QList>

#include <optional>

// Gives a plain widget the role a screen reader should announce: a card drawn as a dialog is a
// dialog, a snackbar an alert, the progress indicator a busy progress bar. Name and description
// stay the widget's accessible name and description.
//
// The program's window is a modal host: while a dialog is open in it, its accessible children
// are that topmost dialog (and a snackbar that is up) only, so a screen reader can neither read
// nor press the controls the dialog covers; they come back when it closes.
class AccessibleRole : public QAccessibleWidget
{
public:
    // Must be called before anything asked the widget's accessibility (in its constructor).
    static void set(QWidget* widget, QAccessible::Role role, bool busy = false);
    static void setModalHost(QWidget* window);
    // Tells assistive tools that the children of `window` changed (a dialog opened or closed).
    static void childrenChanged(QWidget* window);

    AccessibleRole(QWidget* widget, QAccessible::Role role, bool busy);
    QAccessible::State state() const override;
    // A button keeps its press action, and the value it shows is read with its name.
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    // The widgets shown as children while a dialog is open, or nothing when none is.
    std::optional<QList<QWidget*>> reachable() const;

    bool m_busy;
};
