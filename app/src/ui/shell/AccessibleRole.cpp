#include "ui/shell/AccessibleRole.h"

#include <QAbstractButton>
#include <QVariant>
#include <QWidget>

namespace {

const char* const kRole = "zentaraAccessibleRole";
const char* const kBusy = "zentaraAccessibleBusy";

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
