/*
 * Maps a subscriber to ten required text fields, indices 0 to 8 and 13, and back; a missing field
 * reads as empty text. Pairs stored at indices 9 to 12 are read by RecordFields but ignored here.
 */
#include "store/SubscriberAdapter.h"

Subscriber SubscriberAdapter::readRecord(const RecordFields& fields) const
{
    Subscriber s;
    s.id = fields.text(0);
    s.gym_name = fields.text(1);
    s.owner_name = fields.text(2);
    s.owner_phone = fields.text(3);
    s.owner_cnic = fields.text(4);
    s.store_name = fields.text(5);
    s.country = fields.text(6);
    s.city = fields.text(7);
    s.address = fields.text(8);
    s.username = fields.text(13);
    return s;
}

void SubscriberAdapter::writeRecord(BoxWriter& writer, const Subscriber& s) const
{
    // Must equal the number of writeField calls that follow, because the reader takes exactly this
    // many pairs.
    writer.writeByte(10);
    writer.writeField(0, s.id);
    writer.writeField(1, s.gym_name);
    writer.writeField(2, s.owner_name);
    writer.writeField(3, s.owner_phone);
    writer.writeField(4, s.owner_cnic);
    writer.writeField(5, s.store_name);
    writer.writeField(6, s.country);
    writer.writeField(7, s.city);
    writer.writeField(8, s.address);
    writer.writeField(13, s.username);
}
