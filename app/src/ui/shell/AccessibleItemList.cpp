/*
 * Gives a QListView marked through set() an accessible interface whose children are the model's
 * rows. A factory installed once answers only for list views that carry the row-action property,
 * and leaves every other object to other factories. Row interfaces are made lazily by child(),
 * registered with QAccessible, kept by row number in m_rows and deleted with the list.
 */
#include "ui/shell/AccessibleItemList.h"

#include "ui/shell/AccessibleListRow.h"
#include "ui/shell/AccessibleRole.h"

#include <QListView>
#include <QVariant>

namespace {

const char* const kRowAction = "zentaraRowAction";

QAccessibleInterface* itemListFactory(const QString&, QObject* object)
{
    auto* view = qobject_cast<QListView*>(object);
    // No property means set() was never called for this view. Returning null leaves the view to
    // other factories.
    if (!view || !view->property(kRowAction).isValid())
        return nullptr;
    return new AccessibleItemList(view);
}

} // namespace

void AccessibleItemList::set(QListView* view, const QString& rowAction)
{
    AccessibleRole::install();
    // The static initializer runs once per process, so the factory is installed once however many
    // views call set().
    static const bool installed = [] {
        QAccessible::installFactory(itemListFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // Deleting an interface already made for the view makes the next query go through the
    // factories again, where itemListFactory now answers.
    view->setProperty(kRowAction, rowAction);
    // A view made while a screen reader listens has had the plain list interface made already.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(view);
        made && !dynamic_cast<AccessibleItemList*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

AccessibleItemList::AccessibleItemList(QListView* view)
    : QAccessibleWidget(view, QAccessible::List)
{}

AccessibleItemList::~AccessibleItemList()
{
    for (const QAccessible::Id id : std::as_const(m_rows))
        QAccessible::deleteAccessibleInterface(id);
}

QListView* AccessibleItemList::view() const
{
    return static_cast<QListView*>(widget());
}

int AccessibleItemList::childCount() const
{
    const QAbstractItemModel* model = view()->model();
    // Rows are counted under the view's root index. A view with no model has none.
    return model ? model->rowCount(view()->rootIndex()) : 0;
}

QAccessibleInterface* AccessibleItemList::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    const QModelIndex row = view()->model()->index(index, view()->modelColumn(), view()->rootIndex());
    // A cached row is reused only while its persistent index still points at this row. When row 2
    // is removed, for example, the old row 2 index turns invalid. It then differs from the new row
    // 2, so the old interface is deleted and a new one is made.
    if (const auto made = m_rows.constFind(index); made != m_rows.cend()) {
        auto* iface = static_cast<AccessibleListRow*>(QAccessible::accessibleInterface(*made));
        if (iface && iface->index() == row)
            return iface;
        QAccessible::deleteAccessibleInterface(*made);
        m_rows.erase(made);
    }
    auto* iface = new AccessibleListRow(view(), row, view()->property(kRowAction).toString());
    m_rows.insert(index, QAccessible::registerAccessibleInterface(iface));
    return iface;
}

int AccessibleItemList::indexOfChild(const QAccessibleInterface* child) const
{
    // Role and parent are checked before the static cast, so a foreign interface gets -1.
    if (!child || child->role() != QAccessible::ListItem || child->parent() != this)
        return -1;
    const QModelIndex index = static_cast<const AccessibleListRow*>(child)->index();
    return index.isValid() ? index.row() : -1;
}

QAccessibleInterface* AccessibleItemList::childAt(int x, int y) const
{
    // x and y are screen coordinates, mapped into the viewport where indexAt works.
    const QPoint local = view()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = view()->indexAt(local);
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* AccessibleItemList::focusChild() const
{
    const QModelIndex current = view()->currentIndex();
    // A row is the focus child only while the view itself has the keyboard focus.
    return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
}
