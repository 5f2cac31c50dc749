#pragma once

#include "ui/shell/AccessibleContainer.h"

#include <QList>

#include <optional>

// Gives a plain widget the role a screen reader should announce: a card drawn as a dialog is a
// dialog, a snackbar an alert, the progress indicator a busy progress bar. Name and description
// stay the widget's accessible name and description.
//
// The program's window is a modal host: while a modal layer (a dialog) is open in it, its
// accessible children are the layer opened last (and an alert that is up) only, so a screen
// reader can neither read nor press the controls the layer covers; they come back when it closes.
//
// Like every plain widget, it holds only what shows (AccessibleContainer).
class AccessibleRole : public AccessibleContainer
{
public:
    // Makes plain widgets, and those given a role, answer screen readers as above; done by the
    // first `set`, or by anything that needs it before.
    static void install();
    // Must be called before anything asked the widget's accessibility (in its constructor).
    static void set(QWidget* widget, QAccessible::Role role, bool busy = false);
    static void setModalHost(QWidget* window);
    // Tells assistive tools that the children of `window` changed (a dialog opened or closed).
    static void childrenChanged(QWidget* window);
    // `layer`, a child of a modal host, opened (on top of those open so far) or closed; tells
    // assistive tools.
    static void setModalOpen(QWidget* layer, bool open);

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
