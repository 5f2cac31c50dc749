/*
 * Reads amount texts strictly as ASCII digits with an optional sign, and compares digit texts by
 * value at any length. It also writes 64-bit amounts with English thousands grouping.
 */
#include "core/AmountText.h"

#include <QLocale>

bool AmountText::isDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

std::optional<qint64> AmountText::wholeNumber(const QString& text, Sign sign)
{
    // With Sign::Minus, "-12" checks "12", but "+12" checks "+12" and fails; a lone "-" leaves an
    // empty rest, which isDigits rejects.
    const bool signAllowed = !text.isEmpty()
        && ((sign != Sign::None && text.front() == QLatin1Char('-'))
            || (sign == Sign::PlusOrMinus && text.front() == QLatin1Char('+')));
    if (!isDigits(signAllowed ? text.mid(1) : text))
        return std::nullopt;
    bool ok = false;
    // The digit check cannot catch size: "99999999999999999999" passes it, and toLongLong then
    // reports failure.
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

int AmountText::compareDigits(const QString& a, const QString& b)
{
    const auto significant = [](const QString& text) {
        qsizetype start = 0;
        // Leading zeros are stripped except the last character, so "000" compares as "0". After
        // that, a longer text is the larger value, and equal lengths compare lexically: "007"
        // against "12" is "7" against "12", giving -1.
        while (start + 1 < text.size() && text.at(start) == QLatin1Char('0'))
            ++start;
        return QStringView(text).mid(start);
    };
    const QStringView x = significant(a);
    const QStringView y = significant(b);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    const int order = x.compare(y);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

QString AmountText::grouped(qint64 value)
{
    // Fixed to English: the desk's figures read the same whatever the machine's locale.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(value);
}
