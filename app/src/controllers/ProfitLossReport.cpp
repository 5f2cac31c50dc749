/*
 * Adds the texts of expenses, fees, bills and profits into 64-bit totals. It then derives income
 * and net profit, failing the whole report on any overflow. Income that is not zero is turned into
 * rounded whole-percent shares. The text accessors format the stored totals for display; share and
 * percentText are helpers that can also be called alone.
 */
#include "controllers/ProfitLossReport.h"

#include "core/AmountText.h"

#include <QtNumeric>

namespace {

// The sum of the texts that are whole numbers; none when it leaves the range.
std::optional<qint64> sum(const QStringList& texts)
{
    qint64 total = 0;
    // A text that wholeNumber rejects adds 0 and the loop goes on; with the default sign rule
    // "-500" counts as -500, while "+500" and "1,500" count as 0.
    for (const QString& text : texts)
        if (qAddOverflow(total, AmountText::wholeNumber(text).value_or(0), &total))
            return std::nullopt;
    return total;
}

} // namespace

// Rounding by (2m + d) / (2d) on magnitudes, sign applied afterwards, gives halves away from zero:
// 29 of 200 is 5800 + 200 = 6000, 6000 / 400 = 15; -1 of 200 is (200 + 200) / 400 = 1, then
// negated to -1.
qint64 ProfitLossReport::share(qint64 part, qint64 whole)
{
    // In 128 bits a hundred times any 64-bit amount fits, and so does the rounding below.
    const __int128 numerator = static_cast<__int128>(part) * 100;
    const __int128 magnitude = numerator < 0 ? -numerator : numerator;
    const __int128 divisor = whole < 0 ? -static_cast<__int128>(whole) : static_cast<__int128>(whole);
    const __int128 rounded = (2 * magnitude + divisor) / (2 * divisor);
    // A zero numerator rounds to 0, so the sign chosen here cannot show.
    const bool negative = (numerator < 0) != (whole < 0);
    return static_cast<qint64>(negative ? -rounded : rounded);
}

std::optional<ProfitLossReport> ProfitLossReport::compute(const QStringList& expenseAmounts,
                                                          const QStringList& feeAmounts, const QStringList& bills,
                                                          const QStringList& profits)
{
    const auto expenses = sum(expenseAmounts);
    const auto fees = sum(feeAmounts);
    const auto sales = sum(bills);
    const auto salesProfit = sum(profits);
    // One unreadable total makes the whole report none, not a report with a gap.
    if (!expenses || !fees || !sales || !salesProfit)
        return std::nullopt;
    ProfitLossReport r;
    r.expenses = *expenses;
    r.fees = *fees;
    r.sales = *sales;
    r.salesProfit = *salesProfit;
    // netProfit is built in place: first P + F, then minus E (P 500, F 1000, E 300 gives 1500,
    // then 1200); the chain stops at the first overflow.
    if (qAddOverflow(r.sales, r.fees, &r.income) || qAddOverflow(r.salesProfit, r.fees, &r.netProfit)
        || qSubOverflow(r.netProfit, r.expenses, &r.netProfit))
        return std::nullopt;
    // Skipping the shares at zero income keeps share from dividing by zero; all four percentages
    // then stay 0.
    if (r.income != 0) {
        r.incomePercent = 100;
        r.netProfitPercent = double(share(r.netProfit, r.income));
        r.salesPercent = double(share(r.sales, r.income));
        r.expensesPercent = double(share(r.expenses, r.income));
    }
    return r;
}

QString ProfitLossReport::feesText() const
{
    // Plain digits, unlike the other totals: 12345 gives "12345".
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
