/*
 * Builds the fixed fee and sale slip inputs that the print tests copy and then change field by
 * field, so every test starts from one known header and one known payment or sale.
 */
#pragma once

// The usual slip values the print tests start from.

#include "print/FeeSlipData.h"
#include "print/SaleSlipData.h"

inline FeeSlipData feeData()
{
    return {{QStringLiteral("Iron Temple Gym"), QStringLiteral("03001234567")},
            {.memberId = QStringLiteral("123"),
             .name = QStringLiteral("Ali Khan"),
             .fatherName = QStringLiteral("Ahmed Khan"),
             .amount = QStringLiteral("2500"),
             .pending = QStringLiteral("500"),
             .month = QStringLiteral("January"),
             .year = QStringLiteral("2025"),
             .date = QStringLiteral("05 Mar, 2025"),
             .receivedBy = QStringLiteral("Sara")}};
}

inline SaleSlipData saleData()
{
    // These sale values are positional, so each string lands in the field at the same place in the
    // sale struct's declaration.
    return {{QStringLiteral("Iron Temple Gym"), QStringLiteral("03001234567")},
            {QStringLiteral("77"), QStringLiteral("Whey Protein"), QStringLiteral("9000"), QStringLiteral("18000"),
             QStringLiteral("2"), QStringLiteral("05 Mar, 2025"), QStringLiteral("Bilal")}};
}
