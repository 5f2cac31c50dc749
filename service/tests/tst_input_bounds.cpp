// What the service accepts is what it stores: dates in their one canonical text,
// whole numbers within a sane bound, texts of a sane length.
#include "ServiceFixture.h"

#include <QJsonArray>
#include <QTest>

// QtTest runs the private slots below in declaration order on this one object. So whatever they
// store through the shared fixture f stays for later slots. Gym A builds up the March, May and
// June expenses of earlier slots, and gym B gains one member per row of the number test.
class TestInputBounds : public QObject
{
    Q_OBJECT
    ServiceFixture f;

    // Returns the "data" array of a GET answer. An answer without that key, such as a refusal,
    // gives an empty array, because QJsonValue::toArray yields one for any value that is not an
    // array. Size checks on a refused list therefore read 0 rather than failing.
    QJsonArray list(const QString& endpoint, const HttpClient::Params& params)
    {
        return f.http().get(endpoint, params).json.value("data").toArray();
    }

private slots:
    // A failing QVERIFY in initTestCase makes QtTest skip every other slot, so no check runs
    // against a half-built service.
    void initTestCase() { QVERIFY(f.setUp()); }

    void datesInAnotherLetterCaseAreStoredCanonically()
    {
        // The member joins on 1 March 2026, before the attendance, fee and expense dates used
        // below.
        const QString member = f.addMember(f.gymA(), "Case", "01 Mar, 2026");
        QVERIFY(!member.isEmpty());
        // Every call sends the same member, time and gym, and only the letter case of the month in
        // the date differs. A second success would mean the service kept two spellings of one day
        // as two days.
        const auto mark = [&](const QString& date) {
            return f.http().get("markStudentAttendance",
                                {{"id", member},
                                 {"month", "March"},
                                 {"year", "2026"},
                                 {"date", date},
                                 {"time", "08:00:00"},
                                 {"comingFeeDate", "01 Apr, 2026"},
                                 {"gymId", f.gymA()}});
        };
        // The all-lower-case spelling goes first. The later "Mar" and "MAR" calls can then be
        // refused only if that first one was stored as the same day.
        QCOMPARE(mark("05 mar, 2026").message(), QString("Attendance Marked Successfully"));
        QCOMPARE(mark("05 Mar, 2026").message(), QString("Attendance Already Marked"));
        QCOMPARE(mark("05 MAR, 2026").message(), QString("Attendance Already Marked"));
        // Asking with the canonical spelling must find exactly one row, stored as "05 Mar, 2026"
        // although it arrived as "05 mar, 2026".
        const QJsonArray present = list("getAttendanceByDate", {{"date", "05 Mar, 2026"}, {"gymId", f.gymA()}});
        QCOMPARE(present.size(), 1);
        QCOMPARE(present.first().toObject().value("date").toString(), QString("05 Mar, 2026"));

        // A fee received on a lower-case date is in that day's collection.
        QCOMPARE(f.addFee(f.gymA(), member, "April", "2026", "2000", "10 apr, 2026").status, 200);
        // The fee was sent with the lower-case receive date "10 apr, 2026" and must be found by
        // the canonical query date. Exactly one row also shows the member's earlier payment is not
        // counted on this day.
        const QJsonArray collected
            = list("getDailyCollectedFeeRecords", {{"date", "10 Apr, 2026"}, {"gymId", f.gymA()}});
        QCOMPARE(collected.size(), 1);
        QCOMPARE(collected.first().toObject().value("recieve_date").toString(), QString("10 Apr, 2026"));

        QCOMPARE(f.http()
                     .get("addExpence",
                          {{"name", "Rent"},
                           {"amount", "100"},
                           {"month", "March"},
                           {"year", "2026"},
                           {"date", "03 mAR, 2026"},
                           {"gymId", f.gymA()}})
                     .status,
                 200);
        // last() relies on the newest March expense being listed last. Its stored date reads "03
        // Mar, 2026" although it was sent as "03 mAR, 2026".
        const QJsonArray expenses = list("getExpences", {{"month", "March"}, {"year", "2026"}, {"gymId", f.gymA()}});
        QCOMPARE(expenses.last().toObject().value("date").toString(), QString("03 Mar, 2026"));
    }

