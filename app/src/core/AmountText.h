#pragma once

#include <QString>

#include <optional>

// Amounts travel as decimal texts of whole rupees. Forms check them, totals read them back and
// write sums with a comma between groups of three digits. Every reading of such a text is here.
class AmountText
{
public:
    // Which sign may stand before the digits.
    enum class Sign { None, Minus, PlusOrMinus };

    // One or more ASCII digits and nothing else (no sign, blank, point or other script's digits);
    // leading zeros allowed ("007"). Any length: a form may hold more digits than a number can.
    static bool isDigits(const QString& text);
    // The text as a whole number: ASCII digits with an optional leading sign as `sign` allows,
    // nothing else (no blank, point or grouping comma). None for any other text or a number
    // out of range.
    static std::optional<qint64> wholeNumber(const QString& text, Sign sign = Sign::Minus);
    // Two digit texts (isDigits) compared by value however long, without overflow: -1, 0 or 1.
    static int compareDigits(const QString& a, const QString& b);
    // 12345 -> "12,345"; -1550 -> "-1,550"; 0 -> "0".
    static QString grouped(qint64 value);
};
