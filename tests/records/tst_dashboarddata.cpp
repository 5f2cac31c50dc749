// The dashboard and notification records read the service's JSON strictly.
#include "records/DashboardData.h"
#include "records/Notify.h"
#include "records/RecordError.h"

#include <QJsonDocument>
#include <QtTest>

namespace {

QJsonObject object(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

class TestDashboardData : public QObject
{
    Q_OBJECT

private slots:
    void readsAFullAnswer()
    {
        // The unknown "extra" array must be ignored, while every known key is read.
        const DashboardData data = DashboardData::fromJson(object(
            "{\"status\":200,\"message\":\"ok\", "
            "\"total_students\":12,\"total_students_present\":0,\"added_this_month\":3,\"total_admins\":2,\"extra\":[1]"
            ", \"qr_Data\":{\"id\":\"1\",\"android_app_link\":\"https://a.example/app\",\"ios_app_link\":null}}"));
        QCOMPARE(data.status, std::optional<qint64>(200));
        QCOMPARE(data.total_students, std::optional<qint64>(12));
        // A count of zero is kept as a value, not treated as absent.
        QCOMPARE(data.total_students_present, std::optional<qint64>(0));
        QCOMPARE(data.added_this_month, std::optional<qint64>(3));
        QCOMPARE(data.total_admins, std::optional<qint64>(2));
        QVERIFY(data.qr_Data);
        QCOMPARE(data.qr_Data->android_app_link, std::optional<QString>("https://a.example/app"));
        // A null link inside qr_Data reads as no value, just as at the top level.
        QVERIFY(!data.qr_Data->ios_app_link);
        // Writing the record back with toJson and reading it again must give an equal record, so
        // the two directions stay in step.
        QCOMPARE(DashboardData::fromJson(data.toJson()), data);
    }

    void absentAndNullAreNone()
    {
        // A null nested object gives no qr_Data, and the absent total_admins gives no value.
        const DashboardData data = DashboardData::fromJson(object("{\"total_students\":null,\"qr_Data\":null}"));
        QVERIFY(!data.total_students);
        QVERIFY(!data.total_admins);
        QVERIFY(!data.qr_Data);
    }

    void wrongKindsFail_data()
    {
        QTest::addColumn<QByteArray>("json");
        // Counts must be JSON numbers: a count written as text is refused.
        QTest::newRow("count as text") << QByteArray("{\"total_students\":\"12\"}");
        // 1.5 is a number but not a whole one, so only whole counts are accepted.
        QTest::newRow("fraction") << QByteArray("{\"total_admins\":1.5}");
        QTest::newRow("boolean") << QByteArray("{\"added_this_month\":true}");
        QTest::newRow("message as number") << QByteArray("{\"message\":5}");
        QTest::newRow("qr_Data as text") << QByteArray("{\"qr_Data\":\"x\"}");
        // Keys inside qr_Data are checked by kind just like top-level keys.
        QTest::newRow("link as number") << QByteArray("{\"qr_Data\":{\"ios_app_link\":7}}");
    }
    void wrongKindsFail()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(RecordError, DashboardData::fromJson(object(json.constData())));
    }

    void notifyReadsAndSplitsAtTheLastSpace_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        // The split happens at the last space. The date part keeps its own inner spaces and comma,
        // and the text after the final space becomes the time.
        QTest::newRow("date and time") << QByteArray("{\"date_time\":\"05 Mar, 2025 17:05:09\"}") << "05 Mar, 2025"
                                       << "17:05:09";
        // Without a space, the whole text is the date and the time is empty.
        QTest::newRow("no space") << QByteArray("{\"date_time\":\"2025-03-05\"}") << "2025-03-05"
                                  << "";
        // Without date_time, both parts are empty.
        QTest::newRow("absent") << QByteArray("{\"title\":\"t\"}") << ""
                                << "";
    }
    void notifyReadsAndSplitsAtTheLastSpace()
    {
        QFETCH(QByteArray, json);
        const Notify n = Notify::fromJson(object(json.constData()));
        QTEST(n.datePart(), "date");
        QTEST(n.timePart(), "time");
    }

    void notifyRejectsNonStrings()
    {
        // Any Notify key with a value that is not text is refused, whether that value is a number
        // or an object.
        QVERIFY_THROWS_EXCEPTION(RecordError, Notify::fromJson(object("{\"id\":3}")));
        QVERIFY_THROWS_EXCEPTION(RecordError, Notify::fromJson(object("{\"message\":{\"a\":1}}")));
    }
};

QTEST_GUILESS_MAIN(TestDashboardData)
#include "tst_dashboarddata.moc"
