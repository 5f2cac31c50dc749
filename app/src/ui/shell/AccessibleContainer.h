#pragma once

#include <QAccessibleWidget>
#include <QList>

// A plain widget (a screen, a card, a pane) as a screen reader meets it: it holds only what shows.
// A child that is hidden is left out, and while the widget itself does not show it holds nothing,
// so a hidden result card or a screen the window has left lends none of its controls or rows to
// the tree.
class AccessibleContainer : public QAccessibleWidget
{
public:
    explicit AccessibleContainer(QWidget* widget, QAccessible::Role role = QAccessible::Client);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

protected:
    // The children a screen reader reaches: those of a plain widget, less what is hidden.
    QList<QAccessibleInterface*> shownChildren() const;
};
