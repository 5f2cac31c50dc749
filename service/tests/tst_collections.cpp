// What the collection reports count: money taken, on the day and under the admin who took it,
// checked against a cash book kept here from what each request handed over.
#include "Database.h"
#include "ServiceFixture.h"

#include <QDate>
#include <QJsonArray>
#include <QLocale>
#include <QMap>
#include <QTest>

namespace {

QString today()
{
    return QLocale::c().toString(QDate::currentDate(), QStringLiteral("dd MMM, yyyy"));
}

} // namespace

class TestCollections : public QObject
{
    Q_OBJECT
    ServiceFixture f;
    // The cash book: what was handed over, by day and by admin.
    QMap<QString, qint64> byDay;
    QMap<QPair<QString, QString>, qint64> byDayAndAdmin;

    void took(const QString& day, const QString& admin, qint64 amount)
    {
        byDay[day] += amount;
        byDayAndAdmin[{day, admin}] += amount;
    }

    QJsonArray collected(const QString& gymId, const QString& day)
    {
        return f.http()
            .get("getDailyCollectedFeeRecords", {{"date", day}, {"gymId", gymId}})
            .json.value("data")
            .toArray();
    }
    qint64 total(const QJsonArray& rows, const QString& admin = {})
    {
        qint64 sum = 0;
        for (const QJsonValue& row : rows)
            if (admin.isEmpty() || row.toObject().value("takenBy").toString() == admin)
                sum += row.toObject().value("amount").toString().toLongLong();
        return sum;
    }
    qint64 monthTotal(const QString& gymId, const QDate& month)
    {
        const QJsonArray rows = f.http()
                                    .get("getMonthlyCollectedFeeRecords",
                                         {{"month", QLocale::c().monthName(month.month())},
                                          {"year", QString::number(month.year())},
                                          {"gymId", gymId}})
                                    .json.value("data")
                                    .toArray();
        return total(rows);
    }
    HttpClient::Answer due(const char* action, const QJsonObject& pending, const QString& admin,
                           const QString& amount = {})
    {
        return f.http().get(action,
                            {{"id", pending.value("id").toString()},
                             {"studentId", pending.value("student_id").toString()},
                             {"amount", amount.isEmpty() ? pending.value("total_amount").toString() : amount},
                             {"name", pending.value("name").toString()},
                             {"admin", admin},
                             {"regarding", pending.value("regarding").toString()},
                             {"gymId", f.gymA()}});
    }
    QJsonArray openDues(const QString& memberId)
    {
        return f.http()
            .get("getAllPendingofMember", {{"student_id", memberId}, {"gymId", f.gymA()}})
            .json.value("data")
            .toArray();
    }
    bool checkBook(const QString& day)
    {
        const QJsonArray rows = collected(f.gymA(), day);
        if (total(rows) != byDay.value(day)) {
            qWarning("%s: collected %lld, cash book %lld", qPrintable(day), total(rows), byDay.value(day));
            return false;
        }
        for (auto it = byDayAndAdmin.cbegin(); it != byDayAndAdmin.cend(); ++it) {
            if (it.key().first == day && total(rows, it.key().second) != it.value()) {
                qWarning("%s by %s: collected %lld, cash book %lld", qPrintable(day), qPrintable(it.key().second),
                         total(rows, it.key().second), it.value());
                return false;
            }
        }
        return true;
    }

private slots:
    void initTestCase() { QVERIFY(f.setUp()); }

