#pragma once

#include "records/NotificationCount.h"
#include "store/RecordAdapter.h"

// Box form of the last seen notification count: 2 text fields.
class NotificationCountAdapter : public RecordAdapter<NotificationCount, 3>
{
protected:
    NotificationCount readRecord(const RecordFields& fields) const override;
    void writeRecord(BoxWriter& writer, const NotificationCount& n) const override;
};
