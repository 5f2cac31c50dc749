/*
 * Maps each Table flag to its database name and expands a set of flags into its single tables.
 */
#include "Tables.h"

QString tableName(Table table)
{
    switch (table) {
    case Table::Gyms: return QStringLiteral("gyms");
    case Table::Admins: return QStringLiteral("admins");
    case Table::Members: return QStringLiteral("members");
    case Table::Fees: return QStringLiteral("fees");
    case Table::Pendings: return QStringLiteral("pendings");
    case Table::Payments: return QStringLiteral("payments");
    case Table::Attendance: return QStringLiteral("attendance");
    case Table::Notifications: return QStringLiteral("notifications");
    case Table::Expenses: return QStringLiteral("expenses");
    case Table::Inventory: return QStringLiteral("inventory");
    case Table::Sales: return QStringLiteral("sales");
    case Table::FeeRefusals: return QStringLiteral("fee_refusals");
    }
    // Reached only for a value outside the enumeration, and gives an empty name.
    return QString();
}

QList<Table> tablesIn(Tables tables)
{
    QList<Table> out;
    // Walks single bits from 1 up to FeeRefusals, the highest flag. For example, Members|Fees
    // (4|8) gives Members, then Fees. The bit != 0 test ends the loop if shifting ever passes the
    // top bit.
    for (quint32 bit = 1; bit != 0 && bit <= quint32(Table::FeeRefusals); bit <<= 1)
        if (tables.testFlag(Table(bit)))
            out.append(Table(bit));
    return out;
}