    void feesCountWhatWasPaid_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("remaining");
        QTest::newRow("in full") << "2000"
                                 << "0";
        QTest::newRow("in part") << "2000"
                                 << "500";
        QTest::newRow("nothing paid") << "3000"
                                      << "3000";
    }
    void feesCountWhatWasPaid()
    {
        QFETCH(QString, amount);
        QFETCH(QString, remaining);
        const QString day = QStringLiteral("03 Feb, 2026");
        const QString member
            = f.addMember(f.gymA(), QStringLiteral("Payer ") + QTest::currentDataTag(), "01 Jan, 2026");
        QVERIFY(!member.isEmpty());
        took("01 Jan, 2026", "Head Admin", 3000);
        QCOMPARE(f.addFee(f.gymA(), member, "Febuary", "2026", amount, day, remaining).status, 200);
        took(day, "Desk Admin", amount.toLongLong() - remaining.toLongLong());
        QVERIFY(checkBook(day));
        QVERIFY(checkBook("01 Jan, 2026"));
        // A fee with nothing paid is no row of the day at all.
        for (const QJsonValue& row : collected(f.gymA(), day))
            QVERIFY(row.toObject().value("amount").toString() != QLatin1String("0"));
    }

    void aRegistrationCountsItsPaidPart()
    {
        const QString day = QStringLiteral("10 Mar, 2026");
        const QString member = f.addMember(f.gymA(), "Joiner", day, "1200");
        QVERIFY(!member.isEmpty());
        took(day, "Head Admin", 3000 - 1200);
        QVERIFY(checkBook(day));
        const QJsonObject row = collected(f.gymA(), day).first().toObject();
        QCOMPARE(row.value("student_id").toString(), member);
        QCOMPARE(row.value("month").toString(), QString("March"));
        QCOMPARE(row.value("year").toString(), QString("2026"));
        QCOMPARE(ServiceFixture::nonStringKeys(row), QStringList());
    }

    void aDueIsTakenOnceOnTheDayItIsReceived()
    {
        const QString member = f.addMember(f.gymA(), "Late Payer", "05 Apr, 2026");
        took("05 Apr, 2026", "Head Admin", 3000);
        QCOMPARE(f.addFee(f.gymA(), member, "May", "2026", "3500", "05 May, 2026", "1000").status, 200);
        took("05 May, 2026", "Desk Admin", 2500);
        const QJsonArray open = openDues(member);
        QCOMPARE(open.size(), 1);

        // The request names the record's total; the money taken is the due's own 1000.
        const auto received = due("updatePendingFee", open.first().toObject(), "Evening Admin", "3500");
        QCOMPARE(received.status, 200);
        took(today(), "Evening Admin", 1000);
        QVERIFY(checkBook(today()));
        QVERIFY(checkBook("05 May, 2026"));
        QJsonObject row;
        for (const QJsonValue& v : collected(f.gymA(), today()))
            if (v.toObject().value("student_id").toString() == member)
                row = v.toObject();
        QCOMPARE(row.value("month").toString(), QString("May"));
        QCOMPARE(row.value("year").toString(), QString("2026"));
        QCOMPARE(monthTotal(f.gymA(), QDate::currentDate()), byDay.value(today()));

        // A second desk, or the same request sent again: refused, nothing more counted, the first
        // receiver kept.
        const auto again = due("updatePendingFee", open.first().toObject(), "Other Admin");
        QVERIFY(again.status != 200);
        QVERIFY(checkBook(today()));
        const QJsonArray cleared
            = f.http().get("getClearPendingDuesRecords", {{"gymId", f.gymA()}}).json.value("data").toArray();
        bool found = false;
        for (const QJsonValue& v : cleared) {
            if (v.toObject().value("id") == open.first().toObject().value("id")) {
                found = true;
                QCOMPARE(v.toObject().value("takenBy").toString(), QString("Evening Admin"));
            }
        }
        QVERIFY(found);
    }

    void removingDuesOrMembersKeepsThePastDays()
    {
        const QString member = f.addMember(f.gymA(), "Leaver", "06 Jun, 2026", "1000");
        took("06 Jun, 2026", "Head Admin", 2000);
        QCOMPARE(f.addFee(f.gymA(), member, "July", "2026", "2000", "06 Jul, 2026", "800").status, 200);
        took("06 Jul, 2026", "Desk Admin", 1200);
        QJsonArray open = openDues(member);
        QCOMPARE(open.size(), 2);
        // One due written off while open: no money.
        QCOMPARE(due("deletePendingFee", open.at(1).toObject(), "Head Admin").status, 200);
        // The other received, then deleted from the received list, then all received cleared.
        QCOMPARE(due("updatePendingFee", open.at(0).toObject(), "Head Admin").status, 200);
        took(today(), "Head Admin", 1000);
        QVERIFY(checkBook(today()));
        QCOMPARE(due("deletePendingFee", open.at(0).toObject(), "Head Admin").status, 200);
        QCOMPARE(f.http().get("deleteAllPendingRecord", {{"gymId", f.gymA()}, {"admin", "Head Admin"}}).status, 200);
        QVERIFY(checkBook(today()));
        // The member leaves: the days the member paid keep their money.
        QCOMPARE(f.http().get("deleteStudent", {{"id", member}, {"image", "x.png"}, {"gymId", f.gymA()}}).status, 200);
        for (const QString& day : byDay.keys())
            QVERIFY2(checkBook(day), qPrintable(day));
        // Another gym's book is its own.
        QCOMPARE(f.http().get("getDailyCollectedFeeRecords", {{"date", "06 Jun, 2026"}, {"gymId", f.gymB()}}).status,
                 404);
    }

    // A database of the earlier schema (no book of payments) gets its book from the fees and
    // received dues it holds, once.
    void anOlderDatabaseGetsItsBookFromItsRows()
    {
        if (!f.service().usesSqlite())
            QSKIP("the earlier schema is made by removing the book, which other programs share on PostgreSQL");
        // A due received today that is still on the received list when the book is made.
        const QString member = f.addMember(f.gymA(), "Before The Book", "07 Aug, 2026", "400");
        took("07 Aug, 2026", "Head Admin", 2600);
        QCOMPARE(due("updatePendingFee", openDues(member).first().toObject(), "Head Admin").status, 200);
        f.service().stop();
        {
            Database db(f.service().database(), f.service().dataDir());
            db.exec(QStringLiteral("DROP TABLE payments"));
            db.exec(QStringLiteral("UPDATE schema_meta SET value = '5' WHERE name = 'version'"));
        }
        QVERIFY(f.restart());
        // The deleted member's days are gone from the rows, so only the others are expected.
        for (const QString& day : {QString("01 Jan, 2026"), QString("03 Feb, 2026"), QString("10 Mar, 2026"),
                                   QString("05 Apr, 2026"), QString("05 May, 2026"), QString("07 Aug, 2026")})
            QVERIFY2(checkBook(day), qPrintable(day));
        // Today only the due still on the received list: the earlier rows of today's dues were
        // cleared ("Clear All") or went with their member before there was a book to keep them.
        QCOMPARE(total(collected(f.gymA(), today())), qint64(400));
        // Restarting again fills nothing twice.
        QVERIFY(f.restart());
        QCOMPARE(total(collected(f.gymA(), today())), qint64(400));
        QVERIFY(checkBook("03 Feb, 2026"));
    }
};

QTEST_GUILESS_MAIN(TestCollections)
#include "tst_collections.moc"
