/*
 * Writes the settings as an integer id at field 0 and a text at field 1; missing fields read back
 * as 0 and an empty text.
 */
#include "store/SettingsAdapter.h"

Settings SettingsAdapter::readRecord(const RecordFields& fields) const
{
    Settings s;
    s.id = fields.integer(0, 0);
    s.keepFixedFee = fields.text(1);
    return s;
}

void SettingsAdapter::writeRecord(BoxWriter& writer, const Settings& s) const
{
    writer.writeByte(2);
    writer.writeIntField(0, s.id);
    writer.writeField(1, s.keepFixedFee);
}
