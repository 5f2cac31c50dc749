// Date and time texts, the strict date conversion, the sign-in state and the observables.
#include "core/Commons.h"
#include "core/ControllerRegistry.h"

#include <QtTest>

class TestCommons : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs a date with the text Commons::formatDate must give: a two-digit day, a
    // three-letter month, a comma, then a four-digit year. The rows cover a padded day, the last
    // day of a year and a leap day.
    void dateText_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("single-digit day keeps its zero") << QDate(2025, 3, 7) << "07 Mar, 2025";
        QTest::newRow("last day of the year") << QDate(2024, 12, 31) << "31 Dec, 2024";
        QTest::newRow("leap day") << QDate(2028, 2, 29) << "29 Feb, 2028";
    }
    // Runs once per row of dateText_data, fetching that row's date and expected text by column
    // name.
    void dateText()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(Commons::formatDate(date), text);
    }

    // Each row gives one time and two expected texts: the 24-hour clock with seconds, and a
    // 12-hour reading without seconds and without a leading zero on the hour. Midnight reads as 12
    // AM and noon as 12 PM; for example, 17:05:09 reads 5:05 PM.
    void timeTexts_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("clock");
        QTest::addColumn<QString>("human");
        QTest::newRow("afternoon") << QTime(17, 5, 9) << "17:05:09"
                                   << "5:05 PM";
        QTest::newRow("midnight") << QTime(0, 0, 0) << "00:00:00"
                                  << "12:00 AM";
        QTest::newRow("noon") << QTime(12, 30, 59) << "12:30:59"
                              << "12:30 PM";
    }
    void timeTexts()
    {
        QFETCH(QTime, time);
        QFETCH(QString, clock);
        QFETCH(QString, human);
        QCOMPARE(Commons::formatTime(time), clock);
        QCOMPARE(Commons::formatTimeHumanRead(time), human);
    }

    // The current date and time change from run to run, so only their shapes are checked. Each
    // pattern is anchored at both ends, so any extra text fails, and the human-read hour may have
    // one or two digits.
    void currentTextsHaveTheirShapes()
    {
        QVERIFY(QRegularExpression("^\\d{2} [A-Z][a-z]{2}, \\d{4}$").match(Commons::getCurrentDate()).hasMatch());
        QVERIFY(QRegularExpression("^\\d{2}:\\d{2}:\\d{2}$").match(Commons::getCurrentTime()).hasMatch());
        QVERIFY(QRegularExpression("^\\d{1,2}:\\d{2} (AM|PM)$").match(Commons::getCurrentTimeHumanRead()).hasMatch());
    }

    // Conversion is strict. Only day-month-year joined by dashes, with a two-digit day and month,
    // is accepted. A day that does not exist on the calendar fails, and nothing may follow the
    // year.
    void convertDateFormat_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected"); // empty: must fail
        QTest::newRow("day-month-year") << "31-12-2024"
                                        << "31 Dec, 2024";
        QTest::newRow("leading zeros") << "07-03-2025"
                                       << "07 Mar, 2025";
        QTest::newRow("year first fails") << "2024-12-31"
                                          << "";
        QTest::newRow("no such day fails") << "31-02-2025"
                                           << "";
        QTest::newRow("slashes fail") << "31/12/2024"
                                      << "";
        QTest::newRow("missing zero fails") << "1-12-2024"
                                            << "";
        QTest::newRow("trailing text fails") << "31-12-2024 "
                                             << "";
        QTest::newRow("empty fails") << ""
                                     << "";
    }
    void convertDateFormat()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        // An empty expected text marks a row where conversion must throw FormatError instead of
        // returning a value.
        if (expected.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(FormatError, Commons::convertDateFormat(input));
        } else {
            QCOMPARE(Commons::convertDateFormat(input), expected);
        }
    }

    // parseDate reads back the text that formatDate writes. A row with an invalid QDate is one
    // where parsing must give no value.
    void parseDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date"); // invalid: not a date of the form
        QTest::newRow("date text") << "05 Mar, 2025" << QDate(2025, 3, 5);
        QTest::newRow("leap day") << "29 Feb, 2028" << QDate(2028, 2, 29);
        QTest::newRow("no such day") << "30 Feb, 2025" << QDate();
        QTest::newRow("missing zero") << "5 Mar, 2025" << QDate();
        QTest::newRow("full month name") << "05 March, 2025" << QDate();
        QTest::newRow("wire date-time form") << "2025-03-05" << QDate();
        QTest::newRow("trailing space") << "05 Mar, 2025 " << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void parseDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        const std::optional<QDate> parsed = Commons::parseDate(text);
        // Comparing has_value with isValid checks both directions: a readable text must give a
        // value and an unreadable one must give none. The date itself is compared only when there
        // is one.
        QCOMPARE(parsed.has_value(), date.isValid());
        if (parsed)
            QCOMPARE(*parsed, date);
    }

    // Type "1" makes a super admin and "0" does not. Setting the admin again replaces the earlier
    // one, so the second check sees only the new type.
    void superAdminIsTypeOne()
    {
        Admin admin;
        admin.type = QStringLiteral("0");
        Commons::setAdmin(admin);
        QVERIFY(!Commons::isSuperAdmin());
        admin.type = QStringLiteral("1");
        Commons::setAdmin(admin);
        QVERIFY(Commons::isSuperAdmin());
    }

    // The subscriber gets the current value at once on subscribing, which is why the empty string
    // comes first in seen. It then gets each set while its context object lives. After viewer is
    // destroyed, setting "Fee" still changes the value but reaches no callback.
    void observableNotifiesLiveViewersOnly()
    {
        Observable<QString> heading{QString()};
        QStringList seen;
        auto viewer = std::make_unique<QObject>();
        heading.subscribe(viewer.get(), [&](const QString& v) { seen << v; });
        heading.set(QStringLiteral("Members"));
        viewer.reset();
        heading.set(QStringLiteral("Fee"));
        QCOMPARE(seen, (QStringList{QString(), QStringLiteral("Members")}));
        QCOMPARE(heading.value(), QStringLiteral("Fee"));
    }

    // The registry keeps one instance per type. findOrPut returns the existing instance on a
    // second call, so value 5 survives. put replaces that instance with a new one, so value is
    // back to 0. After remove, find returns empty.
    void registryKeepsOneInstancePerType()
    {
        // A local struct is a type nothing else can register, so the registry holds nothing for it
        // at the start.
        struct Counter
        {
            int value = 0;
        };
        auto first = ControllerRegistry::findOrPut<Counter>();
        first->value = 5;
        QCOMPARE(ControllerRegistry::findOrPut<Counter>()->value, 5);
        ControllerRegistry::put(std::make_shared<Counter>());
        QCOMPARE(ControllerRegistry::find<Counter>()->value, 0);
        ControllerRegistry::remove<Counter>();
        QVERIFY(!ControllerRegistry::find<Counter>());
    }
};

QTEST_GUILESS_MAIN(TestCommons)
#include "tst_commons.moc"
