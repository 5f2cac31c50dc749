#pragma once

#include <QIcon>
#include <QList>
#include <QPoint>
#include <QString>
#include <QVariant>

#include <functional>

class QMenu;
class QWidget;

// The pop-up menu behind a row's three dots: one entry per action, in the program's font,
// deleted once closed. Every list with row actions opens its menu through this.
class RowMenu
{
public:
    struct Entry
    {
        QIcon icon; // none for a text-only entry
        QString text;
        QVariant data;      // the action's data, when a caller tells entries apart by it
        QString objectName; // the action's object name, likewise
        std::function<void()> run;
        bool enabled = true; // a disabled entry says why in its text or toolTip
        QString toolTip;     // shown on hover; none when empty
    };

    // Opens the menu, named objectName, at globalPos; entries run with parent as their context.
    // leftwards: the menu opens to the left of the dots at a row's right edge.
    static QMenu* popup(QWidget* parent, const QString& objectName, const QList<Entry>& entries,
                        const QPoint& globalPos, bool leftwards = false);
};
