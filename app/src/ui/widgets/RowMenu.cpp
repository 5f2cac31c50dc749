/*
 * Builds a QMenu from a list of entries, one action each, with optional icon, data, object name,
 * enabled state and tooltip. Each action's triggered signal runs the entry's function, with parent
 * as the connection's context. The menu opens without blocking and deletes itself once closed; the
 * pointer is returned to the caller.
 */
#include "ui/widgets/RowMenu.h"

#include "ui/shell/Theme.h"

#include <QAction>
#include <QMenu>

QMenu* RowMenu::popup(QWidget* parent, const QString& objectName, const QList<Entry>& entries, const QPoint& globalPos,
                      bool leftwards)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(objectName);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(Theme::font(14, 500));
    for (const Entry& entry : entries) {
        QAction* action = entry.icon.isNull() ? menu->addAction(entry.text) : menu->addAction(entry.icon, entry.text);
        if (entry.data.isValid())
            action->setData(entry.data);
        if (!entry.objectName.isEmpty())
            action->setObjectName(entry.objectName);
        action->setEnabled(entry.enabled);
        if (!entry.toolTip.isEmpty()) {
            action->setToolTip(entry.toolTip);
            // QMenu hides tooltips by default; they are turned on only when some entry has one.
            menu->setToolTipsVisible(true);
        }
        QObject::connect(action, &QAction::triggered, parent, entry.run);
    }
    // Leftwards puts the menu's right edge 32 pixels right of globalPos: a menu 180 wide opens at
    // globalPos.x − 148.
    menu->popup(leftwards ? globalPos - QPoint(menu->sizeHint().width() - 32, 0) : globalPos);
    return menu;
}
