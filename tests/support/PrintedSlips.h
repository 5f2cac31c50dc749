#pragma once

// The slips the desk printed while an instance lives, in place of the print dialog; the printer
// installed before comes back when it goes.
//
//   PrintedSlips printed;
//   ... press "Print" ...
//   QCOMPARE(printed.fees().size(), 1);
//   QCOMPARE(printed.fees()[0].slip, SlipPrinter::FeeSlip::FeeEntry);

#include "core/SlipPrinter.h"

#include <QList>

#include <memory>

class PrintedSlips
{
public:
    struct Fee
    {
        SlipPrinter::FeeSlip slip;
        FeePayment payment;
    };
    struct Sale
    {
        SlipPrinter::SaleSlip slip;
        SalePayment sale;
    };

    PrintedSlips();
    ~PrintedSlips();
    PrintedSlips(const PrintedSlips&) = delete;
    PrintedSlips& operator=(const PrintedSlips&) = delete;

    QList<Fee> fees() const;
    QList<Sale> sales() const;

private:
    class Recorder;
    std::shared_ptr<Recorder> m_recorder;
    std::shared_ptr<SlipPrinter> m_before;
};
