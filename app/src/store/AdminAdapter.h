#pragma once

#include "records/Admin.h"
#include "store/RecordAdapter.h"

// Box form of the signed-in admin: 5 fields; the password is never written.
class AdminAdapter : public RecordAdapter<Admin, 0>
{
protected:
    Admin readRecord(const RecordFields& fields) const override;
    void writeRecord(BoxWriter& writer, const Admin& a) const override;
};
