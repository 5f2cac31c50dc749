// The member form's rules for a registration and an edit: which values must be there, which must
// be digits, what the form writes into the member record, and the fee total.
#include "controllers/AddNewStudentController.h"
#include "controllers/MemberFormRules.h"

#include <QTest>

using Mode = MemberFormRules::Mode;
using Verdict = MemberFormRules::Verdict;

// Registering Mode and Verdict as metatypes lets QTest::addColumn and QFETCH carry them through
// the data table as variants.
Q_DECLARE_METATYPE(MemberFormRules::Mode)
Q_DECLARE_METATYPE(MemberFormRules::Verdict)

namespace {

// A member both forms accept as it is.
Student readyMember()
{
    Student m;
    m.name = "Ali Khan";
    m.father_name = "Aslam";
    m.phone = "0300 1234567";
    m.cnic = "35202-1";
    m.age = "25";
    m.weight = "70";
    m.arm_size = "0";
    m.chest_size = "0";
    m.belly_size = "0";
    m.waist_size = "0";
    // The package comes from the rules' own constant, so this baseline always holds a package the
    // rules recognise, unlike the "Select Training Package" placeholder tested below.
    m.package = MemberFormRules::kStandardPackage;
    m.purpose = "Body Building";
    m.fee = "2000";
    m.admission_fee = "1000";
    // The total matches the fee plus the admission fee (2000 + 1000 = 3000), the same sum the
    // "both" row of total_data expects from total().
    m.total = "3000";
    m.due_fee = "0";
    m.joining_date = "05 Mar, 2025";
    return m;
}

// Maps a row's field column to a pointer-to-member, so check() can overwrite exactly that member
// of the baseline. Only the eleven names listed are known. Any other name gets QHash::value's
// default, a null member pointer, which check() rejects.
QString Student::*fieldNamed(const QString& name)
{
    // Being static, the table is built once on the first call and reused by every row.
    static const QHash<QString, QString Student::*> fields{{"name", &Student::name},
                                                           {"cnic", &Student::cnic},
                                                           {"age", &Student::age},
                                                           {"weight", &Student::weight},
                                                           {"waist_size", &Student::waist_size},
                                                           {"package", &Student::package},
                                                           {"purpose", &Student::purpose},
                                                           {"fee", &Student::fee},
                                                           {"total", &Student::total},
                                                           {"due_fee", &Student::due_fee},
                                                           {"joining_date", &Student::joining_date}};
    return fields.value(name);
}

} // namespace

