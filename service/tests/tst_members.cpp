// Member registration, list, photos, editing and deletion, over HTTP.
#include "ServiceFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTest>

// QtTest runs the slots in declaration order on one instance sharing fixture f, so member ids are
// counted across slots. Registration gets id 1 in gym A, then gym B's first member is 1 and gym
// A's next is 2. Gym B keeps that single member through all the refusal rows.
class TestMembers : public QObject
{
    Q_OBJECT
    ServiceFixture f;

    // image_url is stored relative to the data folder and starts with "photos/". Joining it to
    // dataDir gives the file on disk that the existence checks look for.
    QString photoPath(const QString& imageUrl) { return QDir(f.service().dataDir()).filePath(imageUrl); }

private slots:
    void initTestCase() { QVERIFY(f.setUp()); }

    // This runs before any member is added to gym B. An empty list must answer 404 with a JSON
    // body, not 200 with an empty array.
    void emptyGymListsNothing()
    {
        const auto a = f.http().get("getAllStudents", {{"gymId", f.gymB()}});
        QCOMPARE(a.status, 404);
        QVERIFY(a.isJsonObject);
    }

    void registrationStoresMemberPhotoFeeAndDue()
    {
        // Quotes, a semicolon, SQL keywords, a comment marker and non-ASCII letters must all come
        // back unchanged, both in the name and in the father's name built from it.
        const QString name = QStringLiteral("O'Brien \"Bob\"; DROP TABLE members; -- ünïcødé");
        const auto a = f.http().postForm(
            "addStudent", ServiceFixture::memberForm(f.gymA(), name, "05 Mar, 2025", "500"), ServiceFixture::png());
        QCOMPARE(a.status, 200);
        QVERIFY(a.json.value("id").isString());
        const QString id = a.json.value("id").toString();
        // This is id 1 because this slot is the first to register a member in gym A.
        QCOMPARE(id, QString("1"));

        const QJsonObject m = f.member(f.gymA(), id);
        // The member row is expected to have exactly 26 fields, and nonStringKeys must list none
        // of them.
        QCOMPARE(m.size(), 26);
        QCOMPARE(ServiceFixture::nonStringKeys(m), QStringList());
        QCOMPARE(m.value("name").toString(), name);
        QCOMPARE(m.value("father_name").toString(), "Father of " + name);
        QCOMPARE(m.value("subscriber_id").toString(), f.gymA());
        QCOMPARE(m.value("joining_date").toString(), QString("05 Mar, 2025"));
        // The coming fee date is the joining date moved on one month, so 05 Mar, 2025 gives 05
        // Apr, 2025. last_fee_date stays on the joining day itself.
        QCOMPARE(m.value("coming_fee_date").toString(), QString("05 Apr, 2025"));
        QCOMPARE(m.value("last_fee_date").toString(), QString("05 Mar, 2025"));
        QCOMPARE(m.value("password").toString(), QString("482913"));
        QCOMPARE(m.value("isActive").toString(), QString("1"));
        // The "500" passed to memberForm is the unpaid part. It shows up here as due_fee and again
        // as pending_amount of the first fee record below.
        QCOMPARE(m.value("due_fee").toString(), QString("500"));

        // The photo is served back from "/Test/" + image_url, byte for byte.
        const QString imageUrl = m.value("image_url").toString();
        QVERIFY(imageUrl.startsWith("photos/"));
        // getRaw takes a raw path. "/Test/" joined with image_url is where the photo is served,
        // and the bytes and the image/png type must match the upload.
        const auto photo = f.http().getRaw("/Test/" + imageUrl.toUtf8());
        QCOMPARE(photo.status, 200);
        QCOMPARE(photo.body, ServiceFixture::png());
        QCOMPARE(photo.contentType, QByteArray("image/png"));

        // The first payment is the first fee record; the unpaid part is an open due of that record.
        const auto fees = f.http().get("getStudentFeeRecords", {{"id", id}, {"gymId", f.gymA()}});
        QCOMPARE(fees.message(), QString("DATA FETCHED SUCCESSFULLY"));
        const QJsonObject fee = fees.json.value("data").toArray().first().toObject();
        // The fee record carries the full 3000 as amount, and the due record splits it into
        // total_amount 3000 and pending_amount 500. The refusal row "due above total" sends 3001,
        // one above this total.
        QCOMPARE(fee.value("amount").toString(), QString("3000"));
        QCOMPARE(fee.value("month").toString(), QString("March"));
        QCOMPARE(fee.value("year").toString(), QString("2025"));
        QCOMPARE(fee.value("recieve_date").toString(), QString("05 Mar, 2025"));
        QCOMPARE(fee.value("takenBy").toString(), QString("Head Admin"));
        QCOMPARE(fee.value("name").toString(), name);
        QCOMPARE(ServiceFixture::nonStringKeys(fee), QStringList());
        const auto dues
            = f.http().get("getPendingofFeeRecord", {{"feeId", fee.value("id").toString()}, {"gymId", f.gymA()}});
        QCOMPARE(dues.status, 200);
        const QJsonObject due = dues.json.value("data").toArray().first().toObject();
        QCOMPARE(due.value("pending_amount").toString(), QString("500"));
        QCOMPARE(due.value("total_amount").toString(), QString("3000"));
        QCOMPARE(due.value("date").toString(), QString("05 Mar, 2025"));
        QCOMPARE(ServiceFixture::nonStringKeys(due), QStringList());
    }

