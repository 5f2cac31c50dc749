// The member and fee records read from service answers: strict texts, defaults, ignored keys.
#include "records/Pending.h"
#include "records/RecordError.h"
#include "records/Student.h"
#include "records/StudentByFeeRecord.h"
#include "records/StudentFee.h"

#include <QJsonDocument>
#include <QtTest>

namespace {

// JSON that does not parse gives an empty object, which would read as a member with every field
// empty.
QJsonObject object(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

// Every member key holds text, plus an unknown numeric key that the reader must ignore.
QJsonObject fullMember()
{
    return object(R"({"id":"901","local_id":"12","subscriber_id":"7","name":"Ali Khan","father_name":"Aslam",
        "image_url":"uploads/ali.jpg","phone":"0300","cnic":"35202-1","age":"25","weight":"70","chest_size":"40",
        "belly_size":"32","waist_size":"30","arm_size":"14","package":"Standard Package","purpose":"Body Building",
        "fee":"2000","last_fee_date":"05 Mar, 2025","admission_fee":"1000","total":"3000","due_fee":"0",
        "joining_date":"05 Mar, 2025","join_time":"17:05:09","coming_fee_date":"05 Apr, 2025","password":"123456",
        "isActive":"1","extra":42})");
}

} // namespace

class TestMemberRecords : public QObject
{
    Q_OBJECT
private slots:
    void studentReadsEveryField()
    {
        // Every field is expected back exactly as given, with no trimming or conversion.
        const Student s = Student::fromJson(fullMember());
        QCOMPARE(s.id, "901");
        QCOMPARE(s.local_id, "12");
        QCOMPARE(s.subscriber_id, "7");
        QCOMPARE(s.father_name, "Aslam");
        QCOMPARE(s.image_url, "uploads/ali.jpg");
        QCOMPARE(s.cnic, "35202-1");
        QCOMPARE(s.chest_size, "40");
        QCOMPARE(s.belly_size, "32");
        QCOMPARE(s.waist_size, "30");
        QCOMPARE(s.arm_size, "14");
        QCOMPARE(s.package, "Standard Package");
        QCOMPARE(s.purpose, "Body Building");
        QCOMPARE(s.fee, "2000");
        QCOMPARE(s.last_fee_date, "05 Mar, 2025");
        QCOMPARE(s.admission_fee, "1000");
        QCOMPARE(s.total, "3000");
        QCOMPARE(s.due_fee, "0");
        QCOMPARE(s.joining_date, "05 Mar, 2025");
        QCOMPARE(s.join_time, "17:05:09");
        QCOMPARE(s.coming_fee_date, "05 Apr, 2025");
        QCOMPARE(s.password, "123456");
        QCOMPARE(s.isActive, "1");
    }

    void studentMissingOrNullIsEmpty_data()
    {
        QTest::addColumn<QString>("json");
        // Both rows have the same outcome: a null value and a missing key each read as an empty
        // string, because these fields are plain QStrings.
        QTest::newRow("cnic null") << R"({"local_id":"1","cnic":null})";
        QTest::newRow("cnic absent") << R"({"local_id":"1"})";
    }
    void studentMissingOrNullIsEmpty()
    {
        QFETCH(QString, json);
        const Student s = Student::fromJson(object(json.toUtf8()));
        QCOMPARE(s.local_id, "1");
        QVERIFY(s.cnic.isEmpty());
        // Keys missing from the row are also read as empty, not refused.
        QVERIFY(s.name.isEmpty());
        QVERIFY(s.isActive.isEmpty());
    }

    void studentRefusesOtherKinds_data()
    {
        QTest::addColumn<QString>("json");
        // Each row sends one member key as a value that is not text. A number is refused too, even
        // when its text form would be valid.
        QTest::newRow("age as a number") << R"({"age":25})";
        QTest::newRow("id as a number") << R"({"id":3})";
        QTest::newRow("isActive as a boolean") << R"({"isActive":true})";
        QTest::newRow("name as an array") << R"({"name":["Ali"]})";
        QTest::newRow("password as an object") << R"({"password":{}})";
    }
    void studentRefusesOtherKinds()
    {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(RecordError, Student::fromJson(object(json.toUtf8())));
    }

