// Kept list answers: every kind of write shows in the next list read, also when the write went
// through a second service process on the same database; a kept list brought up to date with
// the rows added since is byte for byte the list read whole, also while both processes add rows
// at once; a gym never receives another gym's kept bytes; a gzip answer is exactly the plain
// answer, compressed.
#include "ServiceFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScopedPointer>
#include <QTest>
#include <QThread>

#include <functional>
#include <zlib.h>

namespace {

// The bytes of one whole gzip member, or a marker text when they are not exactly that.
QByteArray gunzip(const QByteArray& compressed)
{
    // Window bits 15 plus 16 make zlib accept only the gzip format, so a raw deflate or zlib
    // stream comes back as "<not gzip>".
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 16) != Z_OK)
        return "<zlib failed>";
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    zs.avail_in = uInt(compressed.size());
    QByteArray out;
    char buffer[65536];
    int result = Z_OK;
    // Inflates in 64 KiB steps until the gzip member ends; a truncated body stops with an error
    // other than Z_OK and also yields "<not gzip>".
    while (result != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = sizeof buffer;
        result = inflate(&zs, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) {
            inflateEnd(&zs);
            return "<not gzip>";
        }
        out.append(buffer, qsizetype(sizeof buffer - zs.avail_out));
    }
    // Input left over after the member's end means a second member or trailing bytes, which this
    // reports as a mismatch rather than returning the first member alone.
    const bool whole = zs.avail_in == 0;
    inflateEnd(&zs);
    return whole ? out : QByteArray("<bytes after the gzip member>");
}

} // namespace

// Tests kept list answers against two service processes on one database: f's process and m_second,
// each with its own client. The helpers' marker texts start with '<', which no JSON body does, so
// a check of the first byte tells a failure from a body.
class TestAnswerCache : public QObject
{
    Q_OBJECT
    ServiceFixture f;
    // A second process on f's data folder and database, started once in initTestCase for the whole
    // test program.
    QScopedPointer<ServiceProcess> m_second;
    QScopedPointer<HttpClient> m_secondHttp;

    // Reads a list from both processes, twice from each, so the later reads come from kept
    // answers. All four bodies must agree; the body is returned.
    QByteArray readBoth(const QString& endpoint, const HttpClient::Params& params)
    {
        // first stays null until the first body is taken, and every later body must then equal it
        // byte for byte.
        QByteArray first;
        for (HttpClient* http : {&f.http(), m_secondHttp.data()}) {
            for (int i = 0; i < 2; ++i) {
                const auto a = http->get(endpoint, params);
                // 404 is accepted because an empty list answers "No Records Found" with that
                // status; any other status ends the reads with a marker.
                if (a.status != 200 && a.status != 404)
                    return "<status " + QByteArray::number(a.status) + ">";
                if (first.isNull())
                    first = a.body;
                else if (a.body != first)
                    return "<the processes answer differently>";
            }
        }
        return first;
    }

