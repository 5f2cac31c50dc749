#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The rules the registration and edit forms share: the package and purpose lists, the digit check
// and the total of the two fees.
class MemberFormRules
{
public:
    static inline const QString kSelectPackage = QStringLiteral("Select Training Package");
    static inline const QString kSelectPurpose = QStringLiteral("Select Training Purpose");
    static inline const QString kStandardPackage = QStringLiteral("Standard Package");
    static inline const QString kSpecialPackage = QStringLiteral("Special Training Package");

    static QStringList packages() { return {kStandardPackage, kSpecialPackage}; }
    static QStringList purposes()
    {
        return {QStringLiteral("Casual Daily Workout"), QStringLiteral("Body Building"), QStringLiteral("Weight Loss")};
    }

    // One or more ASCII digits and nothing else (no sign, space, point or other script's digits).
    static bool isDigits(const QString& text);
    // The text as a whole number when it is one (isDigits and not too large), else none.
    static std::optional<qint64> wholeNumber(const QString& text);
    // The decimal text of monthly + admission, each counted as 0 when it is not a whole number.
    static QString total(const QString& monthlyFee, const QString& admissionFee);
};
