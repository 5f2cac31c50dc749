/*
 * Lets a widget pick the role a screen reader gives it through dynamic properties, and builds the
 * interfaces from one factory installed once. The factory makes an AccessibleRole for a widget
 * that has the role property and an AccessibleContainer for a plain QWidget or QFrame. A window
 * marked as modal host narrows its children to the modal layer opened last, plus any visible
 * alert. setModalOpen stamps layers with a rising counter and sends ObjectReorder to the host so
 * readers fetch its children again.
 */
#include "ui/shell/AccessibleRole.h"

#include <QAbstractButton>
#include <QVariant>
#include <QWidget>

namespace {

const char* const kRole = "zentaraAccessibleRole";
const char* const kBusy = "zentaraAccessibleBusy";
const char* const kModalHost = "zentaraModalHost";
// On a layer that is open modally: the order it opened in, later ones higher.
const char* const kModalOrder = "zentaraModalOrder";

QAccessibleInterface* roleFactory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    const QVariant role = widget->property(kRole);
    if (role.isValid())
        return new AccessibleRole(widget, QAccessible::Role(role.toInt()), widget->property(kBusy).toBool());
    // Plain widgets and frames: screens, cards and panes.
    if (className == QLatin1String("QWidget") || className == QLatin1String("QFrame"))
        return new AccessibleContainer(widget);
    return nullptr;
}

} // namespace

void AccessibleRole::install()
{
    // Runs once per process, however many widgets call set().
    static const bool installed = [] {
        QAccessible::installFactory(roleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void AccessibleRole::set(QWidget* widget, QAccessible::Role role, bool busy)
{
    install();
    // Stored as an int, which the factory turns back into a role.
    widget->setProperty(kRole, int(role));
    widget->setProperty(kBusy, busy);
}

void AccessibleRole::setModalHost(QWidget* window)
{
    set(window, QAccessible::Window);
    window->setProperty(kModalHost, true);
}

void AccessibleRole::setModalOpen(QWidget* layer, bool open)
{
    // One counter for the whole process, so a later opening always has the higher order. A dialog
    // opened as 1 with a confirmation over it as 2 shows only the confirmation. Closing the
    // confirmation clears its property, and the dialog is top again.
    static qint64 opened = 0;
    layer->setProperty(kModalOrder, open ? QVariant(++opened) : QVariant());
    // The layer's parent widget is taken as the host.
    childrenChanged(layer->parentWidget());
}

void AccessibleRole::childrenChanged(QWidget* window)
{
    // Nothing is sent when no reader is active or the widget is not a modal host.
    if (!window || !window->property(kModalHost).toBool() || !QAccessible::isActive())
        return;
    QAccessibleEvent event(window, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

std::optional<QList<QWidget*>> AccessibleRole::reachable() const
{
    QWidget* host = widget();
    // A widget that is not a host falls back to the plain container's children.
    if (!host->property(kModalHost).toBool())
        return std::nullopt;
    QWidget* top = nullptr;
    for (QObject* child : host->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Child windows are skipped, since they are not layers inside the host.
        const QVariant order = w && !w->isWindow() ? w->property(kModalOrder) : QVariant();
        if (order.isValid() && (!top || order.toLongLong() > top->property(kModalOrder).toLongLong()))
            top = w;
    }
    if (!top)
        return std::nullopt;
    // An alert that is up is read over the dialog.
    QList<QWidget*> shown;
    for (QObject* child : host->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Shown widgets follow the host's child order, not their opening order. A visible alert is
        // kept even when it was not the last layer opened.
        if (w && !w->isWindow()
            && (w == top || (w->property(kRole).toInt() == QAccessible::AlertMessage && w->isVisible())))
            shown.append(w);
    }
    return shown;
}

int AccessibleRole::childCount() const
{
    if (const auto shown = reachable())
        return int(shown->size());
    return AccessibleContainer::childCount();
}

QAccessibleInterface* AccessibleRole::child(int index) const
{
    if (const auto shown = reachable())
        return index >= 0 && index < shown->size() ? QAccessible::queryAccessibleInterface(shown->at(index)) : nullptr;
    return AccessibleContainer::child(index);
}

int AccessibleRole::indexOfChild(const QAccessibleInterface* child) const
{
    if (const auto shown = reachable())
        return child ? int(shown->indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    return AccessibleContainer::indexOfChild(child);
}

QAccessibleInterface* AccessibleRole::childAt(int x, int y) const
{
    if (const auto shown = reachable()) {
        // Tried from the last shown child back, like AccessibleContainer::childAt.
        for (auto it = shown->crbegin(); it != shown->crend(); ++it) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(*it);
            if (iface && iface->rect().contains(x, y))
                return iface;
        }
        return nullptr;
    }
    return AccessibleContainer::childAt(x, y);
}

AccessibleRole::AccessibleRole(QWidget* widget, QAccessible::Role role, bool busy)
    : AccessibleContainer(widget, role)
    , m_busy(busy)
{}

QString AccessibleRole::text(QAccessible::Text t) const
{
    auto* button = qobject_cast<QAbstractButton*>(widget());
    // A button given the Button role reports its text as its value. It also reports that text as
    // its description when it has no description of its own.
    if (button && role() == QAccessible::Button
        && (t == QAccessible::Value || (t == QAccessible::Description && button->accessibleDescription().isEmpty())))
        return button->text();
    return QAccessibleWidget::text(t);
}

QStringList AccessibleRole::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (qobject_cast<QAbstractButton*>(widget()))
        names.prepend(pressAction());
    return names;
}

void AccessibleRole::doAction(const QString& actionName)
{
    auto* button = qobject_cast<QAbstractButton*>(widget());
    if (button && actionName == pressAction()) {
        // A disabled button swallows the press without clicking.
        if (button->isEnabled())
            button->click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QAccessible::State AccessibleRole::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (m_busy)
        state.busy = true;
    // A checkable button (a page's tab) says whether it is the one on.
    if (auto* button = qobject_cast<QAbstractButton*>(widget()); button && button->isCheckable()) {
        state.checkable = true;
        state.checked = button->isChecked();
        // A page tab also reports itself as selected while it is checked.
        if (role() == QAccessible::PageTab) {
            state.selectable = true;
            state.selected = button->isChecked();
        }
    }
    return state;
}
