/*
 * Builds each reminder from fixed English pieces: a greeting with the member's name isolated, an
 * optional rupee amount, the period or purpose, an optional gym phrase and one shared closing.
 * forMonths hands a single month with a known last payment to forMonth. Otherwise it totals the
 * monthly fee and names the range of months.
 */
#include "core/ReminderMessage.h"

#include "core/AmountText.h"
#include "core/BidiText.h"
#include "core/MonthLists.h"

#include <QLocale>

namespace {

// A fixed English locale, so month names stay English whatever the system locale is.
const QLocale& english()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// The trimmed name is wrapped by BidiText::isolate; a blank name gives "Dear member, ".
QString greeting(const QString& member)
{
    const QString name = member.trimmed();
    return QStringLiteral("Dear ") + (name.isEmpty() ? QStringLiteral("member") : BidiText::isolate(name))
        + QStringLiteral(", ");
}

QString atGym(const QString& gym)
{
    const QString name = gym.trimmed();
    return name.isEmpty() ? QString() : QStringLiteral(" at ") + BidiText::isolate(name);
}

QString monthYear(const QDate& month)
{
    return english().toString(month, QStringLiteral("MMMM yyyy"));
}

const QString& closing()
{
    static const QString text = QStringLiteral(" Please pay at the front desk. Thank you.");
    return text;
}

} // namespace

QString ReminderMessage::rupees(const QString& amount)
{
    const QString text = amount.trimmed();
    if (text.isEmpty())
        return {};
    const std::optional<qint64> whole = AmountText::wholeNumber(text);
    // When AmountText::wholeNumber reads a whole number, AmountText::grouped writes it out again;
    // any other trimmed text follows "Rs " unchanged.
    return QStringLiteral("Rs ") + (whole ? AmountText::grouped(*whole) : text);
}

QString ReminderMessage::forMonth(const QString& gym, const QString& member, const QString& month, const QString& year,
                                  const QString& amount)
{
    const QString owed = rupees(amount);
    // Month and year are joined by one space and trimmed, so a blank year leaves only the month;
    // the result then goes through MonthLists::spelledRight.
    const QString when
        = MonthLists::spelledRight(QStringList{month.trimmed(), year.trimmed()}.join(QLatin1Char(' ')).trimmed());
    return greeting(member) + QStringLiteral("your fee") + (owed.isEmpty() ? QString() : QStringLiteral(" of ") + owed)
        + QStringLiteral(" for ") + when + atGym(gym) + QStringLiteral(" is pending.") + closing();
}

QString ReminderMessage::forMonths(const QString& gym, const QString& member, const QDate& lastPaid, int months,
                                   const QString& monthlyFee)
{
    // The first unpaid month is day 1 of the month after lastPaid: a lastPaid of 2026-01-15 gives
    // 2026-02-01.
    const QDate first = lastPaid.isValid() ? QDate(lastPaid.year(), lastPaid.month(), 1).addMonths(1) : QDate();
    // Zero, negative or one month with a known last payment takes the single-month sentence. An
    // invalid lastPaid always takes the multi-month sentence, with no date range.
    if (months <= 1 && first.isValid())
        return forMonth(gym, member, MonthLists::englishMonthName(first.month()), QString::number(first.year()),
                        monthlyFee);
    // With first 2026-02-01 and months 3, last is 2026-04-01, shown as "(February 2026 to April
    // 2026)".
    const QDate last = first.isValid() ? first.addMonths(months - 1) : QDate();
    const std::optional<qint64> fee = AmountText::wholeNumber(monthlyFee.trimmed());
    // A fee that is not a whole number cannot be multiplied: the message then names no total.
    const QString owed = fee ? rupees(QString::number(*fee * months)) : QString();
    return greeting(member) + QStringLiteral("your fees") + (owed.isEmpty() ? QString() : QStringLiteral(" of ") + owed)
        + QStringLiteral(" for ") + QString::number(months)
        + (months == 1 ? QStringLiteral(" month") : QStringLiteral(" months"))
        + (first.isValid() ? QStringLiteral(" (%1 to %2)").arg(monthYear(first), monthYear(last)) : QString())
        + atGym(gym) + QStringLiteral(" are pending.") + closing();
}

QString ReminderMessage::forDue(const QString& gym, const QString& member, const QString& regarding,
                                const QString& pendingAmount)
{
    const QString owed = rupees(pendingAmount);
    // A blank regarding falls back to "fee", so with no amount either the sentence reads "a part
    // of your fee".
    const QString what
        = regarding.trimmed().isEmpty() ? QStringLiteral("fee") : MonthLists::spelledRight(regarding.trimmed());
    return greeting(member) + (owed.isEmpty() ? QStringLiteral("a part") : owed) + QStringLiteral(" of your ") + what
        + atGym(gym) + QStringLiteral(" is still pending.") + closing();
}
