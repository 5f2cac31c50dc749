#pragma once

#include "print/SlipHeader.h"

#include <QString>

// The nine values of a fee slip (and of an admission fee slip). Amounts come without
// a currency prefix; the slip adds it where it prints one.
struct FeeSlipData
{
    SlipHeader header;
    QString memberId;
    QString memberName;
    QString fatherName;
    QString feeAmount;
    QString month;
    QString year;
    QString date;
    QString pendingAmount;
    QString receivedBy;
};
