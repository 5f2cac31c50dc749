#pragma once

#include "core/SalePayment.h"
#include "print/SlipHeader.h"

// What a sales slip prints: the gym's heading and the sale.
struct SaleSlipData
{
    SlipHeader header;
    SalePayment sale;
};
