#pragma once

#include "records/Subscriber.h"
#include "store/RecordAdapter.h"

// Box form of the gym account: 10 text fields, indices 0-8 and 13.
class SubscriberAdapter : public RecordAdapter<Subscriber, 1>
{
protected:
    Subscriber readRecord(const RecordFields& fields) const override;
    void writeRecord(BoxWriter& writer, const Subscriber& s) const override;
};
