#include "core/AmountText.h"

#include <QLocale>

std::optional<qint64> AmountText::wholeNumber(const QString& text)
{
    const qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() == start)
        return std::nullopt;
    for (qsizetype i = start; i < text.size(); ++i)
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString AmountText::grouped(qint64 value)
{
    // Fixed to English: the desk's figures read the same whatever the machine's locale.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(value);
}
