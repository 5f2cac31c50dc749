#pragma once

#include <QAccessible>
#include <QList>
#include <QStringList>

#include <optional>

// The names a screen reader hears as showing below `root`: every node it reaches by walking the
// children and that is reported neither invisible nor off screen (with `role` given, only nodes of
// that role).
inline QStringList heardAsShowing(QAccessibleInterface* root, std::optional<QAccessible::Role> role = std::nullopt)
{
    QStringList names;
    QList<QAccessibleInterface*> todo{root};
    while (!todo.isEmpty()) {
        QAccessibleInterface* node = todo.takeLast();
        if (!node)
            continue;
        const QAccessible::State state = node->state();
        if (!state.invisible && !state.offscreen && (!role || node->role() == *role))
            names << node->text(QAccessible::Name);
        for (int i = 0; i < node->childCount(); ++i)
            todo << node->child(i);
    }
    return names;
}
