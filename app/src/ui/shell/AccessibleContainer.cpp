/*
 * Narrows a plain widget's accessible children to those that show. shownChildren is rebuilt from
 * QAccessibleWidget's own children on every query. childCount, child, indexOfChild and childAt all
 * answer from that one list, so their indices agree as long as visibility does not change between
 * calls.
 */
#include "ui/shell/AccessibleContainer.h"

#include <QWidget>

AccessibleContainer::AccessibleContainer(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{}

QList<QAccessibleInterface*> AccessibleContainer::shownChildren() const
{
    QList<QAccessibleInterface*> shown;
    // isVisible is false when any ancestor is hidden too, so a screen the window has left gives an
    // empty list.
    if (!widget()->isVisible())
        return shown;
    const int count = QAccessibleWidget::childCount();
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface* iface = QAccessibleWidget::child(i);
        const auto* w = iface ? qobject_cast<const QWidget*>(iface->object()) : nullptr;
        // A child with no widget object is kept. Only a widget hidden itself is dropped, since
        // isHidden does not look at ancestors.
        if (iface && !(w && w->isHidden()))
            shown.append(iface);
    }
    return shown;
}

int AccessibleContainer::childCount() const
{
    return int(shownChildren().size());
}

QAccessibleInterface* AccessibleContainer::child(int index) const
{
    const QList<QAccessibleInterface*> shown = shownChildren();
    return index >= 0 && index < shown.size() ? shown.at(index) : nullptr;
}

int AccessibleContainer::indexOfChild(const QAccessibleInterface* child) const
{
    return child ? int(shownChildren().indexOf(const_cast<QAccessibleInterface*>(child))) : -1;
}

QAccessibleInterface* AccessibleContainer::childAt(int x, int y) const
{
    const QList<QAccessibleInterface*> shown = shownChildren();
    // Searched from the last child back, so a later sibling is tried first where rects overlap.
    for (auto it = shown.crbegin(); it != shown.crend(); ++it)
        if ((*it)->rect().contains(x, y))
            return *it;
    return nullptr;
}
