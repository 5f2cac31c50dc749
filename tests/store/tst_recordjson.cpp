// Reading the local records from the service's JSON.

#include "records/Admin.h"
#include "records/MonthlyFee.h"
#include "records/RecordError.h"
#include "records/Settings.h"
#include "records/Subscriber.h"

#include <QJsonDocument>
#include <QTest>

namespace {
// QJsonDocument gives an empty object for text that is not a JSON object, so fromJson then sees
// every key as absent.
QJsonObject parse(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}
} // namespace

class TestRecordJson : public QObject
{
    Q_OBJECT

private slots:
    // An absent owner_cnic and a null one both read as an empty string.
    void subscriberReadsStrings_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("cnic");
        QTest::newRow("present") << QByteArray(R"({"id":"4","owner_cnic":"35202"})") << QStringLiteral("35202");
        QTest::newRow("absent") << QByteArray(R"({"id":"4"})") << QString();
        QTest::newRow("null") << QByteArray(R"({"id":"4","owner_cnic":null})") << QString();
    }
    void subscriberReadsStrings()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, cnic);
        const Subscriber s = Subscriber::fromJson(parse(json));
        QCOMPARE(s.id, QStringLiteral("4"));
        QCOMPARE(s.owner_cnic, cnic);
        // A missing gym_name also reads as an empty string.
        QCOMPARE(s.gym_name, QString());
    }

    // Unknown keys are dropped, and password is read but not written back. QJsonObject::keys is
    // sorted, so the expected list is in alphabetical order, and reading the written JSON gives an
    // equal record.
    void subscriberIgnoresOtherKeysAndWritesItsOwn()
    {
        const Subscriber s = Subscriber::fromJson(parse(R"({"id":"4","username":"gym","password":"pw","extra":[1]})"));
        const QJsonObject json = s.toJson();
        QCOMPARE(json.keys(),
                 (QStringList{"address", "city", "country", "gym_name", "id", "owner_cnic", "owner_name", "owner_phone",
                              "store_name", "username"}));
        QCOMPARE(json.value("username").toString(), QStringLiteral("gym"));
        QCOMPARE(Subscriber::fromJson(json), s);
    }

    // Each row puts a number, a bool, an object or an array where a string is expected, and
    // fromJson must throw RecordError. The rows with no id show that the type check fails even
    // when the id is missing.
    void wrongKindFails_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("kind"); // 0 Subscriber, 1 Admin
        QTest::newRow("subscriber id number") << QByteArray(R"({"id":4})") << 0;
        QTest::newRow("subscriber city bool") << QByteArray(R"({"id":"4","city":true})") << 0;
        QTest::newRow("subscriber name object") << QByteArray(R"({"gym_name":{}})") << 0;
        QTest::newRow("admin id number") << QByteArray(R"({"id":4})") << 1;
        QTest::newRow("admin type number") << QByteArray(R"({"id":"4","type":1})") << 1;
        QTest::newRow("admin password array") << QByteArray(R"({"password":[]})") << 1;
    }
    void wrongKindFails()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, kind);
        if (kind == 0)
            QVERIFY_THROWS_EXCEPTION(RecordError, Subscriber::fromJson(parse(json)));
        else
            QVERIFY_THROWS_EXCEPTION(RecordError, Admin::fromJson(parse(json)));
    }

    // id and subscriber_id are optional and stay empty when absent or null, while the other
    // strings default to empty. toJson leaves out the password and writes a missing id as JSON
    // null.
    void adminOptionalFields()
    {
        const Admin absent = Admin::fromJson(parse(R"({"subscriber_id":null})"));
        QVERIFY(!absent.id);
        QVERIFY(!absent.subscriber_id);
        QCOMPARE(absent.name, QString());
        QCOMPARE(absent.type, QString());
        QCOMPARE(absent.username, QString());
        QCOMPARE(absent.password, QString());

        const Admin full = Admin::fromJson(
            parse(R"({"id":"3","subscriber_id":"9","name":"Sara","type":"1","username":"sara","password":"pw"})"));
        QCOMPARE(full.id, QStringLiteral("3"));
        QCOMPARE(full.type, QStringLiteral("1"));
        QCOMPARE(full.password, QStringLiteral("pw"));
        QVERIFY(!full.toJson().contains(QStringLiteral("password")));
        QVERIFY(absent.toJson().value(QStringLiteral("id")).isNull());
    }

    // A fee given as a number or as text is kept as text: 1500 stays "1500" with no fraction
    // added, and 1500.5 keeps its fraction. Null gives no value and is written back as null.
    void monthlyFeeTakesTextOfAnyValue_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("integer") << QByteArray("1500") << std::optional<QString>(QStringLiteral("1500"));
        QTest::newRow("fraction") << QByteArray("1500.5") << std::optional<QString>(QStringLiteral("1500.5"));
        QTest::newRow("text") << QByteArray("\"2000\"") << std::optional<QString>(QStringLiteral("2000"));
        QTest::newRow("null") << QByteArray("null") << std::optional<QString>();
    }
    void monthlyFeeTakesTextOfAnyValue()
    {
        QFETCH(QByteArray, value);
        QFETCH(std::optional<QString>, expected);
        // The numeric id 7 is read as the text "7", and the admission fee, being absent, has no
        // value.
        const MonthlyFee f = MonthlyFee::fromJson(parse("{\"id\":7,\"premium_monthly_fee\":" + value + "}"));
        QCOMPARE(f.id, QStringLiteral("7"));
        QCOMPARE(f.premium_monthly_fee, expected);
        QVERIFY(!f.admission_fee);
        QCOMPARE(f.toJson().value(QStringLiteral("premium_monthly_fee")).isNull(), !expected.has_value());
    }

    // Settings wants a numeric id: the text "0" throws, and a parsed record survives being written
    // and read back.
    void settingsJson()
    {
        const Settings s = Settings::fromJson(parse(R"({"id":0,"keepFixedFee":"1"})"));
        QCOMPARE(s, (Settings{0, QStringLiteral("1")}));
        QCOMPARE(Settings::fromJson(s.toJson()), s);
        QVERIFY_THROWS_EXCEPTION(RecordError, Settings::fromJson(parse(R"({"id":"0"})")));
    }
};

QTEST_GUILESS_MAIN(TestRecordJson)
#include "tst_recordjson.moc"
