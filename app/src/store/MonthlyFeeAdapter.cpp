/*
 * Maps the fee schedule to box fields 0 to 3 and back, each read as optional text so a missing
 * field stays absent rather than empty. The write starts with the pair count 4, which
 * RecordFields::read reads first.
 */
#include "store/MonthlyFeeAdapter.h"

MonthlyFee MonthlyFeeAdapter::readRecord(const RecordFields& fields) const
{
    MonthlyFee f;
    f.id = fields.optionalText(0);
    f.standard_monthly_fee = fields.optionalText(1);
    f.premium_monthly_fee = fields.optionalText(2);
    f.admission_fee = fields.optionalText(3);
    return f;
}

void MonthlyFeeAdapter::writeRecord(BoxWriter& writer, const MonthlyFee& f) const
{
    writer.writeByte(4);
    writer.writeField(0, f.id);
    writer.writeField(1, f.standard_monthly_fee);
    writer.writeField(2, f.premium_monthly_fee);
    writer.writeField(3, f.admission_fee);
}