    void studentStatus_data()
    {
        QTest::addColumn<QString>("isActive");
        QTest::addColumn<QString>("text");
        // Only the exact text "1" gives "Active"; the rows below show that the check compares
        // text, not numbers.
        QTest::newRow("1") << "1"
                           << "Active";
        QTest::newRow("0") << "0"
                           << "Non-Active";
        QTest::newRow("empty") << ""
                               << "Non-Active";
        QTest::newRow("true") << "true"
                              << "Non-Active";
        // "01" has the numeric value 1 but still reads as Non-Active.
        QTest::newRow("01") << "01"
                            << "Non-Active";
    }
    void studentStatus()
    {
        QFETCH(QString, isActive);
        QFETCH(QString, text);
        // A default member with only isActive set, so nothing else can affect the status.
        Student s;
        s.isActive = isActive;
        QCOMPARE(s.statusText(), text);
    }

    void studentFeeReadsAndKeepsBaseUrl()
    {
        // The base URL is passed alongside the JSON and kept on the record.
        const StudentFee f = StudentFee::fromJson(
            object(R"({"id":"31","student_id":"57","name":"Ali","father_name":"Aslam","amount":"3000",
                     "recieve_date":"05 Mar, 2025","month":"","year":"2025","takenBy":"Sara","remaining_amount":"500"})"),
            QStringLiteral("http://gym.test"));
        QCOMPARE(f.id, QString("31"));
        QCOMPARE(f.student_id, QString("57"));
        QCOMPARE(f.amount, QString("3000"));
        QCOMPARE(f.recieve_date, QString("05 Mar, 2025"));
        // An empty month stays an empty string; it is not turned into no value.
        QCOMPARE(f.month, QString(""));
        QCOMPARE(f.takenBy, QString("Sara"));
        // The absent image_url gives no value, because this record uses optional fields where
        // Student uses empty strings.
        QCOMPARE(f.image_url, std::nullopt);
        QCOMPARE(f.baseUrl, "http://gym.test");
    }

    void feeRecordsRefuseOtherKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("json");
        // The kind column chooses which record's reader gets the JSON.
        QTest::newRow("fee amount as a number") << "fee"
                                                << R"({"amount":3000})";
        QTest::newRow("fee remaining_amount as a number") << "fee"
                                                          << R"({"remaining_amount":0})";
        QTest::newRow("pending status as a number") << "pending"
                                                    << R"({"status":1})";
        QTest::newRow("pending note as a boolean") << "pending"
                                                   << R"({"note":false})";
        QTest::newRow("pending amount as a number") << "pending"
                                                    << R"({"pending_amount":500})";
        QTest::newRow("member row fee as a number") << "byfee"
                                                    << R"({"fee":2000})";
        QTest::newRow("member row id as a number") << "byfee"
                                                   << R"({"id":1})";
    }
    void feeRecordsRefuseOtherKinds()
    {
        QFETCH(QString, kind);
        QFETCH(QString, json);
        const QJsonObject o = object(json.toUtf8());
        // Any kind other than "fee" or "pending" goes to StudentByFeeRecord, which is how the
        // "byfee" rows reach it.
        if (kind == "fee")
            QVERIFY_THROWS_EXCEPTION(RecordError, StudentFee::fromJson(o, QString()));
        else if (kind == "pending")
            QVERIFY_THROWS_EXCEPTION(RecordError, Pending::fromJson(o));
        else
            QVERIFY_THROWS_EXCEPTION(RecordError, StudentByFeeRecord::fromJson(o));
    }

    void pendingReadsItsFields()
    {
        // note is null here, and the receive date is missing entirely.
        const Pending p = Pending::fromJson(object(R"({"id":"4","student_id":"57","total_amount":"3000",
            "pending_amount":"500","date":"05 Mar, 2025","regarding":"Admission","status":"0","note":null})"));
        QCOMPARE(p.id, QString("4"));
        QCOMPARE(p.pending_amount, QString("500"));
        QCOMPARE(p.total_amount, QString("3000"));
        QCOMPARE(p.regarding, QString("Admission"));
        // The missing receive date gives no value instead of an empty string.
        QCOMPARE(p.recieve_date, std::nullopt);
    }

    void memberRowFromTheMemberAnswer()
    {
        QJsonObject member = fullMember();
        // A numeric age would make Student refuse the object. StudentByFeeRecord is expected to
        // ignore keys outside its own set, so reading must still succeed.
        member.insert("age", 25); // not one of this row's keys: ignored
        const StudentByFeeRecord r = StudentByFeeRecord::fromJson(member);
        QCOMPARE(r.local_id, QString("12"));
        QCOMPARE(r.coming_fee_date, QString("05 Apr, 2025"));
        QCOMPARE(r.last_fee_date, QString("05 Mar, 2025"));
        // The member answer has no key that marks the row as paid, so isPaid is expected to stay
        // false.
        QVERIFY(!r.isPaid);
    }
};

QTEST_GUILESS_MAIN(TestMemberRecords)
#include "tst_member_records.moc"