    static HttpClient::Params memberEdit(const QString& gymId, const QString& id, const QString& name)
    {
        // The fields editStudent takes; tests change the name or the date to see an edit in the
        // lists.
        return {{"id", id},
                {"gymId", gymId},
                {"name", name},
                {"fathername", "F"},
                {"phone", "1"},
                {"cnic", "2"},
                {"weight", "80"},
                {"chest", "40"},
                {"belly", "33"},
                {"waist", "31"},
                {"arm", "14"},
                {"age", "26"},
                {"package", "Standard Package"},
                {"purpose", "Body Building"},
                {"fee", "2000"},
                {"feeFirstTime", "1000"},
                {"total", "3000"},
                {"date", "05 Jan, 2025"},
                {"isActive", "1"}};
    }
    static HttpClient::Params inventoryItem(const QString& gymId, const QString& name, const QString& quantity)
    {
        // One stock item bought at 100 and sold at 150, added on 01 Mar, 2025, with the quantity
        // given.
        return {{"gymId", gymId},         {"name", name},         {"purchase_price", "100"},
                {"selling_price", "150"}, {"quantity", quantity}, {"added_date", "01 Mar, 2025"}};
    }
    // Two Shakers sold in March 2025 by "Desk".
    static HttpClient::Params productSale(const QString& gymId, const QString& item)
    {
        // The numbers agree with inventoryItem: a profit of 100 is (150 − 100) × 2 and the bill of
        // 300 is 150 × 2.
        return {{"inventoryId", item}, {"name", "Shaker"},       {"purchase_price", "100"}, {"selling_price", "150"},
                {"profit", "100"},     {"quantity", "2"},        {"total_bill", "300"},     {"month", "March"},
                {"year", "2025"},      {"date", "05 Mar, 2025"}, {"admin_name", "Desk"},    {"gymId", gymId}};
    }
    // The "name" of each row of a list answer, in order (empty for "No Records Found").
    static QStringList names(const QByteArray& body)
    {
        QStringList out;
        // A 404 body has no "data" array, so it gives an empty list.
        const QJsonArray rows = QJsonDocument::fromJson(body).object().value("data").toArray();
        for (const QJsonValue& row : rows)
            out.append(row.toObject().value("name").toString());
        return out;
    }
    // An answer's body as sent before compression (small answers go out plain).
    static QByteArray decoded(const HttpClient::Answer& a)
    {
        // Only a gzip-encoded answer is inflated; any other body is returned as it came.
        return a.contentEncoding == "gzip" ? gunzip(a.body) : a.body;
    }
    // The list from each process asked with gzip, decoded; a marker text when they differ.
    QByteArray gzippedFromBoth(const QByteArray& pathAndQuery)
    {
        QByteArray first;
        for (HttpClient* http : {&f.http(), m_secondHttp.data()}) {
            // Asked once per process; the decoded bodies of the two must match each other.
            const auto a = http->getRaw(pathAndQuery, {{"Accept-Encoding", "gzip"}});
            const QByteArray plain = decoded(a);
            if (first.isNull())
                first = plain;
            else if (plain != first)
                return "<the processes answer differently>";
        }
        return first;
    }
    // The list as a service process that has kept nothing reads it: whole, from the database.
    QByteArray wholeRead(const QString& endpoint, const HttpClient::Params& params)
    {
        // A new process on the same data and database has kept no answers, so its reply is read
        // whole; it is stopped when fresh goes out of scope on return.
        ServiceProcess fresh(f.service());
        if (!fresh.start())
            return "<a fresh process did not start>";
        HttpClient http(fresh.baseUrl());
        return http.get(endpoint, params).body;
    }
    static HttpClient::Params expense(const QString& gymId, const QString& name, const QString& month)
    {
        return {{"name", name},   {"amount", "100"},        {"month", month},
                {"year", "2025"}, {"date", "05 Mar, 2025"}, {"gymId", gymId}};
    }
    QString firstId(const QString& endpoint, const QString& gymId)
    {
        // The "id" of the first row of a gym's list, for writes that need the id of a row made
        // just before.
        return f.http()
            .get(endpoint, {{"gymId", gymId}})
            .json.value("data")
            .toArray()
            .first()
            .toObject()
            .value("id")
            .toString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.setUp());
        m_second.reset(new ServiceProcess(f.service()));
        QVERIFY(m_second->start());
        m_secondHttp.reset(new HttpClient(m_second->baseUrl()));
        // Four members in gym A give the gzip tests a list that includes "Delta Member" and is
        // answered compressed.
        for (const char* name : {"Alpha Member", "Bravo Member", "Charlie Member", "Delta Member"})
            QVERIFY(!f.addMember(f.gymA(), name, "05 Jan, 2025").isEmpty());
    }

    void everyWriteShowsInTheNextList_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("viaSecond");
        for (const char* kind : {"member added", "member edited", "member deleted", "fee added", "due received",
                                 "attendance", "attendance on the dashboard", "expense", "stock", "sale"}) {
            // Each kind of write runs twice, once through the first process and once through the
            // second, while both are read.
            QTest::addRow("%s, same process", kind) << QString(kind) << false;
            QTest::addRow("%s, second process", kind) << QString(kind) << true;
        }
    }
    void everyWriteShowsInTheNextList()
    {
        QFETCH(QString, kind);
        QFETCH(bool, viaSecond);
        HttpClient& writer = viaSecond ? *m_secondHttp : f.http();
        // A gym of its own for each data row, so no row's writes show in another row's lists.
        const QString gym = f.service().addGym(QStringLiteral("cache"));
        QVERIFY(!gym.isEmpty());

        QString list;
        HttpClient::Params listParams{{"gymId", gym}};
        QString needle;
        bool shownAfter = true;
        // The lambda runs after the branches end, so values made inside a branch (ids) are
        // captured by value, while gym, needle and writer live on in this scope.
        std::function<HttpClient::Answer()> write;
        if (kind == "member added") {
            // A member made first so that the list read before the write is not empty.
            QVERIFY(!f.addMember(gym, "Early Bird", "05 Jan, 2025").isEmpty());
            list = "getAllStudents";
            needle = "Cached Newcomer";
            write = [&] {
                return writer.postForm("addStudent", ServiceFixture::memberForm(gym, needle, "05 Jan, 2025"),
                                       ServiceFixture::png());
            };
        } else if (kind == "member edited") {
            const QString id = f.addMember(gym, "Before Edit", "05 Jan, 2025");
            list = "getAllStudents";
            needle = "After Edit";
            write = [&, id] { return writer.postForm("editStudent", memberEdit(gym, id, needle)); };
        } else if (kind == "member deleted") {
            QVERIFY(!f.addMember(gym, "Staying Member", "05 Jan, 2025").isEmpty());
            const QString id = f.addMember(gym, "Leaving Member", "05 Jan, 2025");
            list = "getAllStudents";
            needle = "Leaving Member";
            // A deletion is checked the other way round: the name must be in the list before the
            // write and gone after it.
            shownAfter = false;
            write = [&, id] { return writer.get("deleteStudent", {{"id", id}, {"image", "x"}, {"gymId", gym}}); };
        } else if (kind == "fee added") {
            const QString id = f.addMember(gym, "Fee Payer", "05 Jan, 2025");
            list = "getStudentFeeRecords";
            listParams = {{"id", id}, {"gymId", gym}};
            // The needle is raw JSON text matched in the body bytes: the fee's month exactly as
            // the answer writes it.
            needle = "\"month\":\"March\"";
            write = [&, id] {
                return writer.get("addFee",
                                  {{"id", id},
                                   {"name", "Fee Payer"},
                                   {"fathername", "F"},
                                   {"month", "March"},
                                   {"year", "2025"},
                                   {"amount", "2000"},
                                   {"date", "05 Mar, 2025"},
                                   {"image", "x"},
                                   {"remaining", "0"},
                                   {"takenBy", "Desk"},
                                   {"gymId", gym}});
            };
        } else if (kind == "due received") {
            // A remaining of 500 leaves an open due, whose id the pending-dues list gives.
            const QString id = f.addMember(gym, "Owing Member", "05 Jan, 2025", "500");
            const QString due = firstId("getPendingDuesFeeRecords", gym);
            QVERIFY(!due.isEmpty());
            list = "getClearPendingDuesRecords";
            needle = "Owing Member";
            write = [&, id, due] {
                return writer.get("updatePendingFee",
                                  {{"id", due},
                                   {"studentId", id},
                                   {"amount", "3000"},
                                   {"name", "Owing Member"},
                                   {"admin", "Desk"},
                                   {"regarding", "Admission"},
                                   {"gymId", gym}});
            };
        } else if (kind == "attendance" || kind == "attendance on the dashboard") {
            const QString id = f.addMember(gym, "Present Member", "05 Jan, 2025");
            if (kind == "attendance") {
                list = "getAttendanceByDate";
                listParams = {{"date", "10 Jan, 2025"}, {"gymId", gym}};
                // Finds this member's attendance row by the member id as it appears in the JSON
                // body.
                needle = "\"student_id\":\"" + id + "\"";
            } else {
                list = "dashboardApi";
                listParams = {{"date", "10 Jan, 2025"}, {"gymId", gym}};
                // One member marked present makes the dashboard's present count exactly 1, written
                // without spaces in the JSON.
                needle = "\"total_students_present\":1";
            }
            write = [&, id] {
                return writer.get("markStudentAttendance",
                                  {{"id", id},
                                   {"month", "January"},
                                   {"year", "2025"},
                                   {"date", "10 Jan, 2025"},
                                   {"time", "08:00:00"},
                                   {"comingFeeDate", "x"},
                                   {"gymId", gym}});
            };
        } else if (kind == "expense") {
            // No rows are added first, so the read before the write is the empty March list that
            // answers 404.
            list = "getExpences";
            listParams = {{"month", "March"}, {"year", "2025"}, {"gymId", gym}};
            needle = "Cached Rent";
            write = [&] {
                return writer.get("addExpence",
                                  {{"name", needle},
                                   {"amount", "100"},
                                   {"month", "March"},
                                   {"year", "2025"},
                                   {"date", "05 Mar, 2025"},
                                   {"gymId", gym}});
            };
        } else if (kind == "stock") {
            // A first item so the inventory list is not empty before the new item is added.
            QCOMPARE(f.http().get("addInventoryItem", inventoryItem(gym, "Shaker", "10")).status, 200);
            list = "getInventory";
            needle = "Protein Bar";
            write = [&] { return writer.get("addInventoryItem", inventoryItem(gym, needle, "5")); };
        } else if (kind == "sale") {
            QCOMPARE(f.http().get("addInventoryItem", inventoryItem(gym, "Shaker", "10")).status, 200);
            // The sale names the stock item it sells from by its id.
            const QString item = firstId("getInventory", gym);
            list = "getSalesByMonth";
            listParams = {{"month", "March"}, {"year", "2025"}, {"gymId", gym}};
            needle = "\"admin_name\":\"Desk\"";
            write = [&, item] { return writer.get("addProductSale", productSale(gym, item)); };
        } else {
            QFAIL("unknown case");
        }

        // Reading twice from each process before the write leaves kept answers in both, so the
        // read after the write checks that both were brought up to date.
        const QByteArray before = readBoth(list, listParams);
        QVERIFY2(!before.startsWith('<'), before.constData());
        // The needle must be absent before an addition and present before a removal, so the check
        // after the write shows the write itself changed the list.
        QVERIFY2(before.contains(needle.toUtf8()) != shownAfter, before.constData());
        const auto written = write();
        QVERIFY2(written.status == 200, written.body.constData());
        const QByteArray after = readBoth(list, listParams);
        QVERIFY2(after.contains(needle.toUtf8()) == shownAfter, after.constData());
    }

    // Every write endpoint against every kept read: after the write, each read a process kept is
    // the read as a process that has kept nothing makes it, and the reads the write is about changed.
    void everyWriteLeavesEveryKeptReadAsReadWhole_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QStringList>("changed");
        // Groups of reads that several writes are expected to change together.
        const QStringList member{"getAllStudents", "getTodayFeePayingStudents"};
        const QStringList fees{"getStudentFeeRecords", "getFeeRecordByMonth"};
        const QStringList dues{"getAllPendingofMember", "getPendingofFeeRecord", "getPendingDuesFeeRecords"};
        const QStringList collected{"getDailyCollectedFeeRecords", "getMonthlyCollectedFeeRecords"};
        const QStringList notes{"getNotificationsCount", "getNotifications"};
        // A registration with an unpaid part is expected to change the member reads plus January's
        // fees, the open dues, the dashboard, the collections and the notifications.
        QTest::newRow("addStudent") << "addStudent"
                                    << member
                + QStringList{"getFeeRecordByMonth", "getPendingDuesFeeRecords", "dashboardApi"} + collected + notes;
        QTest::newRow("editStudent") << "editStudent" << member;
        // With a photo the edit is also expected to change the fee and due reads, which the plain
        // edit is not required to change.
        QTest::newRow("editStudent with a photo") << "editStudent with a photo" << member + fees + dues;
        QTest::newRow("deleteStudent") << "deleteStudent"
                                       << member + fees + dues
                + QStringList{"getAttendanceByMonth", "getAttendanceByDate", "dashboardApi"};
        QTest::newRow("addFee") << "addFee"
                                << member + fees + QStringList{"getAllPendingofMember", "getPendingDuesFeeRecords"}
                + collected + notes;
        QTest::newRow("updateGymFee") << "updateGymFee" << QStringList{"getGymFeeInfo"};
        QTest::newRow("updateUpComingFeeDate") << "updateUpComingFeeDate" << member;
        QTest::newRow("markStudentAttendance")
            << "markStudentAttendance" << QStringList{"getAttendanceByMonth", "getAttendanceByDate", "dashboardApi"};
        // A refused mark is expected to change the notification reads.
        QTest::newRow("markStudentAttendance refused") << "markStudentAttendance refused" << notes;
        QTest::newRow("clearAllNotifications") << "clearAllNotifications" << notes;
        QTest::newRow("addExpence") << "addExpence" << QStringList{"getExpences"};
        QTest::newRow("deleteExpence") << "deleteExpence" << QStringList{"getExpences"};
        QTest::newRow("addInventoryItem") << "addInventoryItem" << QStringList{"getInventory"};
        QTest::newRow("updateInventory") << "updateInventory" << QStringList{"getInventory"};
        QTest::newRow("deleteInventory") << "deleteInventory" << QStringList{"getInventory"};
        QTest::newRow("addProductSale") << "addProductSale" << QStringList{"getInventory", "getSalesByMonth"};
        QTest::newRow("deleteSale") << "deleteSale" << QStringList{"getInventory", "getSalesByMonth"};
        QTest::newRow("updatePendingFee") << "updatePendingFee"
                                          << QStringList{"getAllPendingofMember", "getPendingDuesFeeRecords",
                                                         "getClearPendingDuesRecords", "getPendingofFeeRecord"};
        QTest::newRow("deletePendingFee") << "deletePendingFee" << dues;
        QTest::newRow("deleteAllPendingRecord")
            << "deleteAllPendingRecord" << QStringList{"getClearPendingDuesRecords"};
        QTest::newRow("addAdmin") << "addAdmin" << QStringList{"getAllAdmins", "dashboardApi"};
        QTest::newRow("deleteAdmin") << "deleteAdmin" << QStringList{"getAllAdmins", "dashboardApi"};
        QTest::newRow("updateSuperAdminLogin") << "updateSuperAdminLogin" << QStringList{"getAllAdmins"};
    }
    void everyWriteLeavesEveryKeptReadAsReadWhole()
    {
        // changed names the reads that must differ after the write; reads left out of it may
        // change or stay as they were.
        QFETCH(QString, write);
        QFETCH(QStringList, changed);
        // A fresh gym for each data row, so each row starts from the same set of records.
        const QString gym = f.service().addGym(QStringLiteral("matrix"));
        QVERIFY(!gym.isEmpty());
        // One of each row the reads show: a member owing part of the admission, a received due of a
        // second member, a fee, attendance, an expense, stock and a sale, an admin and the fee schedule.
        const QString member = f.addMember(gym, "Matrix Member", "05 Jan, 2025", "500");
        QVERIFY(!member.isEmpty());
        const QString other = f.addMember(gym, "Other Member", "06 Jan, 2025", "200");
        QVERIFY(!other.isEmpty());
        // The id of a member's first open due, or "" when the member has none.
        const auto dueOf = [&](const QString& id) {
            const QJsonArray open = f.http()
                                        .get("getAllPendingofMember", {{"student_id", id}, {"gymId", gym}})
                                        .json.value("data")
                                        .toArray();
            return open.isEmpty() ? QString() : open.first().toObject().value("id").toString();
        };
        const QString due = dueOf(member);
        const QString feeId = f.http()
                                  .get("getStudentFeeRecords", {{"id", member}, {"gymId", gym}})
                                  .json.value("data")
                                  .toArray()
                                  .first()
                                  .toObject()
                                  .value("id")
                                  .toString();
        // Receives an amount of 1 against a due, for the member given.
        const auto receive = [&](const QString& dueId, const QString& studentId) {
            return f.http().get("updatePendingFee",
                                {{"id", dueId},
                                 {"studentId", studentId},
                                 {"amount", "1"},
                                 {"name", "N"},
                                 {"admin", "Desk"},
                                 {"regarding", "Admission"},
                                 {"gymId", gym}});
        };
        // Receiving part of the other member's due gives getClearPendingDuesRecords a row before
        // any write.
        QCOMPARE(receive(dueOf(other), other).status, 200);
        const auto mark = [&](const QString& day) {
            return f.http().get("markStudentAttendance",
                                {{"id", member},
                                 {"month", "January"},
                                 {"year", "2025"},
                                 {"date", day},
                                 {"time", "08:00:00"},
                                 {"comingFeeDate", "x"},
                                 {"gymId", gym}});
        };
        // Attendance on 10 Jan only, so the reads of 11 Jan stay empty until the
        // markStudentAttendance write.
        QCOMPARE(mark("10 Jan, 2025").status, 200);
        const auto expenseAdded = f.http().get("addExpence", expense(gym, "Matrix Rent", "March"));
        QCOMPARE(expenseAdded.status, 200);
        QCOMPARE(f.http().get("addInventoryItem", inventoryItem(gym, "Shaker", "10")).status, 200);
        const QString item = firstId("getInventory", gym);
        const auto sale = [&] { return f.http().get("addProductSale", productSale(gym, item)); };
        const auto sold = sale();
        QCOMPARE(sold.status, 200);
        QCOMPARE(
            f.http()
                .get("addAdmin", {{"name", "Clerk"}, {"username", "clerk"}, {"password", "clerk-pass"}, {"gymId", gym}})
                .status,
            200);
        // The fee schedule starts with a standard fee of 2000, so the updateGymFee write's 2500
        // changes getGymFeeInfo.
        QCOMPARE(f.http()
                     .get("updateGymFee",
                          {{"standardFee", "2000"}, {"premiumFee", "3000"}, {"admissionFee", "500"}, {"gymId", gym}})
                     .status,
                 200);

        // Today's date in the wire form, for the collection read of the day the test runs.
        const QString today = QDate::currentDate().toString("dd MMM, yyyy");
        // Some endpoints are read with two sets of parameters (two months, two days); each set is
        // compared on its own.
        const QList<std::pair<QString, HttpClient::Params>> reads{
            {"getAllStudents", {{"gymId", gym}}},
            {"getTodayFeePayingStudents", {{"date", "05 Feb, 2025"}, {"gymId", gym}}},
            {"getStudentFeeRecords", {{"id", member}, {"gymId", gym}}},
            {"getFeeRecordByMonth", {{"month", "January"}, {"year", "2025"}, {"gymId", gym}}},
            {"getFeeRecordByMonth", {{"month", "February"}, {"year", "2025"}, {"gymId", gym}}},
            {"getDailyCollectedFeeRecords", {{"date", "05 Jan, 2025"}, {"gymId", gym}}},
            {"getMonthlyCollectedFeeRecords", {{"month", "January"}, {"year", "2025"}, {"gymId", gym}}},
            {"getDailyCollectedFeeRecords", {{"date", today}, {"gymId", gym}}},
            {"getAttendanceByMonth", {{"id", member}, {"month", "January"}, {"year", "2025"}, {"gymId", gym}}},
            {"getAttendanceByDate", {{"date", "10 Jan, 2025"}, {"gymId", gym}}},
            {"getAttendanceByDate", {{"date", "11 Jan, 2025"}, {"gymId", gym}}},
            {"dashboardApi", {{"date", "11 Jan, 2025"}, {"gymId", gym}}},
            {"getNotificationsCount", {{"gymId", gym}}},
            {"getNotifications", {{"gymId", gym}}},
            {"getExpences", {{"month", "March"}, {"year", "2025"}, {"gymId", gym}}},
            {"getInventory", {{"gymId", gym}}},
            {"getSalesByMonth", {{"month", "March"}, {"year", "2025"}, {"gymId", gym}}},
            {"getAllPendingofMember", {{"student_id", member}, {"gymId", gym}}},
            {"getPendingofFeeRecord", {{"feeId", feeId}, {"gymId", gym}}},
            {"getPendingDuesFeeRecords", {{"gymId", gym}}},
            {"getClearPendingDuesRecords", {{"gymId", gym}}},
            {"getAllAdmins", {{"gymId", gym}}},
            {"getGymFeeInfo", {{"gymId", gym}}},
        };
        // Reading every list from both processes now leaves each one kept before the write.
        QList<QByteArray> before;
        for (const auto& [endpoint, params] : reads) {
            before.append(readBoth(endpoint, params));
            QVERIFY2(!before.last().startsWith('<'), qPrintable(endpoint + ": " + before.last()));
        }

        // Every write goes through the first process; readBoth below checks that the second
        // process follows it too.
        HttpClient& http = f.http();
        HttpClient::Answer written;
        if (write == "addStudent") {
            written = http.postForm("addStudent", ServiceFixture::memberForm(gym, "Joiner", "05 Jan, 2025", "100"),
                                    ServiceFixture::png());
        } else if (write == "editStudent" || write == "editStudent with a photo") {
            // The two edit rows differ only in whether a photo is sent with the form.
            const bool photo = write.endsWith("photo");
            written = photo
                ? http.postForm("editStudent", memberEdit(gym, member, "Edited Member"), ServiceFixture::png())
                : http.postForm("editStudent", memberEdit(gym, member, "Edited Member"));
        } else if (write == "deleteStudent") {
            written = http.get("deleteStudent", {{"id", member}, {"image", "x"}, {"gymId", gym}});
        } else if (write == "addFee") {
            // February's fee, paid on 05 Jan with 300 of it left unpaid.
            written = f.addFee(gym, member, "February", "2025", "2000", "05 Jan, 2025", "300");
        } else if (write == "updateGymFee") {
            written
                = http.get("updateGymFee",
                           {{"standardFee", "2500"}, {"premiumFee", "3000"}, {"admissionFee", "500"}, {"gymId", gym}});
        } else if (write == "updateUpComingFeeDate") {
            written = http.get("updateUpComingFeeDate", {{"id", member}, {"date", "20 Feb, 2025"}, {"gymId", gym}});
        } else if (write == "markStudentAttendance") {
            // 11 Jan has no attendance yet, so this mark adds a row to the 11 Jan reads.
            written = mark("11 Jan, 2025");
        } else if (write == "markStudentAttendance refused") {
            // A mark on 10 Mar is refused with this message, and the write must still answer 200
            // below.
            written = mark("10 Mar, 2025");
            QCOMPARE(written.message(), QString("Your Fee is not PAID"));
        } else if (write == "clearAllNotifications") {
            written = http.get("clearAllNotifications", {{"gymId", gym}});
        } else if (write == "addExpence") {
            written = http.get("addExpence", expense(gym, "Matrix Water", "March"));
        } else if (write == "deleteExpence") {
            written = http.get("deleteExpence", {{"id", expenseAdded.json.value("id").toString()}, {"gymId", gym}});
        } else if (write == "addInventoryItem") {
            written = http.get("addInventoryItem", inventoryItem(gym, "Protein Bar", "5"));
        } else if (write == "updateInventory") {
            // The item's fields with quantity 7, plus the id of the Shaker row to change.
            written = http.get("updateInventory", inventoryItem(gym, "Shaker", "7") + HttpClient::Params{{"id", item}});
        } else if (write == "deleteInventory") {
            written = http.get("deleteInventory", {{"id", item}, {"gymId", gym}});
        } else if (write == "addProductSale") {
            written = sale();
        } else if (write == "deleteSale") {
            // addProductSale answered the new sale's id as "saleId".
            written = http.get("deleteSale", {{"id", sold.json.value("saleId").toString()}, {"gymId", gym}});
        } else if (write == "updatePendingFee") {
            written = receive(due, member);
        } else if (write == "deletePendingFee") {
            written = http.get("deletePendingFee",
                               {{"id", due},
                                {"studentId", member},
                                {"amount", "1"},
                                {"name", "N"},
                                {"admin", "Desk"},
                                {"regarding", "Admission"},
                                {"gymId", gym}});
        } else if (write == "deleteAllPendingRecord") {
            written = http.get("deleteAllPendingRecord", {{"admin", "Desk"}, {"gymId", gym}});
        } else if (write == "addAdmin") {
            written = http.get(
                "addAdmin", {{"name", "Helper"}, {"username", "helper"}, {"password", "helper-pass"}, {"gymId", gym}});
        } else if (write == "deleteAdmin") {
            written = http.get("deleteAdmin", {{"username", "clerk"}, {"gymId", gym}});
        } else if (write == "updateSuperAdminLogin") {
            // The head admin's login that addGym gives every gym by default.
            written = http.get("updateSuperAdminLogin",
                               {{"oldUsername", "boss"},
                                {"oldPassword", "boss-pass-1"},
                                {"newUsername", "chief"},
                                {"newpassword", "chief-pass"},
                                {"gymId", gym}});
        } else {
            QFAIL("unknown write");
        }
        QVERIFY2(written.status == 200, written.body.constData());

        // One fresh process for all the reads after the write: it has kept nothing, so it reads
        // each list whole.
        ServiceProcess fresh(f.service());
        QVERIFY(fresh.start());
        HttpClient freshHttp(fresh.baseUrl());
        QStringList changedNow;
        for (qsizetype i = 0; i < reads.size(); ++i) {
            const auto& [endpoint, params] = reads.at(i);
            const QByteArray kept = readBoth(endpoint, params);
            const QByteArray whole = freshHttp.get(endpoint, params).body;
            // Each kept answer, equal in both processes, must equal the whole read byte for byte.
            QVERIFY2(kept == whole, qPrintable(endpoint + " kept: " + kept + "\nread whole: " + whole));
            // An endpoint counts as changed when any of its parameter sets changed, and each is
            // listed once.
            if (kept != before.at(i) && !changedNow.contains(endpoint))
                changedNow.append(endpoint);
        }
        // Only the reads the row names are required to have changed; other reads may change as
        // well.
        for (const QString& endpoint : std::as_const(changed))
            QVERIFY2(changedNow.contains(endpoint), qPrintable(endpoint + " did not change"));
    }

    // The dashboard's member counts are kept apart from its attendance count: each write changes
    // exactly the counts it should, in both processes, as a process that has kept nothing reads them.
    void dashboardCountsFollowEveryWrite()
    {
        const QString gym = f.service().addGym(QStringLiteral("counts"));
        const QString first = f.addMember(gym, "First Member", "05 Jan, 2025");
        QVERIFY(!first.isEmpty());
        // The dashboard of 10 Jan, read through both processes after every step.
        const HttpClient::Params dashboard{{"date", "10 Jan, 2025"}, {"gymId", gym}};
        const auto mark = [&](HttpClient& http, const QString& id) {
            return http.get("markStudentAttendance",
                            {{"id", id},
                             {"month", "January"},
                             {"year", "2025"},
                             {"date", "10 Jan, 2025"},
                             {"time", "08:00:00"},
                             {"comingFeeDate", "x"},
                             {"gymId", gym}});
        };
        // Folds the three counts into one text so each step is one comparison; readBoth first
        // requires both processes' kept dashboards to agree.
        const auto counts = [&] {
            const QJsonObject shown = QJsonDocument::fromJson(readBoth("dashboardApi", dashboard)).object();
            return QStringLiteral("%1 members, %2 present, %3 new")
                .arg(shown.value("total_students").toInt())
                .arg(shown.value("total_students_present").toInt())
                .arg(shown.value("added_this_month").toInt());
        };
        // One member, who joined on 05 Jan, so also one member new this month.
        QCOMPARE(counts(), QString("1 members, 0 present, 1 new"));

        // Marked through the second process and read through both.
        QCOMPARE(mark(*m_secondHttp, first).status, 200);
        QCOMPARE(counts(), QString("1 members, 1 present, 1 new"));
        // Joining on 20 Jan counts as new in January: 2 members and 2 new.
        const QString second = f.addMember(gym, "Second Member", "20 Jan, 2025");
        QCOMPARE(counts(), QString("2 members, 1 present, 2 new"));
        QCOMPARE(mark(f.http(), second).status, 200);
        QCOMPARE(counts(), QString("2 members, 2 present, 2 new"));
        // An edit changes the members table alone: the kept member counts must not outlive it.
        HttpClient::Params edit = memberEdit(gym, second, "Second Member");
        // Only the date changes, moving it from January to 20 Feb.
        for (auto& field : edit)
            if (field.first == "date")
                field.second = "20 Feb, 2025";
        QCOMPARE(m_secondHttp->postForm("editStudent", edit).status, 200);
        // The edited member no longer counts as new in January, while the member and present
        // counts stay 2.
        QCOMPARE(counts(), QString("2 members, 2 present, 1 new"));
        QCOMPARE(m_secondHttp->get("deleteStudent", {{"id", first}, {"image", "x"}, {"gymId", gym}}).status, 200);
        // Deleting the first member takes it from the members, its attendance from the present
        // count and its January joining from the new count.
        QCOMPARE(counts(), QString("1 members, 1 present, 0 new"));
        // At the end, both processes' kept dashboards must equal a read by a process that has kept
        // nothing.
        QCOMPARE(readBoth("dashboardApi", dashboard), wholeRead("dashboardApi", dashboard));
    }

    // A removal committed after a process read the versions but before it read the new rows of a
    // kept list: the rows and the removal are of one moment, so the list is read whole and the
    // removed row is gone.
    void aRemovalDuringAnExtensionMakesTheListReadWhole()
    {
        ServiceProcess paused(f.service());
        // This process pauses for 800 ms, through the service's environment seam, while it brings
        // a kept list up to date.
        paused.setEnvironment("ZENTARA_TEST_EXTENSION_PAUSE_MS", "800");
        QVERIFY(paused.start());
        HttpClient pausedHttp(paused.baseUrl());
        const QString gym = f.service().addGym(QStringLiteral("pause"));
        const HttpClient::Params march{{"month", "March"}, {"year", "2025"}, {"gymId", gym}};
        QString firstId;
        for (const char* name : {"Kept A", "Kept B"}) {
            const auto added = f.http().get("addExpence", expense(gym, name, "March"));
            QCOMPARE(added.status, 200);
            // firstId holds the id of Kept A, the row deleted during the paused read.
            if (firstId.isEmpty())
                firstId = added.json.value("id").toString();
        }
        // The paused process now keeps the March list of A and B.
        QCOMPARE(names(pausedHttp.get("getExpences", march).body), QStringList({"Kept A", "Kept B"}));
        // Added C makes the paused process's next read an extension of its kept list.
        QCOMPARE(f.http().get("addExpence", expense(gym, "Added C", "March")).status, 200);

        QByteArray during;
        // The reader makes its own HttpClient inside the thread, so its QNetworkAccessManager
        // belongs to the thread that uses it.
        QThread* reader
            = QThread::create([&] { during = HttpClient(paused.baseUrl()).get("getExpences", march).body; });
        reader->start();
        // 250 ms puts the deletion and Added D inside the paused read's 800 ms.
        QTest::qWait(250);
        QCOMPARE(f.http().get("deleteExpence", {{"id", firstId}, {"gymId", gym}}).status, 200);
        QCOMPARE(f.http().get("addExpence", expense(gym, "Added D", "March")).status, 200);
        // Once wait() returns, the thread's write to during can be read here.
        QVERIFY(reader->wait(30000));
        delete reader;
        // The answer is the list after both writes: A gone, and C and D both in.
        QCOMPARE(names(during), QStringList({"Kept B", "Added C", "Added D"}));
    }

    // A clear or a deletion committed after a process read the versions but before it read the new
    // rows of a kept list, with no rows left after the kept ones: the list answered is the one after
    // it (or before it), never the kept rows without those added meanwhile.
    void aRemovalLeavingNoNewRowsDuringAnExtension_data()
    {
        QTest::addColumn<QString>("removal");
        QTest::newRow("clear all notifications") << "clearAllNotifications";
        QTest::newRow("delete the member") << "deleteStudent";
    }
    void aRemovalLeavingNoNewRowsDuringAnExtension()
    {
        QFETCH(QString, removal);
        ServiceProcess paused(f.service());
        paused.setEnvironment("ZENTARA_TEST_EXTENSION_PAUSE_MS", "800");
        QVERIFY(paused.start());
        HttpClient pausedHttp(paused.baseUrl());
        const QString gym = f.service().addGym(QStringLiteral("cleared"));
        // The member whose attendance, or whose registration's notification, makes the rows of the
        // list.
        const QString member = f.addMember(gym, "Cleared Member", "05 Jan, 2025");
        const auto mark = [&](const char* day) {
            return f.http()
                .get("markStudentAttendance",
                     {{"id", member},
                      {"month", "January"},
                      {"year", "2025"},
                      {"date", QString(day) + " Jan, 2025"},
                      {"time", "08:00:00"},
                      {"comingFeeDate", "x"},
                      {"gymId", gym}})
                .status;
        };
        // The list: the gym's notifications, or the member's attendance of the month.
        const bool clear = removal == "clearAllNotifications";
        // Each removal pairs with a list it empties: clearing empties the notifications, and
        // deleting the member empties its attendance.
        const QString endpoint = clear ? "getNotifications" : "getAttendanceByMonth";
        const HttpClient::Params list = clear
            ? HttpClient::Params{{"gymId", gym}}
            : HttpClient::Params{{"id", member}, {"month", "January"}, {"year", "2025"}, {"gymId", gym}};
        // One more row of that list: a new member's notification, or a day's attendance.
        const auto add = [&](int n) {
            if (clear)
                return !f.addMember(gym, "Noted " + QString::number(n), "05 Jan, 2025").isEmpty();
            // The days 06, 07 and 08 Jan for the first, second and third row.
            return mark(n == 1 ? "06" : n == 2 ? "07" : "08") == 200;
        };
        QVERIFY(add(1));
        QVERIFY(add(2));
        // The paused process keeps a list of at least the two rows added so far.
        const int kept = pausedHttp.get(endpoint, list).json.value("data").toArray().size();
        QVERIFY(kept >= 2);
        // A third row makes the paused process's next read an extension beyond its kept rows.
        QVERIFY(add(3));
        const int before = f.http().get(endpoint, list).json.value("data").toArray().size();
        // The first process already shows the third row, so the list has grown past the one the
        // paused process kept.
        QVERIFY(before > kept);

        HttpClient::Answer during;
        // The reader makes its own HttpClient inside the thread, as in the removal test above.
        QThread* reader = QThread::create([&] { during = HttpClient(paused.baseUrl()).get(endpoint, list); });
        reader->start();
        // 250 ms puts the removal inside the paused read's 800 ms.
        QTest::qWait(250);
        const auto removed = clear ? f.http().get("clearAllNotifications", {{"gymId", gym}})
                                   : f.http().get("deleteStudent", {{"id", member}, {"image", "x"}, {"gymId", gym}});
        QCOMPARE(removed.status, 200);
        QVERIFY(reader->wait(30000));
        delete reader;
        // The paused read must answer the empty list after the removal, never the kept rows on
        // their own.
        QCOMPARE(during.status, 404);
        // The first process agrees that the list is now empty.
        QCOMPARE(f.http().get(endpoint, list).status, 404);
    }

    // A request that comes for the same dashboard as a read under way, after a registration it was
    // told of, shares no read that counts the members as they were before it.
    void aSharedDashboardReadAfterARegistrationCountsIt()
    {
        ServiceProcess paused(f.service());
        // Pauses a shared dashboard read for 1500 ms, so later requests for the same dashboard
        // arrive while it is under way.
        paused.setEnvironment("ZENTARA_TEST_SHARED_READ_PAUSE_MS", "1500");
        QVERIFY(paused.start());
        const QString gym = f.service().addGym(QStringLiteral("shared"));
        const QString first = f.addMember(gym, "First Member", "05 Jan, 2025");
        const HttpClient::Params dashboard{{"date", "10 Jan, 2025"}, {"gymId", gym}};
        const auto members = [](const HttpClient::Answer& a) { return a.json.value("total_students").toInt(); };
        // The member count is kept on its own; a mark makes the whole answer be read again.
        QCOMPARE(members(HttpClient(paused.baseUrl()).get("dashboardApi", dashboard)), 1);
        // Marking attendance makes the next dashboard read a whole read, which is the read that
        // pauses.
        QCOMPARE(f.http()
                     .get("markStudentAttendance",
                          {{"id", first},
                           {"month", "January"},
                           {"year", "2025"},
                           {"date", "10 Jan, 2025"},
                           {"time", "08:00:00"},
                           {"comingFeeDate", "x"},
                           {"gymId", gym}})
                     .status,
                 200);

        HttpClient::Answer running, waiting, registered;
        // r0 starts a dashboard read at about 0 ms and r1 asks for the same at about 300 ms; the
        // second member registers at about 600 ms, still inside r0's 1500 ms.
        QThread* r0 = QThread::create([&] { running = HttpClient(paused.baseUrl()).get("dashboardApi", dashboard); });
        r0->start();
        QTest::qWait(300);
        QThread* r1 = QThread::create([&] { waiting = HttpClient(paused.baseUrl()).get("dashboardApi", dashboard); });
        r1->start();
        QTest::qWait(300);
        QVERIFY(!f.addMember(gym, "Second Member", "06 Jan, 2025").isEmpty());
        QThread* r2
            = QThread::create([&] { registered = HttpClient(paused.baseUrl()).get("dashboardApi", dashboard); });
        r2->start();
        // Each thread gets up to 30 s and is deleted once finished.
        for (QThread* t : {r0, r1, r2}) {
            QVERIFY(t->wait(30000));
            delete t;
        }
        // r0 began before the registration, so it counts one; r1 also asked before it, so either
        // count passes for r1.
        QCOMPARE(members(running), 1);
        QVERIFY(members(waiting) >= 1);
        QCOMPARE(members(registered), 2);
    }

    void keptListsGrowByTheRowsAdded()
    {
        const QString gym = f.service().addGym(QStringLiteral("grow"));
        const HttpClient::Params march{{"month", "March"}, {"year", "2025"}, {"gymId", gym}};
        // The same query as march, written raw with the parameters in the order get() builds them,
        // for the gzip requests.
        const QByteArray marchPath = "/Test/getExpences.php?month=March&year=2025&gymId=" + gym.toUtf8();
        // At the start the list is empty, and both processes agree with a whole read.
        QCOMPARE(readBoth("getExpences", march), wholeRead("getExpences", march));

        struct Step
        {
            const char* what;
            bool viaSecond;
            QString name;
            QString month;
            QStringList expected;
        };
        // An empty month marks a deletion of the row with that name; expected is the March list
        // after the step, so April's Power never shows in it.
        const QList<Step> steps{
            {"first row, after an empty list", false, "Rent", "March", {"Rent"}},
            {"a row added by the other process", true, "Water", "March", {"Rent", "Water"}},
            {"a row of another month", false, "Power", "April", {"Rent", "Water"}},
            {"a third row", false, "Cleaning", "March", {"Rent", "Water", "Cleaning"}},
            {"a row removed", true, "Water", "", {"Rent", "Cleaning"}},
            {"a row added after the removal", true, "Repairs", "March", {"Rent", "Cleaning", "Repairs"}},
        };
        QHash<QString, QString> ids;
        for (const Step& step : steps) {
            HttpClient& writer = step.viaSecond ? *m_secondHttp : f.http();
            // A deletion looks up the id saved when the row with that name was added.
            const auto written = step.month.isEmpty()
                ? writer.get("deleteExpence", {{"id", ids.value(step.name)}, {"gymId", gym}})
                : writer.get("addExpence", expense(gym, step.name, step.month));
            QVERIFY2(written.status == 200, step.what);
            // Saves each answer's id under the row's name, for a later deletion of that row.
            ids.insert(step.name, written.json.value("id").toString());
            const QByteArray kept = readBoth("getExpences", march);
            QVERIFY2(names(kept) == step.expected, step.what);
            // After every step the kept list must equal a whole read by a fresh process.
            QVERIFY2(kept == wholeRead("getExpences", march), step.what);
            // Compressed after each step, so the next step's list compresses only its new rows.
            QVERIFY2(gzippedFromBoth(marchPath) == kept, step.what);
        }
    }

    void rowsAddedAtOnceByBothProcessesAllShow()
    {
        const QString gym = f.service().addGym(QStringLiteral("busy"));
        const HttpClient::Params march{{"month", "March"}, {"year", "2025"}, {"gymId", gym}};
        const QByteArray marchPath = "/Test/getExpences.php?month=March&year=2025&gymId=" + gym.toUtf8();
        // The list starts empty, answering "No Records Found".
        QCOMPARE(readBoth("getExpences", march).contains("No Records Found"), true);

        // Four writers, two on each process, each reading the list (compressed) after every row it
        // adds, so kept lists are brought up to date while the other process adds rows. Long
        // names make the list outgrow deflate's 32 KiB window.
        constexpr int writers = 4;
        // 60 names of 480 characters are 28,800 bytes; with each row's other fields the list
        // passes 32 KiB, as checked below.
        constexpr int rowsEach = 15;
        // One failure list per writer, so no two threads append to the same list.
        QStringList failures[writers];
        QList<QThread*> threads;
        for (int w = 0; w < writers; ++w) {
            // Odd writers use the second process and even ones the first: two on each.
            const QString url = w % 2 ? m_second->baseUrl() : f.service().baseUrl();
            threads.append(QThread::create([&, w, url] {
                HttpClient http(url);
                for (int i = 0; i < rowsEach; ++i) {
                    // Names such as "Row 1-3 " padded with 'x' to 480 characters, one for each
                    // writer and row.
                    const QString name = QStringLiteral("Row %1-%2 ").arg(w).arg(i).leftJustified(480, QChar('x'));
                    if (http.get("addExpence", expense(gym, name, "March")).status != 200)
                        failures[w].append(name.left(10) + " not added");
                    const auto read = http.getRaw(marchPath, {{"Accept-Encoding", "gzip"}});
                    // The list read right after an addition must show it, whichever process added
                    // the other rows meanwhile.
                    if (!names(decoded(read)).contains(name))
                        failures[w].append(name.left(10) + " not in the list read after it");
                }
            }));
            threads.last()->start();
        }
        // Each writer gets up to 120 s for its 15 additions and reads.
        for (QThread* thread : threads) {
            QVERIFY(thread->wait(120000));
            delete thread;
        }
        for (const QStringList& failed : failures)
            QVERIFY2(failed.isEmpty(), qPrintable(failed.join(", ")));

        // The final list must be the same in both processes.
        const QByteArray kept = readBoth("getExpences", march);
        QStringList shown = names(kept);
        // 60 rows, and still 60 after removing duplicates, so no row is lost or shown twice.
        QCOMPARE(shown.size(), writers * rowsEach);
        shown.removeDuplicates();
        QCOMPARE(shown.size(), writers * rowsEach);
        QVERIFY(kept.size() > 32 * 1024);
        // The list is large enough that the second process answers it compressed.
        QCOMPARE(m_secondHttp->getRaw(marchPath, {{"Accept-Encoding", "gzip"}}).contentEncoding, QByteArray("gzip"));
        // The list the kept answers reached must equal a whole read, and its gzip form must equal
        // it too.
        QCOMPARE(kept, wholeRead("getExpences", march));
        QCOMPARE(gzippedFromBoth(marchPath), kept);
    }

    void aGymNeverReceivesAnotherGymsAnswer()
    {
        const QString own = f.service().addGym(QStringLiteral("own"));
        const QString other = f.service().addGym(QStringLiteral("other"));
        // Only the own gym gets a member and an expense; the other gym has nothing.
        QVERIFY(!f.addMember(own, "Only Here", "05 Jan, 2025").isEmpty());
        QCOMPARE(f.http()
                     .get("addExpence",
                          {{"name", "Own Rent"},
                           {"amount", "100"},
                           {"month", "March"},
                           {"year", "2025"},
                           {"date", "05 Mar, 2025"},
                           {"gymId", own}})
                     .status,
                 200);
        // The expense query without gymId, so gymId can be joined before or after it.
        const HttpClient::Params expenses{{"month", "March"}, {"year", "2025"}};
        for (HttpClient* http : {&f.http(), m_secondHttp.data()}) {
            // Read twice from each process, so the own gym's lists are kept before the other gym
            // asks.
            for (int i = 0; i < 2; ++i) {
                QVERIFY(http->get("getAllStudents", {{"gymId", own}}).body.contains("Only Here"));
                QVERIFY(
                    http->get("getExpences", expenses + HttpClient::Params{{"gymId", own}}).body.contains("Own Rent"));
            }
            // The same queries for the other gym, in both parameter orders.
            for (const auto& answer : {http->get("getAllStudents", {{"gymId", other}}),
                                       http->get("getExpences", expenses + HttpClient::Params{{"gymId", other}}),
                                       http->get("getExpences", HttpClient::Params{{"gymId", other}} + expenses)}) {
                QCOMPARE(answer.status, 404);
                QCOMPARE(answer.message(), QString("No Records Found"));
            }
            // A query naming both gyms is answered for the gym it names first, never from the other's bytes.
            const auto both
                = http->getRaw("/Test/getAllStudents.php?gymId=" + other.toUtf8() + "&gymId=" + own.toUtf8());
            QCOMPARE(both.status, 404);
            // None of the own gym's kept bytes may appear in that answer.
            QVERIFY(!both.body.contains("Only Here"));
        }
    }

    void gzipAnswerIsThePlainAnswerCompressed_data()
    {
        QTest::addColumn<QByteArray>("acceptEncoding");
        QTest::addColumn<bool>("compressed");
        QTest::newRow("gzip") << QByteArray("gzip") << true;
        // Accept-Encoding values and whether the answer must be gzip; gzip with q=0 is refused
        // even when "*" or deflate is offered.
        QTest::newRow("as Qt asks") << QByteArray("gzip, deflate") << true;
        QTest::newRow("with weights") << QByteArray("br;q=1.0, gzip;q=0.8") << true;
        QTest::newRow("anything") << QByteArray("*") << true;
        QTest::newRow("gzip refused") << QByteArray("gzip;q=0, deflate") << false;
        QTest::newRow("anything but gzip") << QByteArray("gzip;q=0, *") << false;
        QTest::newRow("identity") << QByteArray("identity") << false;
    }
    void gzipAnswerIsThePlainAnswerCompressed()
    {
        QFETCH(QByteArray, acceptEncoding);
        QFETCH(bool, compressed);
        // Gym A's member list, which holds the four members added in initTestCase.
        const QByteArray path = "/Test/getAllStudents.php?gymId=" + f.gymA().toUtf8();
        for (HttpClient* http : {&f.http(), m_secondHttp.data()}) {
            // identity gives the plain answer, the one every compressed answer must equal once
            // inflated.
            const auto plain = http->getRaw(path, {{"Accept-Encoding", "identity"}});
            QCOMPARE(plain.status, 200);
            QVERIFY(plain.contentEncoding.isEmpty());
            QVERIFY(plain.body.contains("Delta Member"));
            // The first asking compresses, the second is served the kept compressed bytes.
            for (int i = 0; i < 2; ++i) {
                const auto a = http->getRaw(path, {{"Accept-Encoding", acceptEncoding}});
                QCOMPARE(a.status, 200);
                // Compression may change only the encoding header, never the content type.
                QCOMPARE(a.contentType, plain.contentType);
                QCOMPARE(a.contentEncoding, compressed ? QByteArray("gzip") : QByteArray());
                QCOMPARE(compressed ? gunzip(a.body) : a.body, plain.body);
                // A compressed answer must also be smaller than the plain one.
                if (compressed)
                    QVERIFY(a.body.size() < plain.body.size());
            }
        }
    }

    void smallAnswersGoOutPlain()
    {
        // Gym B has no members, so the answer is the short "No Records Found" body, sent without
        // compression even though gzip is accepted.
        const auto a
            = f.http().getRaw("/Test/getAllStudents.php?gymId=" + f.gymB().toUtf8(), {{"Accept-Encoding", "gzip"}});
        QCOMPARE(a.status, 404);
        QVERIFY(a.contentEncoding.isEmpty());
        // The body parses as JSON as it came, so it was not compressed.
        QVERIFY(a.isJsonObject);
    }
};

// Provides a QCoreApplication without a GUI, for the event loops HttpClient runs.
QTEST_GUILESS_MAIN(TestAnswerCache)
#include "tst_answer_cache.moc"
