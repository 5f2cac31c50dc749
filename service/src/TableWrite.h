#pragma once

#include "Tables.h"

// What one statement of a Transaction does to a gym's table, stated where the statement is
// written. A statement that only adds rows (an INSERT that never updates a row instead) leaves
// the kept lists of the table to be brought up to date with the rows after their last id; any
// other write makes them be read whole (GymVersion::changedName).
struct TableWrite
{
    Table table;
    bool onlyAdds;

    static TableWrite adds(Table table) { return {table, true}; }
    static TableWrite changes(Table table) { return {table, false}; }
};
