#pragma once

#include <QAccessibleWidget>
#include <QHash>

class QListView;

// A list of rows that each do one thing (pick a member, add an item), as a screen reader meets
// it: a list whose children are its rows, each named by its text (the model's accessible text,
// else its display text) and offering one action named as the row's button is ("Submit Fee",
// "view", "Add"). The action does what Enter on the row does: the view's `activated`.
//
// A row is read as showing only while the view shows and the row lies in its visible part.
class AccessibleItemList : public QAccessibleWidget
{
public:
    // Gives `view` this interface; must be called before anything asked the view's accessibility
    // (in the constructor of whatever makes the view).
    static void set(QListView* view, const QString& rowAction);

    explicit AccessibleItemList(QListView* view);
    ~AccessibleItemList() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    QListView* view() const;
    // The rows' interfaces made so far, by row; a row whose model index changed is made anew.
    mutable QHash<int, QAccessible::Id> m_rows;
};
