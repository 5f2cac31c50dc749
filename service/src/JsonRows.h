#pragma once

#include <QByteArray>

// Rows already written as a compact JSON array. Large lists (a gym's members)
// are rendered row by row into text instead of one big JSON tree.
struct JsonRows
{
    QByteArray array = "[]";
    int count = 0;
};
