#include "ui/shell/AccessibleRole.h"

#include "ui/shell/OverlayDialog.h"
#include "ui/shell/Snackbar.h"

#include <QAbstractButton>
#include <QVariant>
#include <QWidget>

namespace {

const char* const kRole = "zentaraAccessibleRole";
const char* const kBusy = "zentaraAccessibleBusy";
const char* const kModalHost = "zentaraModalHost";

QAccessibleInterface* roleFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    const QVariant role = widget->property(kRole);
    if (!role.isValid())
        return nullptr;
    return new AccessibleRole(widget, QAccessible::Role(role.toInt()), widget->property(kBusy).toBool());
}

} // namespace

void AccessibleRole::set(QWidget* widget, QAccessible::Role role, bool busy)
{
    static const bool installed = [] {
        QAccessible::installFactory(roleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kRole, int(role));
    widget->setProperty(kBusy, busy);
}

void AccessibleRole::setModalHost(QWidget* window)
{
    set(window, QAccessible::Window);
    window->setProperty(kModalHost, true);
}

void AccessibleRole::childrenChanged(QWidget* window)
{
    if (!window || !window->property(kModalHost).toBool() || !QAccessible::isActive())
        return;
    QAccessibleEvent event(window, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

std::optional<QList<QWidget*>> AccessibleRole::reachable() const
{
    QWidget* host = widget();
    if (!host->property(kModalHost).toBool())
        return std::nullopt;
    OverlayDialog* top = OverlayDialog::topmost(host);
    if (!top)
        return std::nullopt;
    QList<QWidget*> shown;
    for (QObject* child : host->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isWindow() && (w == top || (qobject_cast<Snackbar*>(w) && w->isVisible())))
            shown.append(w);
    }
    return shown;
}

int AccessibleRole::childCount() const
{
    if (const auto shown = reachable())
        return int(shown->size());
    return QAccessibleWidget::childCount();
}

QAccessibleInterface* AccessibleRole::child(int index) const
{
    if (const auto shown = reachable())
        return index >= 0 && index < shown->size() ? QAccessible::queryAccessibleInterface(shown->at(index)) : nullptr;
    return QAccessibleWidget::child(index);
}

int AccessibleRole::indexOfChild(const QAccessibleInterface* child) const
{
    if (const auto shown = reachable())
        return child ? int(shown->indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    return QAccessibleWidget::indexOfChild(child);
}

QAccessibleInterface* AccessibleRole::childAt(int x, int y) const
{
    if (const auto shown = reachable()) {
        for (auto it = shown->crbegin(); it != shown->crend(); ++it) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(*it);
            if (iface && iface->rect().contains(x, y))
                return iface;
        }
        return nullptr;
    }
    return QAccessibleWidget::childAt(x, y);
}

AccessibleRole::AccessibleRole(QWidget* widget, QAccessible::Role role, bool busy)
    : QAccessibleWidget(widget, role)
    , m_busy(busy)
{
}

QString AccessibleRole::text(QAccessible::Text t) const
{
    auto* button = qobject_cast<QAbstractButton*>(widget());
    if (button && role() == QAccessible::Button && (t == QAccessible::Value || (t == QAccessible::Description && button->accessibleDescription().isEmpty())))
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
        if (role() == QAccessible::PageTab) {
            state.selectable = true;
            state.selected = button->isChecked();
        }
    }
    return state;
}
