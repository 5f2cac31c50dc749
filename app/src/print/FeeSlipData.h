#pragma once

#include "core/FeePayment.h"
#include "print/SlipHeader.h"

// What a fee slip (and an admission fee slip) prints: the gym's heading and the payment.
struct FeeSlipData
{
    SlipHeader header;
    FeePayment payment;
};
