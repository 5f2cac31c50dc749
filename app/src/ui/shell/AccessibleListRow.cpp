/*
 * Answers a screen reader's questions about one list row through a persistent model index and a
 * guarded pointer to its view. A removed row or a destroyed view turns the interface invalid
 * instead of reaching stale data. Text, rect and state are worked out afresh from the view on
 * every call, so they follow scrolling, focus and model changes.
 */
#include "ui/shell/AccessibleListRow.h"

#include <QAbstractItemView>
#include <QListView>
#include <QWidget>

AccessibleListRow::AccessibleListRow(QAbstractItemView* view, const QModelIndex& index, const QString& action)
    : m_view(view)
    , m_index(index)
    , m_action(action)
{}

bool AccessibleListRow::isValid() const
{
    // Both are needed: the QPointer clears when the view is destroyed, and the persistent index
    // turns invalid when its row is removed.
    return m_view && m_index.isValid();
}

QWindow* AccessibleListRow::window() const
{
    return m_view ? m_view->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleListRow::parent() const
{
    return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
}

QString AccessibleListRow::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    switch (t) {
    case QAccessible::Name: {
        const QString spoken = m_index.data(Qt::AccessibleTextRole).toString();
        // The model's accessible text wins. The display text is used only when it is empty.
        return spoken.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : spoken;
    }
    case QAccessible::Description: return m_index.data(Qt::AccessibleDescriptionRole).toString();
    default: return {};
    }
}

QRect AccessibleListRow::rect() const
{
    if (!isValid())
        return {};
    const QRect drawn = m_view->visualRect(m_index);
    // A null visual rect is passed on as empty instead of being moved to the viewport's screen
    // origin.
    if (drawn.isNull())
        return {};
    // visualRect is in viewport coordinates, and moving it by the viewport's screen origin gives
    // screen coordinates.
    return drawn.translated(m_view->viewport()->mapToGlobal(QPoint(0, 0)));
}

QAccessible::State AccessibleListRow::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const auto* list = qobject_cast<const QListView*>(m_view.data());
    const QRect drawn = m_view->visualRect(m_index);
    // Invisible is checked first, so a row is marked offscreen only when it could show but lies
    // outside the viewport's rect.
    if (!m_view->isVisible() || (list && list->isRowHidden(m_index.row())) || drawn.isNull())
        state.invisible = true;
    else if (!m_view->viewport()->rect().intersects(drawn))
        state.offscreen = true;
    state.focusable = true;
    if (m_view->hasFocus() && m_view->currentIndex() == m_index)
        state.focused = true;
    if (!m_view->isEnabled())
        state.disabled = true;
    return state;
}

void* AccessibleListRow::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList AccessibleListRow::actionNames() const
{
    return m_action.isEmpty() ? QStringList() : QStringList{m_action};
}

void AccessibleListRow::doAction(const QString& actionName)
{
    // The name must be this row's one action, and a disabled view ignores it.
    if (actionName != m_action || !isValid() || !m_view->isEnabled())
        return;
    // A copy: what the row does may rebuild the rows.
    const QModelIndex index = m_index;
    // The current index is set before activated fires, as a keyboard Enter would leave it.
    m_view->setCurrentIndex(index);
    emit m_view->activated(index);
}
