#include "ui/shell/AccessibleRole.h"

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

QAccessible::State AccessibleRole::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (m_busy)
        state.busy = true;
    return state;
}
