#pragma once

#include <QFlags>
#include <QList>
#include <QString>

// The tables of a gym's data that kept answers follow (GymVersion): a read route names the tables
// it reads, a write in a Transaction the table it writes.
enum class Table : quint32 {
    Gyms = 1u << 0,
    Admins = 1u << 1,
    Members = 1u << 2,
    Fees = 1u << 3,
    Pendings = 1u << 4,
    Payments = 1u << 5,
    Attendance = 1u << 6,
    Notifications = 1u << 7,
    Expenses = 1u << 8,
    Inventory = 1u << 9,
    Sales = 1u << 10,
    FeeRefusals = 1u << 11,
};
Q_DECLARE_FLAGS(Tables, Table)
Q_DECLARE_OPERATORS_FOR_FLAGS(Tables)

// The table's name in the database, which is also the name its data version is stored under.
QString tableName(Table table);
// The tables of a set, in the order of the enumeration.
QList<Table> tablesIn(Tables tables);
