/*
 * Declares the interface for one list row, which serves as both its accessible interface and its
 * action interface. It has no QObject and no children, and holds its view only through a QPointer,
 * so parent() and window() are looked up from the view on each call.
 */
#pragma once

#include <QAccessibleInterface>
#include <QPersistentModelIndex>
#include <QPointer>

class QAbstractItemView;

// One row of an AccessibleItemList: its text, where it is drawn, whether it shows and has the
// focus, and the one action the row's button does.
class AccessibleListRow : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    AccessibleListRow(QAbstractItemView* view, const QModelIndex& index, const QString& action);

    // AccessibleItemList compares this with the model's current index to decide whether a cached
    // row can be reused.
    QModelIndex index() const { return m_index; }

    bool isValid() const override;
    // No object: the row is a model index, not a widget.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    // The text comes from the model, so setting it does nothing.
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Guarded, so it turns null when the view is destroyed.
    QPointer<QAbstractItemView> m_view;
    // Persistent, so it follows its row when rows above it move, and turns invalid when its row is
    // removed.
    QPersistentModelIndex m_index;
    // Empty means the row offers no action.
    QString m_action;
};
