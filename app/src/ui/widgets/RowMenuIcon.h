#pragma once

#include <QIcon>
#include <QString>

// The small drawn icons of the row menus (the program ships no pictures for them): "view",
// "update", "delete" (red) and "print".
class RowMenuIcon
{
public:
    static QIcon icon(const QString& kind);
};
