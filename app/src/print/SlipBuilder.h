#pragma once

#include "print/FeeSlipData.h"
#include "print/SaleSlipData.h"

#include <QByteArray>

// The three receipts as one-page PDF documents for the 74 mm roll printer.
// Each call builds a new document from the values given; an empty result means
// the PDF library failed.
class SlipBuilder
{
public:
    static QByteArray feeSlip(const FeeSlipData& data);
    static QByteArray admissionFeeSlip(const FeeSlipData& data);
    static QByteArray saleSlip(const SaleSlipData& data);

private:
    // The two fee slips differ only in their title.
    static QByteArray titledFeeSlip(const FeeSlipData& data, const QString& title);
};
