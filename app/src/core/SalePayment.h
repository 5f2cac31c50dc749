#pragma once

#include <QString>

// One sale at the desk as its confirmation and its slip show it. Amounts come without a currency
// prefix.
struct SalePayment
{
    QString saleId;
    QString name;
    QString sellingPrice;
    QString totalBill;
    QString quantity;
    QString date;
    QString adminName;
};
