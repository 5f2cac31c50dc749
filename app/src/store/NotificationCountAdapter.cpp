/*
 * Stores the id and count as required texts at indices 0 and 1 after a pair count of 2; a missing
 * one reads back empty.
 */
#include "store/NotificationCountAdapter.h"

NotificationCount NotificationCountAdapter::readRecord(const RecordFields& fields) const
{
    NotificationCount n;
    n.id = fields.text(0);
    n.count = fields.text(1);
    return n;
}

void NotificationCountAdapter::writeRecord(BoxWriter& writer, const NotificationCount& n) const
{
    writer.writeByte(2);
    writer.writeField(0, n.id);
    writer.writeField(1, n.count);
}
