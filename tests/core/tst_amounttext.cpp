// Amounts as the service sends them and the totals read them: whole rupees as plain decimal text,
// nothing else taken for a number; sums written with their groups of three.
#include "core/AmountText.h"

#include <QTest>

#include <limits>

// Registering Sign lets it be used as a data column and fetched with QFETCH.
Q_DECLARE_METATYPE(AmountText::Sign)

class tst_AmountText : public QObject
{
    Q_OBJECT

private slots:
    // Only ASCII decimal digits with at most a leading minus, within the qint64 range, give a
    // value. Blanks, '+', commas, a point (even "10.0"), exponents, hex, other scripts' digits and
    // an "Rs" prefix all give none.
    void wholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<qint64>("value");
        QTest::newRow("plain") << "2500" << true << qint64(2500);
        QTest::newRow("zero") << "0" << true << qint64(0);
        QTest::newRow("leading zeros") << "007" << true << qint64(7);
        QTest::newRow("negative") << "-1550" << true << qint64(-1550);
        // Both ends of qint64 are read exactly, including the minimum, whose magnitude is one more
        // than the maximum.
        QTest::newRow("largest") << "9223372036854775807" << true << std::numeric_limits<qint64>::max();
        QTest::newRow("smallest") << "-9223372036854775808" << true << std::numeric_limits<qint64>::min();
        // One past the maximum gives no value instead of wrapping round.
        QTest::newRow("one past the largest") << "9223372036854775808" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("minus alone") << "-" << false << qint64(0);
        QTest::newRow("plus sign") << "+5" << false << qint64(0);
        QTest::newRow("blank before") << " 5" << false << qint64(0);
        QTest::newRow("blank after") << "5 " << false << qint64(0);
        QTest::newRow("grouping comma") << "1,000" << false << qint64(0);
        QTest::newRow("point") << "10.5" << false << qint64(0);
        QTest::newRow("point zero") << "10.0" << false << qint64(0);
        QTest::newRow("exponent") << "1e3" << false << qint64(0);
        QTest::newRow("hex") << "0x10" << false << qint64(0);
        QTest::newRow("two minus signs") << "--5" << false << qint64(0);
        QTest::newRow("minus inside") << "5-5" << false << qint64(0);
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0665\u0660") << false << qint64(0);
        QTest::newRow("full-width digits") << QString::fromUtf8("\uff15") << false << qint64(0);
        QTest::newRow("Rs prefix") << "Rs 500" << false << qint64(0);
    }
    void wholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(qint64, value);
        // No value means the text is not a number; the value itself is compared only when there is
        // one.
        const std::optional<qint64> read = AmountText::wholeNumber(text);
        QCOMPARE(read.has_value(), isNumber);
        if (isNumber)
            QCOMPARE(*read, value);
    }

    // The same reader serves the forms (no sign), the service's amounts (a minus) and the
    // notification count (either sign).
    void wholeNumberBySign_data()
    {
        using Sign = AmountText::Sign;
        QTest::addColumn<QString>("text");
        QTest::addColumn<Sign>("sign");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<qint64>("value");
        // Sign::None takes digits only, while Sign::PlusOrMinus also takes one leading '+' or '-'.
        // The one-argument call above takes a minus but refuses '+'.
        QTest::newRow("form: digits") << "2500" << Sign::None << true << qint64(2500);
        QTest::newRow("form: minus refused") << "-5" << Sign::None << false << qint64(0);
        QTest::newRow("form: plus refused") << "+5" << Sign::None << false << qint64(0);
        // Twenty digits exceed qint64, so even plain digits give no value.
        QTest::newRow("form: too large") << "99999999999999999999" << Sign::None << false << qint64(0);
        QTest::newRow("count: plus") << "+7" << Sign::PlusOrMinus << true << qint64(7);
        QTest::newRow("count: minus") << "-2" << Sign::PlusOrMinus << true << qint64(-2);
        // A sign needs at least one digit after it, and only one sign is allowed.
        QTest::newRow("count: sign alone") << "+" << Sign::PlusOrMinus << false << qint64(0);
        QTest::newRow("count: two signs") << "+-2" << Sign::PlusOrMinus << false << qint64(0);
        QTest::newRow("count: blank") << " 7" << Sign::PlusOrMinus << false << qint64(0);
        QTest::newRow("count: empty") << "" << Sign::PlusOrMinus << false << qint64(0);
    }
    void wholeNumberBySign()
    {
        QFETCH(QString, text);
        QFETCH(AmountText::Sign, sign);
        QFETCH(bool, isNumber);
        QFETCH(qint64, value);
        const std::optional<qint64> read = AmountText::wholeNumber(text, sign);
        QCOMPARE(read.has_value(), isNumber);
        if (isNumber)
            QCOMPARE(*read, value);
    }

    // Form texts may be longer than any number: they are compared as digits, never converted.
    void compareDigits_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        // The result is -1, 0 or 1. Leading zeros do not count, more significant digits means
        // larger, and equal lengths are compared digit by digit.
        QTest::newRow("below") << "999" << "1000" << -1;
        QTest::newRow("above") << "1000" << "999" << 1;
        QTest::newRow("equal") << "2500" << "2500" << 0;
        QTest::newRow("leading zeros") << "0070" << "70" << 0;
        QTest::newRow("zero against zeros") << "0" << "000" << 0;
        QTest::newRow("same length") << "1299" << "1300" << -1;
        // These differ only in the last of 23 digits, which is past what qint64 holds, so a
        // comparison by conversion could not order them.
        QTest::newRow("past 64 bits") << "99999999999999999999999" << "99999999999999999999998" << 1;
    }
    void compareDigits()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(AmountText::compareDigits(a, b), order);
        // Swapping the arguments must flip the sign of the result.
        QCOMPARE(AmountText::compareDigits(b, a), -order);
    }

    void isDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("digits");
        // isDigits accepts any non-empty run of ASCII digits, with no length limit, and refuses
        // signs, blanks and non-ASCII digits.
        QTest::newRow("digits") << "007" << true;
        QTest::newRow("very long") << QString(40, QLatin1Char('9')) << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("minus") << "-1" << false;
        QTest::newRow("blank") << "1 2" << false;
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0665") << false;
    }
    void isDigits()
    {
        QFETCH(QString, text);
        QFETCH(bool, digits);
        QCOMPARE(AmountText::isDigits(text), digits);
    }

    void grouped_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        // Commas go every three digits from the right, and a minus stays in front: 123456 becomes
        // "123,456" and −1550 becomes "-1,550".
        QTest::newRow("zero") << qint64(0) << "0";
        QTest::newRow("three digits") << qint64(999) << "999";
        QTest::newRow("four digits") << qint64(1000) << "1,000";
        QTest::newRow("lakh") << qint64(123456) << "123,456";
        QTest::newRow("negative") << qint64(-1550) << "-1,550";
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "9,223,372,036,854,775,807";
    }
    void grouped()
    {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QCOMPARE(AmountText::grouped(value), text);
    }
};

QTEST_GUILESS_MAIN(tst_AmountText)
#include "tst_amounttext.moc"
