/*
 * Normalises a typed phone number into international digits or a refusal text. Layout signs are
 * dropped, letters and other signs refuse the number, and a national number gets the country code
 * from the gym setting. The result must then be 8 to 15 digits with no leading zero.
 */
#include "core/PhoneNumber.h"

namespace {

constexpr int kShortest = 8; // digits of the shortest international number accepted
constexpr int kLongest = 15; // the most digits an international number has

// A refusal carries empty digits and the problem text.
PhoneNumber::Reading refused(const char* problem)
{
    return {QString(), QString::fromLatin1(problem)};
}

bool isLayout(QChar c)
{
    return c.isSpace() || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('/')
        || c == QLatin1Char('(') || c == QLatin1Char(')') || c.category() == QChar::Punctuation_Dash;
}

} // namespace

QString PhoneNumber::countryCodeOf(const QString& setting)
{
    QString code = setting.trimmed();
    // "+92" and "0092" both give "92"; a code that is left empty, is longer than three, starts
    // with 0 or holds a non-digit gives empty text.
    if (code.startsWith(QLatin1Char('+')))
        code.remove(0, 1);
    else if (code.startsWith(QLatin1String("00")))
        code.remove(0, 2);
    if (code.isEmpty() || code.size() > 3 || code.startsWith(QLatin1Char('0')))
        return {};
    for (const QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    return code;
}

PhoneNumber::Reading PhoneNumber::international(const QString& typed, const QString& countryCode)
{
    QString text = typed.trimmed();
    if (text.isEmpty())
        return refused("no phone number");
    bool international = false;
    if (text.startsWith(QLatin1Char('+'))) {
        international = true;
        text.remove(0, 1);
    } else if (text.startsWith(QLatin1String("00"))) {
        international = true;
        text.remove(0, 2);
    }
    // "+92 (0) 300 ...": the bracketed 0 is dialled only from inside the country.
    if (international)
        text.replace(QLatin1String("(0)"), QString());

    QString digits;
    digits.reserve(text.size());
    bool letters = false;
    bool signs = false;
    for (const QChar c : std::as_const(text)) {
        if (c.isDigit())
            digits.append(QChar(u'0' + c.digitValue()));
        else if (isLayout(c))
            continue;
        else if (c.isLetter())
            letters = true;
        else
            signs = true;
    }
    // Letters are tested before other signs, so a number with both is refused for its letters.
    if (letters)
        return refused("phone number has letters");
    if (signs)
        return refused("phone number has other signs");
    if (digits.isEmpty())
        return refused("no phone number");

    if (!international) {
        const QString code = countryCodeOf(countryCode);
        if (digits.startsWith(QLatin1Char('0'))) {
            if (code.isEmpty())
                return refused("no country code set");
            // With code "92", "0300 1234567" drops its trunk 0 and becomes "923001234567"; without
            // a usable code the national form cannot be completed.
            digits = code + digits.mid(1);
        } else if (!code.isEmpty() && !(digits.startsWith(code) && digits.size() >= code.size() + kShortest - 1)) {
            // A national number typed without its trunk 0 ("300 1234567"); one that starts with the
            // country code and is long enough for it is international already ("923001234567").
            digits = code + digits;
        }
    }
    // Catches a 0 still leading after an international prefix, as in "+0300 1234567".
    if (digits.startsWith(QLatin1Char('0')))
        return refused("phone number cannot be read");
    if (digits.size() < kShortest)
        return refused("phone number too short");
    if (digits.size() > kLongest)
        return refused("phone number too long");
    return {digits, QString()};
}
