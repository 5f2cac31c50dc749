#include "controllers/MemberFormRules.h"

bool MemberFormRules::isDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

std::optional<qint64> MemberFormRules::wholeNumber(const QString& text)
{
    if (!isDigits(text))
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString MemberFormRules::total(const QString& monthlyFee, const QString& admissionFee)
{
    return QString::number(wholeNumber(monthlyFee).value_or(0) + wholeNumber(admissionFee).value_or(0));
}
