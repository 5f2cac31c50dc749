/*
 * Sets the page-tab accessible role and name, and makes the button checkable and auto-exclusive.
 */
#include "ui/widgets/PageTab.h"

#include "ui/shell/AccessibleRole.h"

PageTab::PageTab(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    AccessibleRole::set(this, QAccessible::PageTab);
    setAccessibleName(text);
    setCheckable(true);
    setAutoExclusive(true);
}
