#pragma once

#include "records/Student.h"

#include <QString>
#include <QStringList>

#include <optional>

class AddNewStudentController;

// The rules the registration and edit forms share: the package and purpose lists, what makes the
// form complete, which values must be digits, and the total of the two fees.
class MemberFormRules
{
public:
    static inline const QString kSelectPackage = QStringLiteral("Select Training Package");
    static inline const QString kSelectPurpose = QStringLiteral("Select Training Purpose");
    static inline const QString kStandardPackage = QStringLiteral("Standard Package");
    static inline const QString kSpecialPackage = QStringLiteral("Special Training Package");

    // A registration also needs the admission date and a photo, and sends the pending fee; an
    // edit keeps the member's date, photo and dues as they are.
    enum class Mode { Registration, Edit };
    enum class Verdict { Ready, Incomplete, NotNumeric };

    static QStringList packages() { return {kStandardPackage, kSpecialPackage}; }
    static QStringList purposes()
    {
        return {QStringLiteral("Casual Daily Workout"), QStringLiteral("Body Building"), QStringLiteral("Weight Loss")};
    }

    // The decimal text of monthly + admission, each counted as 0 when it is not a whole number.
    static QString total(const QString& monthlyFee, const QString& admissionFee);

    // `base` with the form's texts, package and purpose written over it; a registration also
    // takes the pending fee and the admission date.
    static Student fill(Student base, const AddNewStudentController& texts, const QString& package,
                        const QString& purpose, Mode mode);
    // Incomplete when a text the mode needs is empty, the package or purpose is not chosen, or a
    // registration has no photo; then NotNumeric when a measurement or an amount is not digits.
    static Verdict check(const Student& member, bool photoChosen, Mode mode);
};
