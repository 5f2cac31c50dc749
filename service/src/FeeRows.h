#pragma once

#include <QString>

// Column lists of the fee record and pending due records as the client reads them.
class FeeRows
{
public:
    static QString selectFees();
    static QString selectPendings();
};
