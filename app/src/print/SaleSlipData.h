#pragma once

#include "print/SlipHeader.h"

#include <QString>

// The seven values of a sales slip. Amounts come without a currency prefix.
struct SaleSlipData
{
    SlipHeader header;
    QString orderId;
    QString productName;
    QString productPrice;
    QString total;
    QString quantity;
    QString date;
    QString adminName;
};
