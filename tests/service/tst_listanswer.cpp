// List answers read straight from their bytes give what the whole-object reading gives: the same
// members, the same objects, and the same errors with the same texts, under every charset rule.
#include "service/ServiceClient.h"
#include "support/ListReading.h"

#include <QtTest>

namespace {

// No charset is named, so under the charset rules tested elsewhere the body is read as UTF-8.
const QByteArray kJson = "application/json";

// Wraps list elements into the shape of a list answer; for example members("") gives
// {"message":"DATA FETCHED SUCCESSFULLY","data":[]}.
QByteArray members(const QByteArray& elements)
{
    return R"({"message":"DATA FETCHED SUCCESSFULLY","data":[)" + elements + "]}";
}

// The reading of get(): decode by the charset rules, parse as one QJsonObject.
ServiceAnswer wholeObject(const QByteArray& body, const QByteArray& contentType)
{
    // The status is fixed at 200; a body that does not parse comes out as a ServiceError, which
    // the test catches as the expected failure.
    return ServiceAnswer{200, ServiceClient::parseObject(ServiceClient::decodeBody(body, contentType))};
}

} // namespace

// Each row is read twice, once as a whole object and once by the list reader, and the two readings
// are compared.
class tst_ListAnswer : public QObject
{
    Q_OBJECT

private slots:
    void sameReadingAsTheWholeObject_data();
    void sameReadingAsTheWholeObject();
    void sameRepeatedTextsStayEqual();
};

void tst_ListAnswer::sameReadingAsTheWholeObject_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("listKept"); // the list reader took the bytes and keeps the "data" list

    // A good member with an unknown key and numbers given as text; several rows join it before or
    // after a faulty member.
    const QByteArray ali = R"({"id":"901","local_id":"12","name":"Ali Khan","isActive":"1","extra":42})";
    QTest::newRow("members in order, unknown keys ignored")
        << kJson << members(ali + R"(,{"local_id":"13","name":"Sara","isActive":"0"},{})") << true;
    // Escaped quotes, a newline and a surrogate pair must be unescaped by the list reader exactly
    // as QJsonDocument unescapes them.
    QTest::newRow("keys in another order, escapes, emoji")
        << kJson
        << members(R"({"isActive":"1","name":"Zo\u00eb \"Z\"\n\ud83d\ude00","father_name":"Ł\/ó","local_id":"1"})")
        << true;
    QTest::newRow("null and missing fields are empty")
        << kJson << members(R"({"name":null,"phone":"","local_id":"4"})") << true;
    QTest::newRow("number in a text field") << kJson << members(R"({"local_id":"1","name":5})") << true;
    QTest::newRow("first wrong key in field order is named")
        << kJson << members(R"({"isActive":true,"name":[1],"phone":{}})") << true;
    QTest::newRow("wrong kind in the second member") << kJson << members(ali + R"(,{"age":27.5})") << true;
    // A QJsonObject keeps the last of two equal keys, so the list reader must also take the last
    // one, whether it is text, a number or null.
    QTest::newRow("a key given twice keeps its last value")
        << kJson << members(R"({"name":"a","name":"b","phone":5,"phone":"0300","cnic":"1","cnic":null})") << true;
    QTest::newRow("a key given twice, last of the wrong kind")
        << kJson << members(R"({"name":"a","name":false})") << true;
    // A fee record asks for its keys in its own order, one by one: each kind is named as the
    // whole-object reading names it, and a key the record does not read is never judged.
    QTest::newRow("a fee record's key holding an object")
        << kJson << members(R"({"local_id":"1","fee":{"a":1}})") << true;
    QTest::newRow("a fee record's key holding a boolean, after a good row")
        << kJson << members(ali + R"(,{"coming_fee_date":true})") << true;
    // The key holds a list with an object inside; because no record reads it, the faulty kind must
    // neither fail the reading nor change it.
    QTest::newRow("a wrong kind under a key no record reads")
        << kJson << members(R"({"local_id":"1","remarks":[1,{"x":null}]})") << true;
    QTest::newRow("not an object is found before a wrong kind") << kJson << members(R"({"name":5},"x")") << true;
    QTest::newRow("empty list") << kJson << members("") << true;
    // In this row and the next two the body parses but "data" is no list, so no list is kept on
    // the answer.
    QTest::newRow("data null") << kJson << QByteArray(R"({"message":"NO DATA","data":null})") << false;
    QTest::newRow("data an object") << kJson << QByteArray(R"({"data":{"name":"Ali"}})") << false;
    QTest::newRow("no data") << kJson << QByteArray(R"({"message":"DATA FETCHED SUCCESSFULLY"})") << false;
    // As with any key given twice, the last "data" decides whether a list is kept.
    QTest::newRow("data given twice, list last")
        << kJson << QByteArray(R"({"data":null,"data":[{"name":"b"}]})") << true;
    QTest::newRow("data given twice, null last")
        << kJson << QByteArray(R"({"data":[{"name":"b"}],"data":null})") << false;
    // Numbers outside "data" that do not fit in 64 bits, along with signed and nested values, must
    // not stop the list reader.
    QTest::newRow("numbers beside the list")
        << kJson
        << QByteArray(
               R"({"status":200,"big":9223372036854775807,"bigger":18446744073709551615,"f":-1.5e3,"z":-0,"t":true,"a":[1,"x",null],"data":[]})")
        << true;
    // A quoted charset name in mixed case still counts as UTF-8, so the list reader reads the
    // bytes itself.
    QTest::newRow("charset named UTF-8, quoted")
        << QByteArray("application/json; charset=\"utf-8\"") << members(ali) << true;
    QTest::newRow("charset utf8 on text/plain") << QByteArray("text/plain; CHARSET=utf8") << members(ali) << true;

    // Left to QJsonDocument, which decides and words the error as before.
    QTest::newRow("Latin-1 charset") << QByteArray("application/json; charset=ISO-8859-1")
                                     << members(R"({"name":"Zo)" + QByteArray("\xEB") + R"("})") << false;
    QTest::newRow("text/plain without charset is Latin-1")
        << QByteArray("text/plain") << members(R"({"name":"Zo\u00eb"})") << false;
    // Under the whole-object reading the invalid byte becomes a replacement character; the list
    // reader must give way here and not keep a list.
    QTest::newRow("invalid UTF-8 becomes replacement characters")
        << kJson << members(R"({"name":"Zo)" + QByteArray("\xC3\x28") + R"("})") << false;
    QTest::newRow("byte order mark") << kJson << QByteArray("\xEF\xBB\xBF") + members(ali) << false;
    QTest::newRow("byte order mark inside a key")
        << kJson << QByteArray("{\"\xEF\xBB\xBFsage\":\"x\",\"data\":[{\"\xEF\xBB\xBFname\":\"a\"}]}") << false;
    QTest::newRow("not JSON") << kJson << QByteArray(R"({"data":[})") << false;
    QTest::newRow("garbage after the object") << kJson << members(ali) + "x" << false;
    QTest::newRow("control character in a text") << kJson << members("{\"name\":\"a\tb\"}") << false;
    QTest::newRow("a list, not an object") << kJson << QByteArray("[1,2]") << false;
    QTest::newRow("empty body") << kJson << QByteArray() << false;
    // The list reader gives way to 300 nested levels, so reading or failing is whatever the
    // whole-object reading gives.
    QTest::newRow("nested deeper than any answer")
        << kJson << members(R"({"name":"a","x":)" + QByteArray(300, '[') + QByteArray(300, ']') + "}") << false;
}

