// The attendance record read from service answers: every key an optional text, anything else refused.
#include "records/Attendance.h"
#include "records/RecordError.h"

#include <QJsonDocument>
#include <QtTest>

namespace {

// JSON that does not parse gives an empty object, so a typo in a test string would read as a
// record with no values.
QJsonObject object(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class TestAttendanceRecord : public QObject
{
    Q_OBJECT
private slots:
    void readsEveryField()
    {
        const Attendance a = Attendance::fromJson(object(
            R"({"id":"31","student_id":"0012","month":"March","year":"2025","date":"05 Mar, 2025","time":"07:45:10","x":1})"));
        QCOMPARE(a.id, std::optional<QString>("31"));
        QCOMPARE(a.student_id, std::optional<QString>("0012"));
        QCOMPARE(a.month, std::optional<QString>("March"));
        QCOMPARE(a.year, std::optional<QString>("2025"));
        QCOMPARE(a.date, std::optional<QString>("05 Mar, 2025"));
        QCOMPARE(a.time, std::optional<QString>("07:45:10"));
    }

    void absentAndNullAreNoValue()
    {
        // A null key and an absent key both give no value, while an empty string stays a value of
        // its own.
        const Attendance a = Attendance::fromJson(object(R"({"student_id":null,"date":""})"));
        QVERIFY(!a.id);
        QVERIFY(!a.student_id);
        QCOMPARE(a.date, std::optional<QString>(""));
        QVERIFY(!a.time);
    }

    void otherKindsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("json");
        // Each row gives one attendance key a JSON kind other than text, and fromJson must throw
        // RecordError for it.
        QTest::newRow("number id") << QByteArray(R"({"id":31})");
        QTest::newRow("number student_id") << QByteArray(R"({"student_id":12})");
        QTest::newRow("bool month") << QByteArray(R"({"month":true})");
        QTest::newRow("number year") << QByteArray(R"({"year":2025})");
        QTest::newRow("object date") << QByteArray(R"({"date":{}})");
        QTest::newRow("array time") << QByteArray(R"({"time":[]})");
    }
    void otherKindsAreRefused()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(RecordError, Attendance::fromJson(object(json.constData())));
    }
};

QTEST_MAIN(TestAttendanceRecord)
#include "tst_attendance_record.moc"