    void memberIdsArePerGym()
    {
        // Gym B's first member is number 1 although gym A already has a member 1, so ids are
        // counted per gym.
        QCOMPARE(f.addMember(f.gymB(), "First of B", "01 Jan, 2026"), QString("1"));
        const QString second = f.addMember(f.gymA(), "Second of A", "01 Jan, 2026");
        QCOMPARE(second, QString("2"));
        // Gym B sees its own member 1, never gym A's.
        const auto b = f.http().get("getAllStudents", {{"gymId", f.gymB()}});
        QCOMPARE(b.json.value("data").toArray().size(), 1);
        QCOMPARE(b.json.value("data").toArray().first().toObject().value("name").toString(), QString("First of B"));
    }

    // dropField removes a form field, and field with value replaces one. image is the photo bytes
    // sent, and status is the expected code, which the JSON body must repeat.
    void registrationRefusals_data()
    {
        QTest::addColumn<QString>("dropField");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<int>("status");
        QTest::newRow("no photo") << ""
                                  << ""
                                  << "" << QByteArray() << 400;
        QTest::newRow("not an image") << ""
                                      << ""
                                      << "" << QByteArray("%PDF-1.4 not a photo") << 400;
        // The bytes begin with the PNG signature and are followed by 5 MiB of filler. The size,
        // not the file type, sets it apart from a valid photo, and the answer is 413.
        QTest::newRow("too large") << ""
                                   << ""
                                   << "" << QByteArray("\x89PNG\r\n\x1A\n").append(QByteArray(5 * 1024 * 1024, 'x'))
                                   << 413;
        QTest::newRow("missing name") << "name"
                                      << ""
                                      << "" << ServiceFixture::png() << 400;
        QTest::newRow("age not digits") << ""
                                        << "age"
                                        << "2.5" << ServiceFixture::png() << 400;
        QTest::newRow("bad join date") << ""
                                       << "joinDate"
                                       << "2025-03-05" << ServiceFixture::png() << 400;
        // The form's total is 3000, so a remaining amount of 3001 is one more than can be owed.
        QTest::newRow("due above total") << ""
                                         << "remainingAmount"
                                         << "3001" << ServiceFixture::png() << 400;
    }
    void registrationRefusals()
    {
        QFETCH(QString, dropField);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QByteArray, image);
        QFETCH(int, status);
        auto form = ServiceFixture::memberForm(f.gymB(), "Refused", "01 Jan, 2026");
        // Walking backwards stops removeAt from shifting entries not yet visited. Rows with both
        // names empty rely on no form key being empty, so only the image differs from a valid
        // request.
        for (int i = form.size() - 1; i >= 0; --i) {
            if (form[i].first == dropField)
                form.removeAt(i);
            else if (form[i].first == field)
                form[i].second = value;
        }
        // Counts photo files before the call, so a refused request that still wrote its upload
        // shows up as one file more.
        const int photosBefore = QDir(f.service().dataDir() + "/photos").entryList(QDir::Files).size();
        const auto a = f.http().postForm("addStudent", form, image);
        QCOMPARE(a.status, status);
        QVERIFY(a.isJsonObject);
        QCOMPARE(a.json.value("status").toInt(), status);
        QVERIFY(a.json.value("message").isString());
        // Nothing is stored for a refused registration, the photo neither.
        QCOMPARE(QDir(f.service().dataDir() + "/photos").entryList(QDir::Files).size(), photosBefore);
        // Gym B still holds only the member from memberIdsArePerGym, so none of the refused rows
        // added one.
        QCOMPARE(f.http().get("getAllStudents", {{"gymId", f.gymB()}}).json.value("data").toArray().size(), 1);
    }

    void editKeepsOrReplacesPhoto()
    {
        const QString id = f.addMember(f.gymA(), "Editable", "10 Jan, 2026");
        const QString oldImage = f.member(f.gymA(), id).value("image_url").toString();
        // id and gymId are kept at positions 0 and 1, because the checks at the end change them by
        // index. Reordering this list would break those checks.
        HttpClient::Params form{{"id", id},
                                {"gymId", f.gymA()},
                                {"name", "Edited; -- \"x\""},
                                {"fathername", "F"},
                                {"phone", "1"},
                                {"cnic", "2"},
                                {"weight", "80"},
                                {"chest", "40"},
                                {"belly", "33"},
                                {"waist", "31"},
                                {"arm", "14"},
                                {"age", "26"},
                                {"package", "Special Training Package"},
                                {"purpose", "Body Building"},
                                {"fee", "3500"},
                                {"feeFirstTime", "1000"},
                                {"total", "4500"},
                                {"date", "10 Jan, 2026"},
                                {"isActive", "0"}};
        // Without a file part the stored image_url must stay the same, while the other fields are
        // replaced, among them isActive 0 and the package.
        const auto noPhoto = f.http().postForm("editStudent", form);
        QCOMPARE(noPhoto.status, 200);
        QCOMPARE(noPhoto.json.value("status").toInt(), 200);
        QJsonObject m = f.member(f.gymA(), id);
        QCOMPARE(m.value("name").toString(), QString("Edited; -- \"x\""));
        QCOMPARE(m.value("isActive").toString(), QString("0"));
        QCOMPARE(m.value("package").toString(), QString("Special Training Package"));
        QCOMPARE(m.value("image_url").toString(), oldImage);

        // With a JPEG the member gets a new ".jpg" file, and the old photo file is deleted from
        // disk.
        const auto withPhoto = f.http().postForm("editStudent", form, ServiceFixture::jpeg(), "new.jpg");
        QCOMPARE(withPhoto.status, 200);
        m = f.member(f.gymA(), id);
        QVERIFY(m.value("image_url").toString() != oldImage);
        QVERIFY(m.value("image_url").toString().endsWith(".jpg"));
        QVERIFY(!QFile::exists(photoPath(oldImage)));
        QVERIFY(QFile::exists(photoPath(m.value("image_url").toString())));

        // Gym B cannot edit gym A's member.
        form[1].second = f.gymB();
        // After switching to gym B and an id that does not exist there, the edit must answer 404.
        form[0].second = "999";
        QCOMPARE(f.http().postForm("editStudent", form).status, 404);
    }

    void deleteRemovesOnlyTheMembersOwnPhoto()
    {
        // Both members join in February. "gone" also gets a due of 100, a March fee and a February
        // attendance, so the delete below has fee, due and attendance rows to remove.
        const QString keep = f.addMember(f.gymA(), "Keeps photo", "01 Feb, 2026");
        const QString gone = f.addMember(f.gymA(), "Leaves", "01 Feb, 2026", "100");
        const QString keepImage = f.member(f.gymA(), keep).value("image_url").toString();
        const QString goneImage = f.member(f.gymA(), gone).value("image_url").toString();
        QVERIFY(f.addFee(f.gymA(), gone, "March", "2026", "2000", "01 Mar, 2026").status == 200);
        QCOMPARE(f.http()
                     .get("markStudentAttendance",
                          {{"id", gone},
                           {"month", "February"},
                           {"year", "2026"},
                           {"date", "02 Feb, 2026"},
                           {"time", "08:00:00"},
                           {"comingFeeDate", "x"},
                           {"gymId", f.gymA()}})
                     .status,
                 200);

        // A file outside the photo folder, named by a path that climbs out of it.
        QFile outside(f.service().dataDir() + "/precious.txt");
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.write("keep me");
        outside.close();

        // Gym B cannot delete gym A's member.
        QCOMPARE(f.http().get("deleteStudent", {{"id", gone}, {"image", goneImage}, {"gymId", f.gymB()}}).status, 404);
        // The refused delete from gym B leaves gym A's member in place.
        QVERIFY(!f.member(f.gymA(), gone).isEmpty());

        // The image parameter names a path that leaves the photo folder. The delete still
        // succeeds, leaves that outside file alone and removes the member's own stored photo
        // instead.
        const auto a = f.http().get("deleteStudent", {{"id", gone}, {"image", "../precious.txt"}, {"gymId", f.gymA()}});
        QCOMPARE(a.status, 200);
        QVERIFY(QFile::exists(outside.fileName()));
        QVERIFY(!QFile::exists(photoPath(goneImage)));
        QVERIFY(f.member(f.gymA(), gone).isEmpty());
        // Fee records, pending dues and attendance of the deleted member are all gone, and each
        // list answers 404.
        QCOMPARE(f.http().get("getStudentFeeRecords", {{"id", gone}, {"gymId", f.gymA()}}).status, 404);
        QCOMPARE(f.http().get("getAllPendingofMember", {{"student_id", gone}, {"gymId", f.gymA()}}).status, 404);
        QCOMPARE(f.http()
                     .get("getAttendanceByMonth",
                          {{"id", gone}, {"month", "February"}, {"year", "2026"}, {"gymId", f.gymA()}})
                     .status,
                 404);

        // Naming another member's photo deletes that member only, never the other one's photo.
        const QString third = f.addMember(f.gymA(), "Third", "01 Feb, 2026");
        // The third member is deleted while naming keep's photo. keep's file must survive, so only
        // the deleted member's own stored photo goes.
        QCOMPARE(f.http().get("deleteStudent", {{"id", third}, {"image", keepImage}, {"gymId", f.gymA()}}).status, 200);
        QVERIFY(QFile::exists(photoPath(keepImage)));
        // A second delete of the same id answers 404 because the member no longer exists.
        QCOMPARE(f.http().get("deleteStudent", {{"id", third}, {"image", ""}, {"gymId", f.gymA()}}).status, 404);
    }

    void photoPathsOutsideTheFolderAreNotServed()
    {
        // Each path either climbs out of the photo folder with a percent-encoded "../" or names a
        // file that is not a photo. Either 404 or 400 passes, but the body must never carry the
        // text an SQLite database file begins with.
        for (const QByteArray path :
             {QByteArray("/Test/photos/..%2Fzentara.sqlite"), QByteArray("/Test/photos/secret.key"),
              QByteArray("/Test/photos/%2e%2e%2fsecret.key")}) {
            const auto a = f.http().getRaw(path);
            QVERIFY2(a.status == 404 || a.status == 400, path.constData());
            QVERIFY(!a.body.contains("SQLite"));
        }
    }
};

QTEST_GUILESS_MAIN(TestMembers)
#include "tst_members.moc"