// Either both readings succeed and agree, or both fail with the same message text.
void tst_ListAnswer::sameReadingAsTheWholeObject()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(bool, listKept);

    QString expectedError;
    ListReading expected;
    // An empty expectedError means the whole-object reading succeeded; this holds only because
    // every ServiceError message has text.
    try {
        expected = ListReading::of(wholeObject(body, contentType));
    } catch (const ServiceError& error) {
        expectedError = error.message();
    }
    try {
        const ServiceAnswer answer = ServiceClient::readListAnswer(200, body, contentType);
        // Reached only when the list reader succeeded, so the whole-object reading must have
        // succeeded too.
        QVERIFY2(expectedError.isEmpty(), qPrintable("read, where the whole object fails: " + expectedError));
        QCOMPARE(answer.status, 200);
        const ListReading reading = ListReading::of(answer);
        QVERIFY2(reading == expected, qPrintable(reading.describe() + "\n--- expected:\n" + expected.describe()));
        // The answer holds a data list exactly when the row says the list reader kept it.
        QCOMPARE(answer.dataList != nullptr, listKept);
    } catch (const ServiceError& error) {
        QVERIFY2(!expectedError.isEmpty(), qPrintable("fails, where the whole object reads: " + error.message()));
        QCOMPARE(error.message(), expectedError);
    }
}

// Reads two members that share an equal text and then changes that text in the first member only.
void tst_ListAnswer::sameRepeatedTextsStayEqual()
{
    // Equal short texts are shared between members; changing one member's copy changes no other.
    const QByteArray body
        = members(R"({"name":"A","package":"Standard Package"},{"name":"B","package":"Standard Package"})");
    const ServiceAnswer answer = ServiceClient::readListAnswer(200, body, kJson);
    QList<Student> list = answer.records<Student>();
    QCOMPARE(list.size(), 2);
    // The append must give the first member its own copy; the second member's equal text stays as
    // it was.
    list[0].package.append(QStringLiteral(" Plus"));
    QCOMPARE(list[0].package, QStringLiteral("Standard Package Plus"));
    QCOMPARE(list[1].package, QStringLiteral("Standard Package"));
}

QTEST_GUILESS_MAIN(tst_ListAnswer)
#include "tst_listanswer.moc"
