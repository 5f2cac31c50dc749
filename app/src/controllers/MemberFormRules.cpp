/*
 * Copies the member form's texts into a Student and judges that Student before it is sent. The
 * registration and edit screens share these rules, and Mode picks which fields count. fill writes
 * every field that check later reads, and total gives the sum of the two fees. check reports
 * incomplete forms before non-numeric ones, so the user fixes empty fields first.
 */
#include "controllers/MemberFormRules.h"

#include "controllers/AddNewStudentController.h"
#include "core/AmountText.h"

#include <algorithm>

QString MemberFormRules::total(const QString& monthlyFee, const QString& admissionFee)
{
    // Each fee that is not a whole number counts as 0. For example, "1500" and "500" give "2000",
    // and "1500" with "" gives "1500".
    return QString::number(AmountText::wholeNumber(monthlyFee, AmountText::Sign::None).value_or(0)
                           + AmountText::wholeNumber(admissionFee, AmountText::Sign::None).value_or(0));
}

// base is taken by value, so the caller's Student is not changed. Fields not written here keep
// base's values.
Student MemberFormRules::fill(Student base, const AddNewStudentController& c, const QString& package,
                              const QString& purpose, Mode mode)
{
    base.name = c.name;
    base.father_name = c.fatherName;
    base.phone = c.phone;
    base.age = c.age;
    base.weight = c.weight;
    base.arm_size = c.arm;
    base.chest_size = c.chest;
    base.belly_size = c.belly;
    base.waist_size = c.waist;
    base.cnic = c.cnic;
    base.package = package;
    base.purpose = purpose;
    base.fee = c.monthlyFee;
    base.admission_fee = c.admissionFee;
    base.total = c.total;
    // In Edit mode, due_fee and joining_date keep base's values, so an edit never changes the
    // member's dues or admission date.
    if (mode == Mode::Registration) {
        base.due_fee = c.pendingFee;
        base.joining_date = c.admissionDate;
    }
    return base;
}

MemberFormRules::Verdict MemberFormRules::check(const Student& m, bool photoChosen, Mode mode)
{
    const bool registration = mode == Mode::Registration;
    // These are the twelve texts that every mode needs. The total is not in this list but is
    // checked for digits below.
    QList<const QString*> required{&m.name,       &m.father_name, &m.phone,    &m.age,  &m.weight, &m.chest_size,
                                   &m.belly_size, &m.waist_size,  &m.arm_size, &m.cnic, &m.fee,    &m.admission_fee};
    if (registration)
        required.append(&m.joining_date);
    bool complete
        = std::none_of(required.cbegin(), required.cend(), [](const QString* text) { return text->isEmpty(); });
    // The placeholder text counts as no choice, just like an empty package.
    complete = complete && !m.package.isEmpty() && m.package != kSelectPackage;
    complete = complete && !m.purpose.isEmpty() && m.purpose != kSelectPurpose;
    // Only a registration needs a photo, so an edit with photoChosen false can still be complete.
    complete = complete && (photoChosen || !registration);
    if (!complete)
        return Verdict::Incomplete;

    // Phone and CNIC are not in this list, so they only need to be non-empty.
    QList<const QString*> numbers{&m.age,        &m.weight, &m.chest_size,    &m.arm_size, &m.belly_size,
                                  &m.waist_size, &m.fee,    &m.admission_fee, &m.total};
    // due_fee is checked only in the mode where fill writes it.
    if (registration)
        numbers.append(&m.due_fee);
    const bool digits
        = std::all_of(numbers.cbegin(), numbers.cend(), [](const QString* text) { return AmountText::isDigits(*text); });
    // Reached only when the form is complete. A form with an empty name and "abc" as age gives
    // Incomplete, not NotNumeric.
    return digits ? Verdict::Ready : Verdict::NotNumeric;
}
