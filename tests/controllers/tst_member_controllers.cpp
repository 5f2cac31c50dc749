// The member requests (list, delete, registration, edit) and the fee-record list family, against
// a scripted service: URLs byte for byte, multipart field order, answer rules and failures.
#include "controllers/AddNewStudentController.h"
#include "controllers/AllStudentsController.h"
#include "controllers/CheckFeeRecordsController.h"
#include "controllers/MemberMultipart.h"
#include "core/Commons.h"
#include "service/ServiceClient.h"
#include "service/ServiceError.h"
#include "support/FeedbackRecorder.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedServiceTest.h"
#include "support/SyncWait.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using Reply = ScriptedHttpServer::Reply;
using Kind = FeedbackRecorder::Kind;
using Style = Feedback::SnackbarStyle;

namespace {

// The service id is "9" plus the local id, so the two differ and a test can tell which one a field
// was read from. All values are strings.
QJsonObject member(const QString& id, const QString& name)
{
    return {{"id", "9" + id}, {"local_id", id}, {"name", name}, {"father_name", "F"}, {"isActive", "1"}};
}

// Fills every member field with a distinct value so multipart tests can see which field lands in
// which part. isActive is "0", which editSendsFieldsInOrder overrides.
Student filledMember()
{
    Student s;
    s.local_id = "12";
    s.name = "Ali Khan";
    s.father_name = "Aslam";
    s.phone = "0300 1234567";
    s.cnic = "35202-1234567-1";
    s.weight = "70";
    s.chest_size = "40";
    s.belly_size = "32";
    s.waist_size = "30";
    s.arm_size = "14";
    s.age = "25";
    s.package = "Standard Package";
    s.purpose = "Body Building";
    s.fee = "2000";
    s.admission_fee = "1000";
    s.total = "3000";
    s.due_fee = "500";
    s.joining_date = "05 Mar, 2025";
    s.isActive = "0";
    return s;
}

// Lists part names in the order they appear in the body, so field order can be compared exactly.
QStringList names(const QList<MemberMultipartPart>& parts)
{
    QStringList list;
    for (const auto& p : parts)
        list << p.name;
    return list;
}

// Returns "<absent>" for a missing part, so a dropped field fails the comparison and is not
// mistaken for an empty value.
QByteArray partValue(const QList<MemberMultipartPart>& parts, const QString& name)
{
    for (const auto& p : parts)
        if (p.name == name)
            return p.body;
    return "<absent>";
}

} // namespace

class TestMemberControllers : public ScriptedServiceTest
{
    Q_OBJECT

    QTemporaryDir dir;
    // Path of the photo file written in initTestCase. It lives in dir for the whole test case.
    QString photo;

private slots:
    // The admin's name is sent with pending-fee actions and registration. The photo's file name
    // contains a blank, to check that the multipart file name is passed through as is.
    void initTestCase()
    {
        useGym("7");
        Admin admin;
        admin.name = QString("Sara");
        Commons::setAdmin(admin);
        photo = dir.filePath("ali photo.jpg");
        QFile file(photo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // These bytes are later compared with the uploaded image part.
        file.write("JPEGBYTES");
    }
    void init() { startService(); }
    void cleanup() { stopService(); }

    // Members keep the service's order, checked through local_id and name.
    void allMembersRequestAndOrder()
    {
        server->enqueue(Reply::json(200, fetched({member("1", "A"), member("2", "B"), member("3", "C")})));
        const QList<Student> list = syncWait(AllStudentsController().getAllStudentsList());
        QCOMPARE(server->lastRequest().target, QByteArray("/Test/getAllStudents.php?gymId=7"));
        QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[0].local_id, "1");
        QCOMPARE(list[2].name, "C");
        QVERIFY(feedback->messages().isEmpty());
    }

