// Dates as the desks send them ("dd MMM, yyyy"): read the same on the first and on every later
// call, valid or not, however many other dates were read in between.
#include "WireDate.h"

#include <QTest>

class TestWireDate : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("a day") << "15 Dec, 2026" << QDate(2026, 12, 15);
        QTest::newRow("leap day") << "29 Feb, 2028" << QDate(2028, 2, 29);
        QTest::newRow("no such day") << "29 Feb, 2027" << QDate();
        QTest::newRow("full month name") << "15 December, 2026" << QDate();
        QTest::newRow("not a date") << "x" << QDate();
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("long") << QString(100000, QLatin1Char('1')) << QDate();
        QTest::newRow("date and more") << "15 Dec, 2026" + QString(40, QLatin1Char(' ')) << QDate();
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        QCOMPARE(WireDate::parse(text), expected);
        QCOMPARE(WireDate::parse(text), expected);
    }

    void manyDatesInBetween()
    {
        QCOMPARE(WireDate::parse("01 Jan, 2027"), QDate(2027, 1, 1));
        QCOMPARE(WireDate::parse("01 Jan, 2O27"), QDate());
        for (int day = 0; day < 1000; ++day) {
            const QDate date = QDate(2020, 1, 1).addDays(day);
            QCOMPARE(WireDate::parse(WireDate::format(date)), date);
        }
        QCOMPARE(WireDate::parse("01 Jan, 2027"), QDate(2027, 1, 1));
        QCOMPARE(WireDate::parse("01 Jan, 2O27"), QDate());
    }
};

QTEST_GUILESS_MAIN(TestWireDate)
#include "tst_wire_date.moc"
