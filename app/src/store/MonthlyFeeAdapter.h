#pragma once

#include "records/MonthlyFee.h"
#include "store/RecordAdapter.h"

// Box form of the fee schedule: 4 optional text fields.
class MonthlyFeeAdapter : public RecordAdapter<MonthlyFee, 2>
{
protected:
    MonthlyFee readRecord(const RecordFields& fields) const override;
    void writeRecord(BoxWriter& writer, const MonthlyFee& f) const override;
};