    // Only HTTP 500 shows a red snackbar. A 404, or 200 with another or empty data, returns an
    // empty list silently.
    void allMembersAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("redSnackbar");
        QTest::newRow("200 fetched, no data") << 200 << "DATA FETCHED SUCCESSFULLY" << false;
        QTest::newRow("200 other message") << 200 << "No members" << false;
        QTest::newRow("404") << 404 << "Not found" << false;
        QTest::newRow("500") << 500 << "DATA FETCHED SUCCESSFULLY" << true;
    }
    void allMembersAnswers()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(bool, redSnackbar);
        // Members under a non-success answer must never be shown.
        server->enqueue(Reply::json(
            status,
            {{"message", message},
             {"data", status == 200 && message.startsWith("DATA") ? QJsonArray() : QJsonArray{member("1", "A")}}}));
        const QList<Student> list = syncWait(AllStudentsController().getAllStudentsList());
        QVERIFY(list.isEmpty());
        if (redSnackbar) {
            QCOMPARE(feedback->messages().size(), 1);
            QCOMPARE(feedback->snackbars().value(0).title, "Error");
            QCOMPARE(feedback->snackbars().value(0).message, "Something went wrong!");
            QCOMPARE(feedback->snackbars().value(0).style, Style::Error);
        } else {
            QVERIFY(feedback->messages().isEmpty());
        }
    }

    // One unreadable element fails the whole list and does not just drop that member. Each row
    // throws ServiceError and shows one "Error" dialog.
    void allMembersFailWhole_data()
    {
        QTest::addColumn<QByteArray>("body");
        QJsonArray hundred;
        for (int i = 0; i < 100; ++i)
            hundred.append(member(QString::number(i), "M"));
        QJsonObject bad = member("50", "Age");
        // A numeric age at index 50 is the single wrong type among 100 members.
        bad.insert("age", 25);
        hundred[50] = bad;
        QTest::newRow("age as a number in 100 members") << QJsonDocument(fetched(hundred)).toJson();
        QTest::newRow("element not an object") << QByteArray(R"({"message":"DATA FETCHED SUCCESSFULLY","data":[1]})");
        QTest::newRow("html error page") << QByteArray("<html>Bad gateway</html>");
    }
    void allMembersFailWhole()
    {
        QFETCH(QByteArray, body);
        server->enqueue(Reply::raw(200, "application/json", body));
        QVERIFY_THROWS_EXCEPTION(ServiceError, syncWait(AllStudentsController().getAllStudentsList()));
        QCOMPARE(feedback->dialogs().size(), 1);
        QCOMPARE(feedback->dialogs().value(0).title, "Error");
        // No progress dialog was opened here, so this only shows the failure path doesn't leave
        // one open.
        QVERIFY(!feedback->isProgressDialogOpen());
    }

    // Any 200 answer counts as deleted, even a non-JSON body. A 404 or 500 is false with an error
    // snackbar.
    void deleteMember_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("result");
        QTest::newRow("200 with any body") << 200 << QByteArray("deleted, not json") << true;
        QTest::newRow("404") << 404 << QByteArray("{}") << false;
        QTest::newRow("500") << 500 << QByteArray("{}") << false;
    }
    void deleteMember()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, result);
        server->enqueue(Reply::raw(status, "text/html", body));
        feedback->showProgressDialog();
        // The image path is encoded with %20 for the blank, %2F for "/" and %26 for "&", unlike
        // the "+" blanks of the inventory URLs. Order: id, image, gymId.
        QCOMPARE(syncWait(AllStudentsController().deleteStudentPlease("12", "uploads/a b&c.jpg")), result);
        QCOMPARE(server->lastRequest().target,
                 QByteArray("/Test/deleteStudent.php?id=12&image=uploads%2Fa%20b%26c.jpg&gymId=7"));
        QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json"));
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(feedback->snackbars().size(), 1);
        const auto snack = feedback->snackbars().first();
        if (result) {
            QCOMPARE(snack.title, "Member Deleted Successfully");
            QCOMPARE(snack.message, "All data, fee and attendance records are deleted!");
            QCOMPARE(snack.style, Style::Success);
        } else {
            QCOMPARE(snack.title, "Error");
            QCOMPARE(snack.message, "Something went wrong!");
            QCOMPARE(snack.style, Style::Error);
        }
    }

    // A transport failure here returns false and shows nothing at all, not even an error.
    void deleteWithoutAnswerIsQuietFalse()
    {
        ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
        feedback->showProgressDialog();
        QVERIFY(!syncWait(AllStudentsController().deleteStudentPlease("12", "x.jpg")));
        QVERIFY(!feedback->isProgressDialogOpen());
        QVERIFY(feedback->messages().isEmpty());
    }

    // Member or fee ids are encoded, "5&7" becoming "5%267". The date's blanks become %20 and its
    // comma %2C. Each path puts its own parameter name before gymId.
    void feeListRequests_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("fetchFeeRecords") << "fetchFeeRecords"
                                         << QByteArray("/Test/getStudentFeeRecords.php?id=5%267&gymId=7");
        QTest::newRow("getAllPendingofMember")
            << "getAllPendingofMember" << QByteArray("/Test/getAllPendingofMember.php?student_id=5%267&gymId=7");
        QTest::newRow("getPendingofFeeRecord")
            << "getPendingofFeeRecord" << QByteArray("/Test/getPendingofFeeRecord.php?feeId=5%267&gymId=7");
        QTest::newRow("fetchPendingDuesFeeRecords")
            << "fetchPendingDuesFeeRecords" << QByteArray("/Test/getPendingDuesFeeRecords.php?gymId=7");
        QTest::newRow("getClearPendingDuesRecords")
            << "getClearPendingDuesRecords" << QByteArray("/Test/getClearPendingDuesRecords.php?gymId=7");
        QTest::newRow("getTodayFeePayingStudents")
            << "getTodayFeePayingStudents"
            << QByteArray("/Test/getTodayFeePayingStudents.php?date=05%20Mar%2C%202025&gymId=7");
    }
    void feeListRequests()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, target);
        CheckFeeRecordsController c;
        const QJsonObject row{{"id", "31"}, {"local_id", "5"}, {"student_id", "5"}, {"name", "Ali"}};
        server->enqueue(Reply::json(200, fetched({row, row})));
        // Starts at -1, so a branch that assigns nothing fails the count check.
        qsizetype count = -1;
        if (operation == "fetchFeeRecords") {
            const auto list = syncWait(c.fetchFeeRecords("5&7"));
            count = list.size();
            // Each fee record is given the service's base URL.
            QCOMPARE(list.first().baseUrl, server->baseUrl());
        } else if (operation == "getAllPendingofMember")
            count = syncWait(c.getAllPendingofMember("5&7")).size();
        else if (operation == "getPendingofFeeRecord")
            count = syncWait(c.getPendingofFeeRecord("5&7")).size();
        else if (operation == "fetchPendingDuesFeeRecords")
            count = syncWait(c.fetchPendingDuesFeeRecords()).size();
        else if (operation == "getClearPendingDuesRecords")
            count = syncWait(c.getClearPendingDuesRecords()).size();
        else
            count = syncWait(c.getTodayFeePayingStudents("05 Mar, 2025")).size();
        QCOMPARE(server->lastRequest().target, target);
        QCOMPARE(server->lastRequest().header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(count, 2);
    }

    // Only HTTP 500 shows something, and for fee lists it is an "Error" dialog, not a snackbar.
    void feeListAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("200 other message") << 200 << "NO RECORD" << false;
        QTest::newRow("404") << 404 << "DATA FETCHED SUCCESSFULLY" << false;
        QTest::newRow("500") << 500 << "DATA FETCHED SUCCESSFULLY" << true;
    }
    void feeListAnswers()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(bool, dialog);
        server->enqueue(Reply::json(status, {{"message", message}, {"data", QJsonArray{QJsonObject{{"id", "1"}}}}}));
        QVERIFY(syncWait(CheckFeeRecordsController().fetchFeeRecords("5")).isEmpty());
        QCOMPARE(feedback->messages().size(), dialog ? 1 : 0);
        if (dialog) {
            QCOMPARE(feedback->dialogs().value(0).title, "Error");
            QCOMPARE(feedback->dialogs().value(0).message, "Something went wrong!");
        }
    }

    // For clearing, the amount parameter is the third value ("3000"), while the last argument
    // ("1000") only appears in the snackbar text. Blanks become %20. Deleting all sends only gymId
    // and admin.
    void pendingActions_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QString>("success");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("clear") << "clear"
                               << QByteArray("/Test/"
                                             "updatePendingFee.php?id=4&studentId=57&amount=3000&name=Ali%20Khan&admin="
                                             "Sara&regarding=Admission%20fee&gymId=7")
                               << "Data Updated Successfully"
                               << "Amount has Received."
                               << "The Amount of 1000 has been Received";
        QTest::newRow("delete") << "delete"
                                << QByteArray("/Test/"
                                              "deletePendingFee.php?id=4&studentId=57&amount=3000&name=Ali%20Khan&"
                                              "admin=Sara&regarding=Admission%20fee&gymId=7")
                                << "Data Updated Successfully"
                                << "Deleted"
                                << "Record has been deleted.";
        QTest::newRow("delete all") << "all" << QByteArray("/Test/deleteAllPendingRecord.php?gymId=7&admin=Sara")
                                    << "All pending records deleted successfully"
                                    << "All Records Deleted"
                                    << "All Records has been deleted.";
    }
    void pendingActions()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, target);
        QFETCH(QString, success);
        QFETCH(QString, title);
        QFETCH(QString, message);
        CheckFeeRecordsController c;
        // Runs the row's operation and returns its bool, so the same call is repeated for the
        // success and the 404 answers.
        auto run = [&] {
            if (operation == "clear")
                return syncWait(
                    c.clearPendingDueRecord("4", "57", "Admission fee", "3000", "Ali Khan", "Sara", "1000"));
            if (operation == "delete")
                return syncWait(c.deletePendingDueRecord("4", "57", "Admission fee", "3000", "Ali Khan", "Sara"));
            return syncWait(c.deleteAllPendingDueRecord());
        };
        server->enqueue(Reply::json(200, {{"message", success}}));
        QVERIFY(run());
        QCOMPARE(server->lastRequest().target, target);
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(feedback->snackbars().value(0).title, title);
        QCOMPARE(feedback->snackbars().value(0).message, message);
        QCOMPARE(feedback->snackbars().value(0).style, Style::Success);

        feedback->clear();
        // The success message with a 404 status still fails, so both the status and the message
        // are required.
        server->enqueue(Reply::json(404, {{"message", success}}));
        QVERIFY(!run());
        QCOMPARE(feedback->dialogs().value(0).title, "Error");
        QCOMPARE(feedback->dialogs().value(0).message, "Something went wrong!");
    }

    void registrationSendsFieldsInOrderWithPhoto()
    {
        AddNewStudentController c;
        // The form field is filled so the test can check that success clears it, even though the
        // data sent comes from filledMember.
        c.name.set("typed");
        server->enqueue(Reply::json(200, {{"id", 57}, {"message", "ok"}}));
        feedback->showProgressDialog();
        const QString result = syncWait(c.addStudentData(filledMember(), photo));
        QCOMPARE(result, "User Created Successfully");
        const auto request = server->lastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, QByteArray("/Test/addStudent.php"));
        const auto parts = splitMultipart(request.header("Content-Type"), request.body);
        // Part names differ from the Student fields: fathername, chest, feeFirstTime,
        // remainingAmount, joinDate. local_id and isActive are not sent. joinTime, password and
        // admin are added, and the image is always last.
        QCOMPARE(names(parts),
                 (QStringList{"gymId",           "name",     "fathername",   "phone", "cnic",     "weight",
                              "chest",           "belly",    "waist",        "arm",   "age",      "package",
                              "purpose",         "fee",      "feeFirstTime", "total", "joinDate", "joinTime",
                              "remainingAmount", "password", "admin",        "image"}));
        QCOMPARE(partValue(parts, "gymId"), QByteArray("7"));
        QCOMPARE(partValue(parts, "fathername"), QByteArray("Aslam"));
        QCOMPARE(partValue(parts, "phone"), QByteArray("0300 1234567"));
        QCOMPARE(partValue(parts, "chest"), QByteArray("40"));
        QCOMPARE(partValue(parts, "feeFirstTime"), QByteArray("1000"));
        QCOMPARE(partValue(parts, "joinDate"), QByteArray("05 Mar, 2025"));
        // joinTime is a clock time as HH:MM:SS, and the password is six digits.
        QVERIFY(QRegularExpression("^\\d{2}:\\d{2}:\\d{2}$").match(QString(partValue(parts, "joinTime"))).hasMatch());
        QCOMPARE(partValue(parts, "remainingAmount"), QByteArray("500"));
        QVERIFY(QRegularExpression("^\\d{6}$").match(QString(partValue(parts, "password"))).hasMatch());
        QCOMPARE(partValue(parts, "admin"), QByteArray("Sara"));
        // The image part keeps the file's own name and is sent as application/octet-stream.
        QCOMPARE(parts.last().fileName, "ali photo.jpg");
        QCOMPARE(parts.last().contentType, QByteArray("application/octet-stream"));
        QCOMPARE(parts.last().body, QByteArray("JPEGBYTES"));

        // The numeric id 57 in the answer is kept as the text "57" and read back through the
        // static newMemberId.
        QCOMPARE(AddNewStudentController::newMemberId(), "57");
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(feedback->snackbars().value(0).title, "New Member has added Successfully");
        QCOMPARE(feedback->snackbars().value(0).message, "");
        QCOMPARE(feedback->snackbars().value(0).style, Style::Success);
        QCOMPARE(c.name.value(), "");
        QCOMPARE(c.arm.value(), "");
    }

    // 50 passwords must each match six digits, with more than 40 distinct. Random draws from a
    // million values almost never repeat that often.
    void passwordsAreSixRandomDigits()
    {
        QSet<QString> seen;
        for (int i = 0; i < 50; ++i) {
            const QString p = AddNewStudentController::makeMemberPassword();
            QVERIFY(QRegularExpression("^\\d{6}$").match(p).hasMatch());
            seen.insert(p);
        }
        // Made within the same millisecond, clock-derived passwords would all be equal.
        QVERIFY(seen.size() > 40);
    }

    // Without an id in the answer, newMemberId holds the text "null", while the result is still
    // success.
    void registrationWithoutIdKeepsNull()
    {
        server->enqueue(Reply::json(200, {{"message", "ok"}}));
        QCOMPARE(syncWait(AddNewStudentController().addStudentData(filledMember(), photo)),
                 "User Created Successfully");
        QCOMPARE(AddNewStudentController::newMemberId(), "null");
    }

    // A 409 refusal returns "failed" and shows the service's own message in an "Error" dialog. The
    // typed form is kept.
    void registrationRefused()
    {
        AddNewStudentController c;
        c.name.set("typed");
        server->enqueue(Reply::json(409, {{"message", "CNIC already registered"}}));
        feedback->showProgressDialog();
        QCOMPARE(syncWait(c.addStudentData(filledMember(), photo)), "failed");
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(feedback->messages().size(), 1);
        QCOMPARE(feedback->dialogs().value(0).title, "Error");
        QCOMPARE(feedback->dialogs().value(0).message, "CNIC already registered");
        QCOMPARE(c.name.value(), "typed");
    }

    // All four causes throw ServiceError and show an "Error" dialog: no connection, a photo file
    // that doesn't exist, an HTML answer, and a numeric message under 500.
    void registrationFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no connection") << "unreachable";
        QTest::newRow("unreadable photo") << "photo";
        QTest::newRow("answer not json") << "html";
        QTest::newRow("message not a text") << "message";
    }
    void registrationFailures()
    {
        QFETCH(QString, kind);
        QString file = photo;
        if (kind == "unreachable")
            ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
        else if (kind == "photo")
            file = dir.filePath("missing.jpg");
        else if (kind == "html")
            server->enqueue(Reply::raw(200, "text/html", "<html>oops</html>"));
        else
            server->enqueue(Reply::json(500, {{"message", 12}}));
        feedback->showProgressDialog();
        QVERIFY_THROWS_EXCEPTION(ServiceError,
                                 syncWait(AddNewStudentController().addStudentData(filledMember(), file)));
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(feedback->dialogs().value(0).title, "Error");
    }

    // Edit sends id first (the local id "12"), then date in place of joinDate, and isActive last.
    // It has no joinTime, password, admin or remainingAmount. An image part is added only when a
    // new photo is given.
    void editSendsFieldsInOrder_data()
    {
        QTest::addColumn<bool>("newPhoto");
        QTest::newRow("without a new photo") << false;
        QTest::newRow("with a new photo") << true;
    }
    void editSendsFieldsInOrder()
    {
        QFETCH(bool, newPhoto);
        server->enqueue(Reply::json(200, {{"status", 200}}));
        feedback->showProgressDialog();
        Student s = filledMember();
        // "1" differs from filledMember's "0", which proves the sent value comes from the Student
        // passed in.
        s.isActive = "1";
        s.purpose = "Body Building";
        const QString result = syncWait(
            AddNewStudentController().editStudent(s, newPhoto ? std::optional<QString>(photo) : std::nullopt));
        QCOMPARE(result, "success");
        const auto request = server->lastRequest();
        QCOMPARE(request.target, QByteArray("/Test/editStudent.php"));
        const auto parts = splitMultipart(request.header("Content-Type"), request.body);
        QStringList expected{"id",    "gymId",        "name",  "fathername", "phone",   "cnic",    "weight",
                             "chest", "belly",        "waist", "arm",        "age",     "package", "purpose",
                             "fee",   "feeFirstTime", "total", "date",       "isActive"};
        if (newPhoto)
            expected << "image";
        QCOMPARE(names(parts), expected);
        QCOMPARE(partValue(parts, "id"), QByteArray("12"));
        QCOMPARE(partValue(parts, "date"), QByteArray("05 Mar, 2025"));
        QCOMPARE(partValue(parts, "isActive"), QByteArray("1"));
        QCOMPARE(partValue(parts, "purpose"), QByteArray("Body Building"));
        if (newPhoto)
            QCOMPARE(parts.last().fileName, "ali photo.jpg");
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(feedback->snackbars().value(0).title, "Success");
        QCOMPARE(feedback->snackbars().value(0).message, "Member Updated Successfully");
        QCOMPARE(feedback->snackbars().value(0).style, Style::Success);
    }

    // Edit succeeds only when the body's status is the JSON number 200. The text "200" fails. The
    // body message is shown either way, or a fallback when it is missing.
    void editAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("status 200 with message") << QByteArray(R"({"status":200,"message":"Saved"})") << "success"
                                                 << "Success"
                                                 << "Saved";
        QTest::newRow("status as the text 200") << QByteArray(R"({"status":"200","message":"Saved"})") << "failed"
                                                << "Failed"
                                                << "Saved";
        QTest::newRow("status 400 without message") << QByteArray(R"({"status":400})") << "failed"
                                                    << "Failed"
                                                    << "Oops! Something went wrong";
    }
    void editAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, result);
        QFETCH(QString, title);
        QFETCH(QString, message);
        // The HTTP status is always 200 here, so only the body decides the result.
        server->enqueue(Reply::raw(200, "application/json", body));
        QCOMPARE(syncWait(AddNewStudentController().editStudent(filledMember(), std::nullopt)), result);
        QCOMPARE(feedback->snackbars().value(0).title, title);
        QCOMPARE(feedback->snackbars().value(0).message, message);
        QCOMPARE(feedback->snackbars().value(0).style, result == "success" ? Style::Success : Style::Error);
    }

    // A transport failure throws and shows an error snackbar whose message appends the cause after
    // the prefix, so it is longer than the prefix alone.
    void editFailureShowsCause()
    {
        ServiceClient::setBaseUrl(ScriptedHttpServer::unreachableBaseUrl());
        feedback->showProgressDialog();
        QVERIFY_THROWS_EXCEPTION(ServiceError,
                                 syncWait(AddNewStudentController().editStudent(filledMember(), std::nullopt)));
        QVERIFY(!feedback->isProgressDialogOpen());
        QCOMPARE(feedback->snackbars().value(0).title, "Error");
        QVERIFY(feedback->snackbars().value(0).message.startsWith("Something went wrong: "));
        QVERIFY(feedback->snackbars().value(0).message.size() > QString("Something went wrong: ").size());
        QCOMPARE(feedback->snackbars().value(0).style, Style::Error);
    }
};

QTEST_GUILESS_MAIN(TestMemberControllers)
#include "tst_member_controllers.moc"
