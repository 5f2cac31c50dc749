#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The month's figures of the monthly statistics, added up from the texts the three reads return.
// Every text is read as a whole number; one that is not counts as 0.
class ProfitLossReport
{
public:
    // `expenseAmounts` and `feeAmounts`: the records' amounts that are present (records without
    // one are left out); `bills` and `profits`: one of each per sale (what the customer paid for
    // all its pieces, and the profit on all of them). None when a sum would leave the range of
    // whole numbers, rather than a wrapped, wrong figure.
    static std::optional<ProfitLossReport> compute(const QStringList& expenseAmounts, const QStringList& feeAmounts,
                                                   const QStringList& bills, const QStringList& profits);

    qint64 expenses = 0;    // E
    qint64 fees = 0;        // F: money taken
    qint64 sales = 0;       // S: the sales' bills
    qint64 salesProfit = 0; // P
    qint64 income = 0;      // I = S + F
    qint64 netProfit = 0;   // N = P + F - E

    // Shares of the income in whole per cent, rounded in whole numbers with halves away from zero
    // (29 of 200 is 15, -1 of 200 is -1). A month without income has no shares: every
    // percentage, the income's too, is then 0.
    double incomePercent = 0;
    double netProfitPercent = 0;
    double salesPercent = 0;
    double expensesPercent = 0;

    // The fees as plain digits; every other amount with grouped thousands ("12,345", "-1,550").
    QString feesText() const;
    QString expensesText() const;
    QString incomeText() const;
    QString netProfitText() const;
    QString salesText() const;
    QString salesProfitText() const;

    // 35 -> "35.0%", -12 -> "-12.0%".
    static QString percentText(double percent);
    // part / whole in whole per cent, halves away from zero; whole must not be 0.
    static qint64 share(qint64 part, qint64 whole);
};
