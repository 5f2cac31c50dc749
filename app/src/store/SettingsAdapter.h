#pragma once

#include "records/Settings.h"
#include "store/RecordAdapter.h"

// Box form of the local settings: the integer id, then the "Keep Fixed Fee" text.
class SettingsAdapter : public RecordAdapter<Settings, 4>
{
protected:
    Settings readRecord(const RecordFields& fields) const override;
    void writeRecord(BoxWriter& writer, const Settings& s) const override;
};