    // Each row names an endpoint, one of its parameters and a value past the bound. 1000000000001
    // is 10^12 + 1 and 9223372036854775808 is one above the largest signed 64-bit integer.
    // 18446744073709551617 is 2^64 + 1, and the 20-digit remaining value exceeds both 64-bit
    // ranges.
    void numbersBeyondTheBoundAreRefused_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("remaining overflows") << "addFee"
                                             << "remaining"
                                             << "99999999999999999999";
        QTest::newRow("amount above 10^12") << "addFee"
                                            << "amount"
                                            << "1000000000001";
        QTest::newRow("expense amount overflows") << "addExpence"
                                                  << "amount"
                                                  << "18446744073709551617";
        QTest::newRow("quantity overflows") << "addInventoryItem"
                                            << "quantity"
                                            << "9223372036854775808";
        QTest::newRow("price above 10^12") << "addInventoryItem"
                                           << "selling_price"
                                           << "5000000000000";
        QTest::newRow("fee schedule above 10^12") << "updateGymFee"
                                                  << "premiumFee"
                                                  << "10000000000000";
    }
    // Every row adds its member to gym B. The test expects exactly one fee record for that member,
    // so a refused addFee must add none.
    void numbersBeyondTheBoundAreRefused()
    {
        QFETCH(QString, endpoint);
        QFETCH(QString, name);
        QFETCH(QString, value);
        const QString member = f.addMember(f.gymB(), "Bound", "01 Jan, 2026");
        HttpClient::Params params;
        // Each endpoint gets a complete, valid parameter set. The only fault in a request is then
        // the one value the loop below swaps in, and the refusal must name that parameter.
        if (endpoint == "addFee")
            params = {{"id", member},     {"name", "Bound"},  {"fathername", "F"},      {"month", "March"},
                      {"year", "2026"},   {"amount", "2000"}, {"date", "03 Mar, 2026"}, {"image", "x"},
                      {"remaining", "0"}, {"takenBy", "Desk"}};
        else if (endpoint == "addExpence")
            params
                = {{"name", "Bound"}, {"amount", "1"}, {"month", "March"}, {"year", "2026"}, {"date", "03 Mar, 2026"}};
        else if (endpoint == "addInventoryItem")
            params = {{"name", "Bound"},
                      {"purchase_price", "1"},
                      {"selling_price", "2"},
                      {"quantity", "1"},
                      {"added_date", "03 Mar, 2026"}};
        else
            params = {{"standardFee", "2000"}, {"premiumFee", "3500"}, {"admissionFee", "1000"}};
        // The structured binding is by reference, so assigning v writes the out-of-bound value
        // into the matching pair. gymId is appended after the loop so no row can overwrite it.
        for (auto& [key, v] : params)
            if (key == name)
                v = value;
        params.append({"gymId", f.gymB()});
        const auto a = f.http().get(endpoint, params);
        QCOMPARE(a.status, 400);
        QVERIFY2(a.message().contains(name), qPrintable(a.message()));
        // Nothing of it was stored.
        QCOMPARE(f.http()
                     .get("getStudentFeeRecords", {{"id", member}, {"gymId", f.gymB()}})
                     .json.value("data")
                     .toArray()
                     .size(),
                 1);
        // Gym B is expected to hold no March 2026 expense and no inventory at all. These lists
        // answer 404 only while no refused row has stored anything.
        QCOMPARE(f.http().get("getExpences", {{"month", "March"}, {"year", "2026"}, {"gymId", f.gymB()}}).status, 404);
        QCOMPARE(f.http().get("getInventory", {{"gymId", f.gymB()}}).status, 404);
        // The schedule must still read 3500 after every row. The updateGymFee row sent 10^13, and
        // the other rows sent no update at all.
        QCOMPARE(f.http()
                     .get("getGymFeeInfo", {{"gymId", f.gymB()}})
                     .json.value("data")
                     .toArray()
                     .first()
                     .toObject()
                     .value("premium_monthly_fee")
                     .toString(),
                 QString("3500"));
    }

    // status is the expected answer. year is the separate year parameter of addExpence; it stays
    // empty for addStudent rows, which do not send it.
    void datesBeyond2100AreRefused_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("status");
        QTest::newRow("joining on the last day there is") << "addStudent"
                                                          << "31 Dec, 9999"
                                                          << "" << 400;
        QTest::newRow("joining in 2101") << "addStudent"
                                         << "01 Jan, 2101"
                                         << "" << 400;
        // The last day of 2100 is still accepted, so 2100 is inclusive and 2101 is the first
        // refused year.
        QTest::newRow("joining at the end of 2100") << "addStudent"
                                                    << "31 Dec, 2100"
                                                    << "" << 200;
        QTest::newRow("expense in 2101") << "addExpence"
                                         << "03 Mar, 2101"
                                         << "2101" << 400;
        // These two rows put 2101 in either the date or the year while the other field is valid,
        // so each field is checked on its own.
        QTest::newRow("expense dated 2101, year 2026") << "addExpence"
                                                       << "03 Mar, 2101"
                                                       << "2026" << 400;
        QTest::newRow("expense dated 2026, year 2101") << "addExpence"
                                                       << "03 Mar, 2026"
                                                       << "2101" << 400;
        QTest::newRow("expense in 2100") << "addExpence"
                                         << "03 Mar, 2100"
                                         << "2100" << 200;
    }
    void datesBeyond2100AreRefused()
    {
        QFETCH(QString, endpoint);
        QFETCH(QString, date);
        QFETCH(QString, year);
        QFETCH(int, status);
        // A fresh gym per row keeps the rows apart. An accepted row cannot make a later row's list
        // non-empty, and the accepted member is number 1 in its gym.
        const QString gym = f.service().addGym(QStringLiteral("far"));
        HttpClient::Answer a;
        if (endpoint == "addStudent") {
            a = f.http().postForm("addStudent", ServiceFixture::memberForm(gym, "Far", date), ServiceFixture::png());
        } else {
            a = f.http().get(
                "addExpence",
                {{"name", "Far"}, {"amount", "1"}, {"month", "March"}, {"year", year}, {"date", date}, {"gymId", gym}});
        }
        QCOMPARE(a.status, status);
        // A refused one stored nothing.
        const bool stored = f.http()
                                .get(endpoint == "addStudent" ? "getAllStudents" : "getExpences",
                                     {{"month", "March"}, {"year", year}, {"gymId", gym}})
                                .status
            == 200;
        QCOMPARE(stored, status == 200);
        // Joining on 31 Dec, 2100 puts the next fee date one month later, 31 Jan, 2101. It is
        // stored even though 2101 is refused as input.
        if (endpoint == "addStudent" && status == 200)
            QCOMPARE(f.member(gym, "1").value("coming_fee_date").toString(), QString("31 Jan, 2101"));
    }

    void theBoundItselfIsAccepted()
    {
        // Exactly 10^12 must be accepted, so the bound is inclusive; the rows above refuse 10^12 +
        // 1.
        QCOMPARE(f.http()
                     .get("addExpence",
                          {{"name", "Big"},
                           {"amount", "1000000000000"},
                           {"month", "May"},
                           {"year", "2026"},
                           {"date", "03 May, 2026"},
                           {"gymId", f.gymA()}})
                     .status,
                 200);
    }

    void longTextsAreRefused()
    {
        // The form repeats the name in the father's name: 2 MiB each, within the upload limit.
        auto form = ServiceFixture::memberForm(f.gymA(), QString(2 * 1024 * 1024, QLatin1Char('n')), "01 Jan, 2026");
        // The 2 MiB name appears twice in the form. Yet the answer is a 400 naming "name" rather
        // than a 413, so the length rule is what refuses it.
        const auto huge = f.http().postForm("addStudent", form, ServiceFixture::png());
        QCOMPARE(huge.status, 400);
        QVERIFY(huge.message().contains("name"));
        // Builds an expense whose name is length copies of 'e', with everything else valid. It is
        // dated June, a month no other slot here uses for gym A.
        const auto expense = [&](int length) {
            return f.http().get("addExpence",
                                {{"name", QString(length, QLatin1Char('e'))},
                                 {"amount", "1"},
                                 {"month", "June"},
                                 {"year", "2026"},
                                 {"date", "03 Jun, 2026"},
                                 {"gymId", f.gymA()}});
        };
        // 501 characters are refused and 500 accepted, which puts the limit at 500. The June list
        // then holds only the 500-character expense.
        QCOMPARE(expense(501).status, 400);
        QCOMPARE(expense(500).status, 200);
        QCOMPARE(list("getExpences", {{"month", "June"}, {"year", "2026"}, {"gymId", f.gymA()}}).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestInputBounds)
#include "tst_input_bounds.moc"
