#pragma once

#include <QString>

#include <optional>

// Amounts travel as decimal texts of whole rupees. Totals read them back and write sums with a
// comma between groups of three digits.
class AmountText
{
public:
    // The text as a whole number: ASCII digits with an optional leading "-", nothing else (no
    // blank, "+", point or grouping comma). None for any other text or a number out of range.
    static std::optional<qint64> wholeNumber(const QString& text);
    // 12345 -> "12,345"; -1550 -> "-1,550"; 0 -> "0".
    static QString grouped(qint64 value);
};