class tst_MemberFormRules : public QObject
{
    Q_OBJECT

private slots:
    // Each Case becomes two rows, one per Mode, with the same change and photo flag but its own
    // expected verdict. The rows where the two verdicts differ show where an edit is looser: a
    // missing admission date, a missing photo, and an empty or non-digit pending fee are faulted
    // only in registration.
    void check_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("field"); // "" changes nothing
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("photo");
        QTest::addColumn<Verdict>("verdict");
        struct Case
        {
            const char* name;
            const char* field;
            const char* value;
            bool photo;
            Verdict registration;
            Verdict edit;
        };
        // The expected verdicts fix an order between the two checks. An empty fee is Incomplete,
        // so presence is judged before digits for it. An empty total or pending fee is NotNumeric,
        // so those fields are judged by the digit check alone. Plain digits 0-9 are the only ones
        // accepted: a letter, a decimal point, a leading blank, a minus sign and non-ASCII digits
        // all give NotNumeric.
        const Case cases[] = {
            {"all there", "", "", true, Verdict::Ready, Verdict::Ready},
            {"no name", "name", "", true, Verdict::Incomplete, Verdict::Incomplete},
            {"no cnic", "cnic", "", true, Verdict::Incomplete, Verdict::Incomplete},
            {"no waist size", "waist_size", "", true, Verdict::Incomplete, Verdict::Incomplete},
            {"no monthly fee before digits", "fee", "", true, Verdict::Incomplete, Verdict::Incomplete},
            {"package not chosen", "package", "Select Training Package", true, Verdict::Incomplete,
             Verdict::Incomplete},
            {"no package", "package", "", true, Verdict::Incomplete, Verdict::Incomplete},
            {"purpose not chosen", "purpose", "Select Training Purpose", true, Verdict::Incomplete,
             Verdict::Incomplete},
            {"no admission date", "joining_date", "", true, Verdict::Incomplete, Verdict::Ready},
            {"no photo", "", "", false, Verdict::Incomplete, Verdict::Ready},
            {"age with a letter", "age", "2a", true, Verdict::NotNumeric, Verdict::NotNumeric},
            {"age in other digits", "age", "\u0662\u0665", true, Verdict::NotNumeric, Verdict::NotNumeric},
            {"weight with a point", "weight", "70.5", true, Verdict::NotNumeric, Verdict::NotNumeric},
            {"fee with a blank", "fee", " 2000", true, Verdict::NotNumeric, Verdict::NotNumeric},
            {"negative fee", "fee", "-2000", true, Verdict::NotNumeric, Verdict::NotNumeric},
            {"total with a letter", "total", "30a0", true, Verdict::NotNumeric, Verdict::NotNumeric},
            {"empty total is not a number", "total", "", true, Verdict::NotNumeric, Verdict::NotNumeric},
            {"pending fee with a letter", "due_fee", "x", true, Verdict::NotNumeric, Verdict::Ready},
            {"empty pending fee", "due_fee", "", true, Verdict::NotNumeric, Verdict::Ready},
        };
        // addRow formats names printf-style, giving rows such as "registration, no name" and
        // "edit, no name". QString::fromUtf8 keeps the non-ASCII escape in the value intact.
        for (const Case& c : cases) {
            QTest::addRow("registration, %s", c.name)
                << Mode::Registration << QString(c.field) << QString::fromUtf8(c.value) << c.photo << c.registration;
            QTest::addRow("edit, %s", c.name)
                << Mode::Edit << QString(c.field) << QString::fromUtf8(c.value) << c.photo << c.edit;
        }
    }

    // Starts from the ready member, applies the row's single change if there is one, and compares
    // the verdict check() returns for the row's photo flag and mode.
    void check()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, photo);
        QFETCH(Verdict, verdict);
        Student member = readyMember();
        if (!field.isEmpty()) {
            QString Student::*changed = fieldNamed(field);
            // Fails the row on an unknown field name rather than dereferencing a null member
            // pointer.
            QVERIFY(changed);
            member.*changed = value;
        }
        QCOMPARE(MemberFormRules::check(member, photo, mode), verdict);
    }

    // The two modes differ only in where the pending fee and admission date come from.
    // Registration takes the form's texts (150, "05 Mar, 2025"). An edit keeps the base record's
    // values (700, "01 Jan, 2024").
    void fill_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("dueFee");
        QTest::addColumn<QString>("joiningDate");
        QTest::newRow("registration takes pending fee and date") << Mode::Registration << "150"
                                                                 << "05 Mar, 2025";
        QTest::newRow("edit keeps the member's") << Mode::Edit << "700"
                                                 << "01 Jan, 2024";
    }

    void fill()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, dueFee);
        QFETCH(QString, joiningDate);
        // The controller serves here only as the holder of the form's text values that fill()
        // reads.
        AddNewStudentController texts;
        texts.name.set("Sara");
        texts.fatherName.set("Aslam");
        texts.phone.set("0333 9999999");
        texts.cnic.set("35202-9");
        texts.age.set("41");
        texts.weight.set("60");
        texts.arm.set("11");
        texts.chest.set("32");
        texts.belly.set("28");
        texts.waist.set("27");
        texts.monthlyFee.set("3500");
        texts.admissionFee.set("1000");
        texts.total.set("4500");
        texts.pendingFee.set("150");
        texts.admissionDate.set("05 Mar, 2025");

        // The base supplies the id, image path and active flag, which have no form text. Checks
        // 167-169 require fill() to carry them through unchanged in both modes.
        Student base;
        base.local_id = "13";
        base.image_url = "images/13.png";
        base.isActive = "1";
        base.due_fee = "700";
        base.joining_date = "01 Jan, 2024";
        // Package and purpose are passed as separate arguments rather than read from the texts,
        // and the result must hold exactly these values.
        const Student m = MemberFormRules::fill(base, texts, MemberFormRules::kSpecialPackage, "Weight Loss", mode);
        QCOMPARE(m.local_id, "13");
        QCOMPARE(m.image_url, "images/13.png");
        QCOMPARE(m.isActive, "1");
        QCOMPARE(m.name, "Sara");
        QCOMPARE(m.father_name, "Aslam");
        QCOMPARE(m.phone, "0333 9999999");
        QCOMPARE(m.cnic, "35202-9");
        QCOMPARE(m.age, "41");
        QCOMPARE(m.weight, "60");
        QCOMPARE(m.arm_size, "11");
        QCOMPARE(m.chest_size, "32");
        QCOMPARE(m.belly_size, "28");
        QCOMPARE(m.waist_size, "27");
        QCOMPARE(m.package, MemberFormRules::kSpecialPackage);
        QCOMPARE(m.purpose, "Weight Loss");
        QCOMPARE(m.fee, "3500");
        QCOMPARE(m.admission_fee, "1000");
        QCOMPARE(m.total, "4500");
        QCOMPARE(m.due_fee, dueFee);
        QCOMPARE(m.joining_date, joiningDate);
    }

    // Any part that is not plain non-negative digits, or is too large, counts as 0. "20a0" +
    // "1000" gives "1000", "" + "-5" gives "0", and a twenty-digit monthly fee + "1000" gives
    // "1000".
    void total_data()
    {
        QTest::addColumn<QString>("monthly");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("total");
        QTest::newRow("both") << "2000"
                              << "1000"
                              << "3000";
        QTest::newRow("monthly typed over") << "20a0"
                                            << "1000"
                                            << "1000";
        QTest::newRow("admission emptied") << "3500"
                                           << ""
                                           << "3500";
        QTest::newRow("neither") << ""
                                 << "-5"
                                 << "0";
        QTest::newRow("too large counts as 0") << "99999999999999999999"
                                               << "1000"
                                               << "1000";
    }

    void total()
    {
        QFETCH(QString, monthly);
        QFETCH(QString, admission);
        QFETCH(QString, total);
        // The total is compared as a string, so the rules must return the digits without padding
        // or separators.
        QCOMPARE(MemberFormRules::total(monthly, admission), total);
    }
};

// The generated main uses QCoreApplication, since these rules need no widgets.
QTEST_GUILESS_MAIN(tst_MemberFormRules)
#include "tst_member_form_rules.moc"
