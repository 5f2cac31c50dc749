#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// The small drawn icons of the row menus (the program ships no pictures for them): "view",
// "update", "delete" (red unless told), "print" and "key".
class RowMenuIcon
{
public:
    // ink: the line colour; by default grey, red for "delete".
    static QIcon icon(const QString& kind, const QColor& ink = QColor());
};
