#pragma once

#include <QString>

// A member's phone number as the front desk typed it ("0300 1234567", "+92 300 1234567",
// "(0300) 123-4567"), made international (country code and number, digits only: "923001234567"),
// the form chat links take. Numbers written the national way get the gym's country code.
class PhoneNumber
{
public:
    struct Reading
    {
        QString digits;  // the international number; "" when it cannot be made
        QString problem; // why not, short enough for a menu entry ("no phone number"); "" when read

        bool isRead() const { return problem.isEmpty(); }
    };

    // Blanks, dashes, dots, slashes and brackets are layout and dropped; a leading "+" or "00"
    // starts an international number ("+92 (0) 300 ..." drops the bracketed trunk 0); a leading
    // 0 is the national trunk prefix, replaced by `countryCode`; any other number is taken as
    // international when it already starts with the country code, else as national without its
    // trunk prefix. Digits of other scripts (Arabic-Indic "٠٣٠٠") count as digits. The result has
    // 8 to 15 digits and does not start with 0, or the reading says what is wrong.
    static Reading international(const QString& typed, const QString& countryCode);

    // The country code of a setting ("92", "+92", "0092", " 92 "): 1 to 3 digits, not starting with
    // 0; "" when the text is no country code.
    static QString countryCodeOf(const QString& setting);
};
