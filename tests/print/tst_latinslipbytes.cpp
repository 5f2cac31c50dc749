// Slips whose text the standard fonts can set are kept byte for byte: the files under
// golden/ were written by the slip builder before names in other scripts could be
// printed, and any change to a Latin slip's bytes (fonts, layout, compression) fails here.
// ZENTARA_WRITE_GOLDEN=1 rewrites them; do that only for an intended change of Latin slips.

#include "SlipSamples.h"
#include "print/SlipBuilder.h"

#include <QDir>
#include <QFile>
#include <QTest>

class tst_LatinSlipBytes : public QObject
{
    Q_OBJECT

private slots:
    void sameBytesAsBefore_data();
    void sameBytesAsBefore();
};

void tst_LatinSlipBytes::sameBytesAsBefore_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("pdf");

    QTest::newRow("fee") << QStringLiteral("fee") << SlipBuilder::feeSlip(feeData());
    QTest::newRow("admission") << QStringLiteral("admission") << SlipBuilder::admissionFeeSlip(feeData());
    QTest::newRow("sale") << QStringLiteral("sale") << SlipBuilder::saleSlip(saleData());

    // 60 characters: wraps in the value column as it always did.
    FeeSlipData longName = feeData();
    longName.payment.name = QStringLiteral("Muhammad Abdul Rahman Siddiqui Qureshi Hashmi Bukhari Gillan");
    longName.payment.fatherName = QString(60, u'W');
    longName.header.gymName = QStringLiteral("The Iron Temple Strength and Conditioning Academy of Gulberg Lahore");
    QTest::newRow("long names") << QStringLiteral("long-names") << SlipBuilder::feeSlip(longName);

    // Letters the standard fonts have beyond ASCII, and a sign no font here has (still '?').
    FeeSlipData accented = feeData();
    accented.payment.name = QStringLiteral("José Müller");
    accented.payment.fatherName = QStringLiteral("Œil \u201Cfils\u201D \u2013 5\u20AC \U0001F4AA");
    QTest::newRow("accented") << QStringLiteral("accented") << SlipBuilder::feeSlip(accented);

    SaleSlipData longProduct = saleData();
    longProduct.sale.name
        = QStringLiteral("Whey Protein Isolate Double Rich Chocolate Flavour 2 kg tub with shaker and scoop");
    QTest::newRow("long product") << QStringLiteral("long-product") << SlipBuilder::saleSlip(longProduct);
}

void tst_LatinSlipBytes::sameBytesAsBefore()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, pdf);
    QVERIFY(!pdf.isEmpty());

    // The test runner names the source tree (tests/CMakeLists.txt).
    const QString source = qEnvironmentVariable("ZENTARA_SOURCE_DIR");
    QVERIFY2(!source.isEmpty(), "ZENTARA_SOURCE_DIR is not set");
    const QString dir = source + QStringLiteral("/tests/print/golden");
    QFile file(dir + u'/' + name + QStringLiteral(".pdf"));
    if (qEnvironmentVariableIntValue("ZENTARA_WRITE_GOLDEN") == 1) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pdf);
        return;
    }
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    QCOMPARE(pdf, file.readAll());
}

QTEST_GUILESS_MAIN(tst_LatinSlipBytes)
#include "tst_latinslipbytes.moc"
