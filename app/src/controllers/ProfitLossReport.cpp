#include "controllers/ProfitLossReport.h"

#include "core/AmountText.h"

#include <cmath>

namespace {

qint64 sum(const QStringList& texts)
{
    qint64 total = 0;
    for (const QString& text : texts)
        total += AmountText::wholeNumber(text).value_or(0);
    return total;
}

double share(qint64 part, qint64 whole)
{
    return std::round(double(part) / double(whole) * 100.0);
}

} // namespace

ProfitLossReport ProfitLossReport::compute(const QStringList& expenseAmounts, const QStringList& feeAmounts,
                                           const QStringList& sellingPrices, const QStringList& profits)
{
    ProfitLossReport r;
    r.expenses = sum(expenseAmounts);
    r.fees = sum(feeAmounts);
    r.sales = sum(sellingPrices);
    r.salesProfit = sum(profits);
    r.income = r.sales + r.fees;
    r.netProfit = r.salesProfit + r.fees - r.expenses;
    if (r.income != 0) {
        r.incomePercent = 100;
        r.netProfitPercent = share(r.netProfit, r.income);
        r.salesPercent = share(r.sales, r.income);
        r.expensesPercent = share(r.expenses, r.income);
    }
    return r;
}

QString ProfitLossReport::feesText() const
{
    return QString::number(fees);
}

QString ProfitLossReport::expensesText() const
{
    return AmountText::grouped(expenses);
}

QString ProfitLossReport::incomeText() const
{
    return AmountText::grouped(income);
}

QString ProfitLossReport::netProfitText() const
{
    return AmountText::grouped(netProfit);
}

QString ProfitLossReport::salesText() const
{
    return AmountText::grouped(sales);
}

QString ProfitLossReport::salesProfitText() const
{
    return AmountText::grouped(salesProfit);
}

QString ProfitLossReport::percentText(double percent)
{
    // -0 would read "-0.0%"
    return QString::number(percent == 0 ? 0.0 : percent, 'f', 1) + QLatin1Char('%');
}
