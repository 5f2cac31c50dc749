/*
 * Reads and writes an Admin as optional text fields numbered 0 to 4, mapped to the same members in
 * both directions.
 */
#include "store/AdminAdapter.h"

Admin AdminAdapter::readRecord(const RecordFields& fields) const
{
    Admin a;
    a.id = fields.optionalText(0);
    a.subscriber_id = fields.optionalText(1);
    a.name = fields.optionalText(2);
    a.type = fields.optionalText(3);
    a.username = fields.optionalText(4);
    return a;
}

void AdminAdapter::writeRecord(BoxWriter& writer, const Admin& a) const
{
    // The leading 5 equals the number of fields written below.
    writer.writeByte(5);
    writer.writeField(0, a.id);
    writer.writeField(1, a.subscriber_id);
    writer.writeField(2, a.name);
    writer.writeField(3, a.type);
    writer.writeField(4, a.username);
}
