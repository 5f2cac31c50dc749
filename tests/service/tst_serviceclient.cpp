// Request forming and answer reading of ServiceClient against a scripted local server.

#include "service/EndpointTable.h"
#include "service/RedactedErrorText.h"
#include "service/ServiceClient.h"
#include "service/ServiceError.h"
#include "support/ScriptedHttpServer.h"
#include "support/SyncWait.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <zlib.h>

using Reply = ScriptedHttpServer::Reply;

namespace {

// Each parameter is sent as its own name followed by this text, which holds every character that
// could end a value or add a parameter, plus non-ASCII letters.
const QString sample = QStringLiteral("|A&B=C#D+E F Zo\u00EB \u0141\u00F3d\u017A/?%");
// The sample percent-encoded as UTF-8, with blanks as %20; the expected request line is built from
// it.
const QByteArray sampleEncoded = "%7CA%26B%3DC%23D%2BE%20F%20Zo%C3%AB%20%C5%81%C3%B3d%C5%BA%2F%3F%25";

// Matches "name=@" and captures the name; it lists the names in a template and also stands where
// the values are substituted.
const QRegularExpression placeholder(QStringLiteral("(\\w+)=@"));

// Parameter names of a hand-written query template, in order.
QStringList templateNames(const QString& target)
{
    // For "/Test/addAdmin.php?name=@&type=0&username=@" this gives ["name", "username"]; "type=0"
    // is skipped because it has no "@".
    QStringList names;
    auto it = placeholder.globalMatch(target);
    while (it.hasNext())
        names << it.next().captured(1);
    return names;
}

// The bytes as one gzip member, as a service compresses an answer.
QByteArray gzipped(const QByteArray& plain)
{
    z_stream zs{};
    // A window of 15 + 16 asks zlib for a gzip wrapper rather than a zlib one.
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // Sized by deflateBound, so one deflate call with Z_FINISH has room for the whole member.
    QByteArray out(qsizetype(deflateBound(&zs, uLong(plain.size()))), Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.constData()));
    zs.avail_in = uInt(plain.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    // Cut back to the bytes deflate actually wrote.
    out.truncate(qsizetype(zs.total_out));
    deflateEnd(&zs);
    return out;
}

} // namespace

// Each test runs against its own scripted server and checks what reached it on the wire or what
// the client made of its reply.
class tst_ServiceClient : public QObject
{
    Q_OBJECT

private slots:
    // A new server for every test, with the client pointed at it, so requests() holds only the
    // current test's requests.
    void init()
    {
        m_server = std::make_unique<ScriptedHttpServer>();
        ServiceClient::setBaseUrl(m_server->baseUrl());
    }
    void cleanup() { m_server.reset(); }

    void getRequestLineAndHeader_data();
    void getRequestLineAndHeader();
    void everyEndpointIsCovered();
    void multipartWithImage();
    void multipartWithoutImage();
    void multipartAnswerIsUtf8();
    void missingParameterIsRefused();
    void answers_data();
    void answers();
    void gzipAnswerKeepsCharsetRules_data();
    void gzipAnswerKeepsCharsetRules();
    void notJsonFails_data();
    void notJsonFails();
    void cannotConnect();
    void errorTextsLoseTheQuery_data();
    void errorTextsLoseTheQuery();
    void noAnswerInTime_data();
    void noAnswerInTime();
    void aSecondRequestAfterNoAnswerIsSentWhole();
    void noCookieIsKept();
    void deskKeyGoesWithEveryRequestWhenSet();
    void decodeBody_data();
    void decodeBody();
    void baseUrlAndImageUrl();

private:
    // Created in init and destroyed in cleanup.
    std::unique_ptr<ScriptedHttpServer> m_server;
};

namespace {

// One GET endpoint with its query template and the Content-Type the request must carry.
struct GetRow
{
    const char* tag;
    Endpoint endpoint;
    const char* target; // "name=@" stands for name + sample
    // Either "application/json" or the same with "; charset=UTF-8", whichever the endpoint sends.
    QByteArray contentType;
};

// One row for each GET endpoint; everyEndpointIsCovered checks that these rows and the two
// multipart endpoints together make up the whole endpoint table.
QList<GetRow> getRows()
{
    const QByteArray U = "application/json; charset=UTF-8";
    const QByteArray J = "application/json";
    using E = Endpoint;
    return {
        {"zentaraLogin", E::ZentaraLogin, "/Test/zentaraLogin.php?username=@&password=@&gymId=@", U},
        {"getGymFeeInfo", E::GetGymFeeInfo, "/Test/getGymFeeInfo.php?gymId=@", U},
        {"adminLogin", E::AdminLogin, "/Test/adminLogin.php?username=@&password=@&gymId=@", U},
        {"dashboardApi", E::DashboardApi, "/Test/dashboardApi.php?date=@&gymId=@", U},
        {"getNotificationsCount", E::GetNotificationsCount, "/Test/getNotificationsCount.php?gymId=@", U},
        {"getNotifications", E::GetNotifications, "/Test/getNotifications.php?gymId=@", J},
        {"clearAllNotifications", E::ClearAllNotifications, "/Test/clearAllNotifications.php?gymId=@", J},
        {"markStudentAttendance", E::MarkStudentAttendance,
         "/Test/markStudentAttendance.php?id=@&month=@&year=@&date=@&time=@&comingFeeDate=@&gymId=@", U},
        {"getUpComingFeeDate", E::GetUpComingFeeDate, "/Test/getUpComingFeeDate.php?id=@&gymId=@", U},
        {"getAttendanceByMonth", E::GetAttendanceByMonth, "/Test/getAttendanceByMonth.php?id=@&month=@&year=@&gymId=@",
         U},
        {"getAttendanceByDate", E::GetAttendanceByDate, "/Test/getAttendanceByDate.php?date=@&gymId=@", U},
        {"getAllStudents", E::GetAllStudents, "/Test/getAllStudents.php?gymId=@", J},
        {"deleteStudent", E::DeleteStudent, "/Test/deleteStudent.php?id=@&image=@&gymId=@", J},
        {"getAllAdmins", E::GetAllAdmins, "/Test/getAllAdmins.php?gymId=@", J},
        {"addAdmin", E::AddAdmin, "/Test/addAdmin.php?name=@&type=0&username=@&password=@&gymId=@", U},
        {"deleteAdmin", E::DeleteAdmin, "/Test/deleteAdmin.php?username=@&gymId=@", J},
        {"updateSuperAdminLogin", E::UpdateSuperAdminLogin,
         "/Test/updateSuperAdminLogin.php?oldUsername=@&oldPassword=@&newUsername=@&newpassword=@&gymId=@", U},
        {"addFee", E::AddFee,
         "/Test/addFee.php?id=@&name=@&fathername=@&month=@&year=@&amount=@&date=@&image=@&remaining=@"
         "&takenBy=@&gymId=@",
         U},
        {"getAllPendingofMember", E::GetAllPendingofMember, "/Test/getAllPendingofMember.php?student_id=@&gymId=@", J},
        {"getStudentFeeRecords", E::GetStudentFeeRecords, "/Test/getStudentFeeRecords.php?id=@&gymId=@", J},
        {"getPendingofFeeRecord", E::GetPendingofFeeRecord, "/Test/getPendingofFeeRecord.php?feeId=@&gymId=@", J},
        {"getPendingDuesFeeRecords", E::GetPendingDuesFeeRecords, "/Test/getPendingDuesFeeRecords.php?gymId=@", J},
        {"getClearPendingDuesRecords", E::GetClearPendingDuesRecords, "/Test/getClearPendingDuesRecords.php?gymId=@",
         J},
        {"updatePendingFee", E::UpdatePendingFee,
         "/Test/updatePendingFee.php?id=@&studentId=@&amount=@&name=@&admin=@&regarding=@&gymId=@", J},
        {"deletePendingFee", E::DeletePendingFee,
         "/Test/deletePendingFee.php?id=@&studentId=@&amount=@&name=@&admin=@&regarding=@&gymId=@", J},
        {"deleteAllPendingRecord", E::DeleteAllPendingRecord, "/Test/deleteAllPendingRecord.php?gymId=@&admin=@", J},
        {"getFeeRecordByMonth", E::GetFeeRecordByMonth, "/Test/getFeeRecordByMonth.php?month=@&year=@&gymId=@", U},
        {"getDailyCollectedFeeRecords", E::GetDailyCollectedFeeRecords,
         "/Test/getDailyCollectedFeeRecords.php?date=@&gymId=@", U},
        {"getMonthlyCollectedFeeRecords", E::GetMonthlyCollectedFeeRecords,
         "/Test/getMonthlyCollectedFeeRecords.php?month=@&year=@&gymId=@", U},
        {"getTodayFeePayingStudents", E::GetTodayFeePayingStudents,
         "/Test/getTodayFeePayingStudents.php?date=@&gymId=@", J},
        {"updateGymFee", E::UpdateGymFee, "/Test/updateGymFee.php?&standardFee=@&premiumFee=@&admissionFee=@&gymId=@",
         U},
        {"updateUpComingFeeDate", E::UpdateUpComingFeeDate, "/Test/updateUpComingFeeDate.php?gymId=@&id=@&date=@", U},
        {"addExpence", E::AddExpence, "/Test/addExpence.php?name=@&amount=@&month=@&year=@&date=@&gymId=@", U},
        {"getExpences", E::GetExpences, "/Test/getExpences.php?month=@&year=@&gymId=@", J},
        {"deleteExpence", E::DeleteExpence, "/Test/deleteExpence.php?id=@&gymId=@", U},
        {"addInventoryItem", E::AddInventoryItem,
         "/Test/addInventoryItem.php?gymId=@&name=@&purchase_price=@&selling_price=@&quantity=@&added_date=@", U},
        {"getInventory", E::GetInventory, "/Test/getInventory.php?gymId=@", J},
        {"updateInventory", E::UpdateInventory,
         "/Test/updateInventory.php?id=@&gymId=@&name=@&purchase_price=@&selling_price=@&quantity=@"
         "&added_date=@",
         U},
        {"deleteInventory", E::DeleteInventory, "/Test/deleteInventory.php?id=@&gymId=@", U},
        {"addProductSale", E::AddProductSale,
         "/Test/addProductSale.php?inventoryId=@&name=@&purchase_price=@&selling_price=@&profit=@&quantity=@"
         "&total_bill=@&month=@&year=@&date=@&admin_name=@&gymId=@",
         U},
        {"getSalesByMonth", E::GetSalesByMonth, "/Test/getSalesByMonth.php?month=@&year=@&gymId=@", J},
        {"deleteSale", E::DeleteSale, "/Test/deleteSale.php?id=@&gymId=@", U},
    };
}

} // namespace

// Turns each GetRow into a data row; the template is Latin-1 text.
void tst_ServiceClient::getRequestLineAndHeader_data()
{
    QTest::addColumn<Endpoint>("endpoint");
    QTest::addColumn<QString>("target"); // "name=@" stands for name + sample
    QTest::addColumn<QByteArray>("contentType");

    for (const auto& row : getRows())
        QTest::newRow(row.tag) << row.endpoint << QString::fromLatin1(row.target) << row.contentType;
}

// Sends every named parameter with the sample value and checks the request line, the headers and
// the decoded query against the template.
void tst_ServiceClient::getRequestLineAndHeader()
{
    QFETCH(Endpoint, endpoint);
    QFETCH(QString, target);
    QFETCH(QByteArray, contentType);

    const QStringList names = templateNames(target);
    ServiceClient::Params params;
    // Given in reverse: the table, not the caller, decides the order on the wire.
    for (auto it = names.crbegin(); it != names.crend(); ++it)
        params.append({*it, *it + sample});

    // The stock and sale writes send blanks as "+", the rest as %20; the service reads both alike.
    QString encodedSample = QString::fromLatin1(sampleEncoded);
    // Checked per endpoint in the table, so a row that sends "+" changes every encoded blank in
    // the sample.
    if (EndpointTable::entry(endpoint).blankAsPlus)
        encodedSample.replace(QStringLiteral("%20"), QStringLiteral("+"));
    QString expected = target;
    // For "gymId=@" the replacement gives "gymId=gymId" followed by the encoded sample; \1 is the
    // captured name.
    expected.replace(placeholder, QStringLiteral("\\1=\\1") + encodedSample);

    // One queued answer, so the request finishes and exactly one request is recorded.
    m_server->enqueue(Reply::json(200, {{"message", "ok"}}));
    const ServiceAnswer answer = syncWait(ServiceClient::get(endpoint, params));
    QCOMPARE(answer.status, 200);

    QCOMPARE(m_server->requests().size(), 1);
    const ScriptedHttpServer::Request request = m_server->lastRequest();
    // Every placeholder has now been encoded, so the expected target is plain ASCII and toLatin1
    // loses nothing.
    QCOMPARE(request.requestLine, "GET " + expected.toLatin1() + " HTTP/1.1");
    QCOMPARE(request.header("Content-Type"), contentType);
    QVERIFY(!request.hasHeader("Cookie"));
    QVERIFY(!request.hasHeader("Authorization"));
    QVERIFY(request.body.isEmpty());

    // What the service decodes: every value whole, no parameter added.
    QList<std::pair<QString, QString>> decoded;
    // Keeps only the named pairs, in the order received, so fixed pairs in the template are left
    // out of the comparison.
    for (const auto& item : request.queryItems())
        if (names.contains(item.first))
            decoded.append(item);
    QCOMPARE(decoded.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        QCOMPARE(decoded.at(i).first, names.at(i));
        QCOMPARE(decoded.at(i).second, names.at(i) + sample);
    }
    // Only the two fixed texts may stand besides the named pairs.
    const qsizetype fixedPairs = request.queryItems().size() - names.size();
    // addAdmin has "type=0" beside its named pairs, and updateGymFee's "?&" adds an empty pair;
    // for addAdmin, 6 items less 5 names leaves 1.
    QCOMPARE(fixedPairs, qsizetype(target.contains("type=0") || target.contains("?&") ? 1 : 0));
}

void tst_ServiceClient::everyEndpointIsCovered()
{
    // The request line table above plus the two multipart endpoints must name all 44.
    QCOMPARE(EndpointTable::all().size(), 44);
    // Starts with the two multipart endpoints, which have no GET row.
    QSet<Endpoint> listed{Endpoint::AddStudent, Endpoint::EditStudent};
    for (const GetRow& row : getRows())
        listed.insert(row.endpoint);
    QSet<Endpoint> table;
    for (const auto& entry : EndpointTable::all())
        table.insert(entry.endpoint);
    // Comparing as sets finds an endpoint that is missing on either side; the size check above
    // pins the table at 44.
    QCOMPARE(listed, table);
}

namespace {

// One multipart part: its header lines, and its body without the CRLF that comes before the next
// delimiter.
struct Part
{
    QByteArray headers;
    QByteArray body;
};

// With "multipart/form-data; boundary=abc" the delimiter is "--abc"; parts are read in order until
// "--abc--", and each is split at its first blank line.
QList<Part> splitMultipart(const QByteArray& contentType, const QByteArray& body)
{
    const qsizetype at = contentType.indexOf("boundary=");
    // 9 is the length of "boundary=", so the boundary is taken to be the rest of the header.
    QByteArray boundary = contentType.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    QList<Part> parts;
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            break;
        pos += 2; // CRLF after the delimiter
        // The body ends at the CRLF before the next delimiter, so that CRLF is not counted as part
        // of the value.
        const qsizetype next = body.indexOf("\r\n" + delimiter, pos);
        const QByteArray chunk = body.mid(pos, next - pos);
        const qsizetype split = chunk.indexOf("\r\n\r\n");
        parts.append({chunk.left(split), chunk.mid(split + 4)});
        // Skips the CRLF, so pos lands on the "--" of the next delimiter, which the loop then
        // steps past.
        pos = next + 2;
    }
    return parts;
}

// Takes the first name="…"; for the image part, name="image" comes before filename="…", so the
// first match is the field name.
QByteArray dispositionName(const QByteArray& headers)
{
    static const QRegularExpression re(QStringLiteral("name=\"([^\"]*)\""));
    return re.match(QString::fromUtf8(headers)).captured(1).toUtf8();
}

} // namespace

// Sends every AddStudent field with the sample value plus a photo file, and checks each part's
// name, value and the file bytes.
void tst_ServiceClient::multipartWithImage()
{
    QTemporaryDir dir;
    // The blank in the file name checks that the filename is sent inside quotes.
    const QString path = dir.filePath(QStringLiteral("member photo.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The explicit length keeps the NUL byte and the high bytes, so the photo must reach the
    // server byte for byte.
    const QByteArray photo("\xFF\xD8\xFF\xE0 not really a jpeg \x00\x01", 24);
    file.write(photo);
    file.close();

    // The table gives the field order, which must match the order of the parts on the wire.
    const QStringList names = EndpointTable::valueParameters(Endpoint::AddStudent);
    QCOMPARE(names.first(), QStringLiteral("gymId"));
    QCOMPARE(names.last(), QStringLiteral("admin"));
    ServiceClient::Params fields;
    for (const QString& name : names)
        fields.append({name, name + sample});

    m_server->enqueue(Reply::json(200, {{"id", "17"}}));
    const ServiceAnswer answer = syncWait(ServiceClient::postMultipart(Endpoint::AddStudent, fields, path));
    QCOMPARE(answer.json.value("id").toString(), QStringLiteral("17"));

    const auto request = m_server->lastRequest();
    QCOMPARE(request.requestLine, QByteArray("POST /Test/addStudent.php HTTP/1.1"));
    const QByteArray contentType = request.header("Content-Type");
    QVERIFY2(contentType.startsWith("multipart/form-data; boundary="), contentType);

    const QList<Part> parts = splitMultipart(contentType, request.body);
    // One part for each field, then the image part last.
    QCOMPARE(parts.size(), names.size() + 1);
    for (qsizetype i = 0; i < names.size(); ++i) {
        QCOMPARE(dispositionName(parts.at(i).headers), names.at(i).toUtf8());
        QCOMPARE(QString::fromUtf8(parts.at(i).body), names.at(i) + sample);
    }
    const Part image = parts.last();
    QCOMPARE(dispositionName(image.headers), QByteArray("image"));
    QVERIFY2(image.headers.contains("filename=\"member photo.jpg\""), image.headers);
    QVERIFY2(image.headers.contains("Content-Type: application/octet-stream"), image.headers);
    QCOMPARE(image.body, photo);
}

// Without a photo there is no file part: one part for each field and nothing more.
void tst_ServiceClient::multipartWithoutImage()
{
    const QStringList names = EndpointTable::valueParameters(Endpoint::EditStudent);
    QCOMPARE(names.first(), QStringLiteral("id"));
    QCOMPARE(names.last(), QStringLiteral("isActive"));
    ServiceClient::Params fields;
    for (const QString& name : names)
        fields.append({name, name + sample});

    m_server->enqueue(Reply::json(200, {{"status", 200}}));
    syncWait(ServiceClient::postMultipart(Endpoint::EditStudent, fields, std::nullopt));

    const auto request = m_server->lastRequest();
    QCOMPARE(request.requestLine, QByteArray("POST /Test/editStudent.php HTTP/1.1"));
    const QList<Part> parts = splitMultipart(request.header("Content-Type"), request.body);
    QCOMPARE(parts.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        QCOMPARE(dispositionName(parts.at(i).headers), names.at(i).toUtf8());
}

// Set against answers_data, where the same declared charset makes a GET read the body as Latin-1.
void tst_ServiceClient::multipartAnswerIsUtf8()
{
    // Declared as Latin-1, yet a multipart answer is read as UTF-8.
    m_server->enqueue(Reply::raw(200, "text/plain; charset=ISO-8859-1", "{\"message\":\"Zo\xC3\xAB\"}"));
    ServiceClient::Params fields;
    // The values are left empty; only the reading of the answer matters here.
    for (const QString& name : EndpointTable::valueParameters(Endpoint::EditStudent))
        fields.append({name, QString()});
    const ServiceAnswer answer = syncWait(ServiceClient::postMultipart(Endpoint::EditStudent, fields, std::nullopt));
    QCOMPARE(answer.message(), QStringLiteral("Zo\u00EB"));
}

// Each call is refused before anything is sent: a missing password, an extra "type", and a name
// that equals the fixed "type=0" text.
void tst_ServiceClient::missingParameterIsRefused()
{
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             ServiceClient::queryText(Endpoint::AdminLogin, {{"username", "a"}, {"gymId", "1"}}));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             ServiceClient::queryText(Endpoint::GetAllStudents, {{"gymId", "1"}, {"type", "1"}}));
    // The fixed pair cannot be overridden by a caller either.
    QVERIFY_THROWS_EXCEPTION(
        std::invalid_argument,
        ServiceClient::queryText(
            Endpoint::AddAdmin,
            {{"name", "n"}, {"type=0", "x"}, {"username", "u"}, {"password", "p"}, {"gymId", "1"}}));
    QCOMPARE(m_server->requests().size(), 0);
}

// The status does not decide success: 404 and 500 answers with JSON bodies are read and their
// message returned.
void tst_ServiceClient::answers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");

    QTest::newRow("200 success") << 200 << QByteArray("application/json")
                                 << QByteArray(R"({"message":"DATA FETCHED SUCCESSFULLY","data":[]})")
                                 << "DATA FETCHED SUCCESSFULLY";
    QTest::newRow("200 other message") << 200 << QByteArray("application/json")
                                       << QByteArray(R"({"message":"No record"})") << "No record";
    QTest::newRow("404") << 404 << QByteArray("application/json") << QByteArray(R"({"message":"Not found"})")
                         << "Not found";
    QTest::newRow("500") << 500 << QByteArray("application/json") << QByteArray(R"({"message":"Server error"})")
                         << "Server error";
    QTest::newRow("json without charset carries UTF-8") << 200 << QByteArray("application/json")
                                                        << QByteArray("{\"message\":\"Zo\xC3\xAB \xC5\x81\xC3\xB3"
                                                                      "d\xC5\xBA\"}")
                                                        << QStringLiteral("Zo\u00EB \u0141\u00F3d\u017A");
    // Latin-1 turns each byte into one character, so 0xEB reads as ë.
    QTest::newRow("text/plain without charset carries Latin-1")
        << 200 << QByteArray("text/plain") << QByteArray("{\"message\":\"Zo\xEB Caf\xE9\"}")
        << QStringLiteral("Zo\u00EB Caf\u00E9");
    // The charset parameter is quoted and lower case, and it overrides the text/html type.
    QTest::newRow("named charset wins over the type")
        << 200 << QByteArray("text/html; charset=\"utf-8\"") << QByteArray("{\"message\":\"Zo\xC3\xAB\"}")
        << QStringLiteral("Zo\u00EB");
    QTest::newRow("json with Latin-1 charset") << 200 << QByteArray("application/json; charset=ISO-8859-1")
                                               << QByteArray("{\"message\":\"Zo\xEB\"}") << QStringLiteral("Zo\u00EB");
}

void tst_ServiceClient::answers()
{
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);

    m_server->enqueue(Reply::raw(status, contentType, body));
    const ServiceAnswer answer = syncWait(ServiceClient::get(Endpoint::GetAllStudents, {{"gymId", "7"}}));
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.message(), message);
    QCOMPARE(m_server->requests().size(), 1); // never retried
}

void tst_ServiceClient::gzipAnswerKeepsCharsetRules_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");

    QTest::newRow("json without charset carries UTF-8") << QByteArray("application/json")
                                                        << QByteArray("{\"message\":\"Zo\xC3\xAB \xC5\x81\xC3\xB3"
                                                                      "d\xC5\xBA\"}")
                                                        << QStringLiteral("Zo\u00EB \u0141\u00F3d\u017A");
    QTest::newRow("service's own type") << QByteArray("application/json; charset=UTF-8")
                                        << QByteArray("{\"message\":\"Zo\xC3\xAB\"}") << QStringLiteral("Zo\u00EB");
    QTest::newRow("text/plain without charset carries Latin-1")
        << QByteArray("text/plain") << QByteArray("{\"message\":\"Zo\xEB Caf\xE9\"}")
        << QStringLiteral("Zo\u00EB Caf\u00E9");
    QTest::newRow("json with Latin-1 charset") << QByteArray("application/json; charset=ISO-8859-1")
                                               << QByteArray("{\"message\":\"Zo\xEB\"}") << QStringLiteral("Zo\u00EB");
}

// Sends the body gzip-compressed and checks that the message still follows the charset rules.
void tst_ServiceClient::gzipAnswerKeepsCharsetRules()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);

    // A service that compresses its answers: the desk's HTTP stack asks for gzip and unpacks it,
    // and the charset rules then apply to the unpacked body.
    Reply reply = Reply::raw(200, contentType, gzipped(body));
    // Without this header the body would stay compressed and could not be read as JSON.
    reply.headers.append(std::pair<QByteArray, QByteArray>("Content-Encoding", "gzip"));
    m_server->enqueue(reply);
    const ServiceAnswer answer = syncWait(ServiceClient::get(Endpoint::GetAllStudents, {{"gymId", "7"}}));
    QVERIFY(m_server->lastRequest().header("Accept-Encoding").contains("gzip"));
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.message(), message);
}

// Bodies that are not a JSON object, with success and error statuses alike.
void tst_ServiceClient::notJsonFails_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");

    const QByteArray page = "<html><head><title>500 Internal Server Error</title></head><body>oops</body></html>";
    QTest::newRow("html error page, 500") << 500 << QByteArray("text/html") << page;
    // Parsed before the status is judged: a 200 that is not JSON fails as well.
    QTest::newRow("html page, 200") << 200 << QByteArray("text/html; charset=UTF-8") << page;
    QTest::newRow("json list") << 200 << QByteArray("application/json") << QByteArray("[1,2]");
    // An empty body fails too, even on an error status that needs no data.
    QTest::newRow("empty body") << 404 << QByteArray("application/json") << QByteArray();
}

void tst_ServiceClient::notJsonFails()
{
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);

    m_server->enqueue(Reply::raw(status, contentType, body));
    try {
        syncWait(ServiceClient::get(Endpoint::GetAllStudents, {{"gymId", "7"}}));
        QFAIL("an answer that is not a JSON object was accepted");
    } catch (const ServiceError& error) {
        QVERIFY(!error.message().isEmpty());
    }
    // The failure comes after exactly one request; nothing is sent again.
    QCOMPARE(m_server->requests().size(), 1);
}

// Five shapes of error text: the whole URL decoded, the whole URL encoded, from the path on, the
// query alone, and no URL at all.
void tst_ServiceClient::errorTextsLoseTheQuery_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("shown");
    // The password holds an encoded "&" and "#", a blank and a non-ASCII letter, so the decoded
    // and the encoded forms of the URL differ and both must be found.
    const QUrl url(
        "http://gym.example:8080/Test/zentaraLogin.php?username=owner&password=s3cret%26%23 p%C3%A4ss&gymId=7");
    const QString pretty = url.toString(QUrl::PrettyDecoded);
    const QString encoded = url.toString(QUrl::FullyEncoded);
    QTest::newRow("whole URL, decoded")
        << "Error transferring " + pretty + " - server replied: Bad Gateway"
        << "Error transferring http://gym.example:8080/Test/zentaraLogin.php - server replied: Bad Gateway";
    QTest::newRow("whole URL, encoded")
        << "Error transferring " + encoded + " - server replied: Bad Gateway"
        << "Error transferring http://gym.example:8080/Test/zentaraLogin.php - server replied: Bad Gateway";
    QTest::newRow("from the path on") << "Cannot open /Test/zentaraLogin.php?" + url.query(QUrl::FullyEncoded)
                                      << "Cannot open /Test/zentaraLogin.php";
    // A query found alone is replaced by "…" rather than left out.
    QTest::newRow("query alone") << "bad request: " + url.query(QUrl::PrettyDecoded) << "bad request: …";
    QTest::newRow("no URL quoted") << "Connection refused"
                                   << "Connection refused";
}

void tst_ServiceClient::errorTextsLoseTheQuery()
{
    QFETCH(QString, error);
    QFETCH(QString, shown);
    const QUrl url(
        "http://gym.example:8080/Test/zentaraLogin.php?username=owner&password=s3cret%26%23 p%C3%A4ss&gymId=7");
    // The error text and the URL of the request are passed together, so the query being removed is
    // found in every form used above.
    const QString redacted = RedactedErrorText::of(error, url);
    QCOMPARE(redacted, shown);
    QVERIFY(!redacted.contains("s3cret"));
    // A URL without a query is left as it is.
    const QUrl plain("http://gym.example:8080/Test/getAllStudents.php");
    QCOMPARE(RedactedErrorText::of("Error transferring " + plain.toString(), plain),
             "Error transferring " + plain.toString());
}

// A base URL that nothing listens on must fail with a message that names the address and points to
// the settings.
void tst_ServiceClient::cannotConnect()
{
    const QString unreachable = ScriptedHttpServer::unreachableBaseUrl();
    ServiceClient::setBaseUrl(unreachable);
    try {
        syncWait(ServiceClient::get(Endpoint::GetAllStudents, {{"gymId", "7"}}));
        QFAIL("a request that cannot connect succeeded");
    } catch (const ServiceError& error) {
        // The address that failed and what to check; never the query (it can carry a password).
        const QString expected = QStringLiteral("Cannot reach the gym service at %1: Connection refused. "
                                                "Check the service address in the settings.")
                                     .arg(unreachable);
        QCOMPARE(error.message(), expected);
    }
    try {
        syncWait(
            ServiceClient::get(Endpoint::ZentaraLogin, {{"username", "iron"}, {"password", "s3cret"}, {"gymId", "7"}}));
        QFAIL("a request that cannot connect succeeded");
    } catch (const ServiceError& error) {
        QVERIFY2(!error.message().contains("s3cret") && !error.message().contains("?"), qPrintable(error.message()));
        // The unreachable address is on the loopback interface; the message shows the base URL
        // only, without path or query.
        QVERIFY(error.message().startsWith("Cannot reach the gym service at http://127.0.0.1:"));
    }
}

// A service that takes the request and never answers: the request is given up when its time is
// over, and the text says what may have happened for a write, and what to do for a read.
void tst_ServiceClient::noAnswerInTime_data()
{
    // The endpoint is carried as an int and turned back into an Endpoint in the test.
    QTest::addColumn<int>("endpoint");
    QTest::addColumn<bool>("upload");
    QTest::addColumn<QString>("message");
    QTest::newRow("a fee") << int(Endpoint::AddFee) << false
                           << "The gym service did not answer in 1 second. The fee may have been saved: look at the "
                              "member's fee records before taking it again.";
    QTest::newRow("a due received") << int(Endpoint::UpdatePendingFee) << false
                                    << "The gym service did not answer in 1 second. The due may have been received: "
                                       "look at \"Cleared Dues Records\" before receiving it again.";
    QTest::newRow("a list") << int(Endpoint::GetAllStudents) << false
                            << "The gym service did not answer in 1 second. Check the connection and try again.";
    // With a photo the second, longer limit applies, so this text says 2 seconds and not 1.
    QTest::newRow("a registration with its photo")
        << int(Endpoint::AddStudent) << true
        << "The gym service did not answer in 2 seconds. The member may have been registered: look at the member "
           "list before registering again.";
}

void tst_ServiceClient::noAnswerInTime()
{
    QFETCH(int, endpoint);
    QFETCH(bool, upload);
    QFETCH(QString, message);
    // Ordinary requests get 1 second and uploads 2; the limits are process-wide and are set back
    // at the end so later tests see 30 and 120 seconds.
    ServiceClient::setTimeLimits(std::chrono::seconds(1), std::chrono::seconds(2));
    // Every request is accepted and never answered, so the time limit alone ends it.
    m_server->setHandler([](const ScriptedHttpServer::Request&) { return Reply::held(); });
    const auto e = Endpoint(endpoint);
    ServiceClient::Params params;
    // Each value is "1", which is enough for the table to accept every name.
    for (const QString& name : EndpointTable::valueParameters(e))
        params.append({name, QStringLiteral("1")});
    // The photo is written for every row but sent only when the row asks for an upload.
    QTemporaryDir dir;
    const QString photo = dir.filePath("photo.png");
    QFile file(photo);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG");
    file.close();
    try {
        // The endpoint's form decides whether the request is a multipart POST or a GET.
        if (EndpointTable::entry(e).form == EndpointTable::Form::Multipart)
            syncWait(ServiceClient::postMultipart(e, params, upload ? std::optional<QString>(photo) : std::nullopt));
        else
            syncWait(ServiceClient::get(e, params));
        QFAIL("a request without an answer succeeded");
    } catch (const ServiceError& error) {
        QCOMPARE(error.message(), message);
    }
    ServiceClient::setTimeLimits(std::chrono::seconds(30), std::chrono::seconds(120));
}

// After a request that got no answer, the next is a request of its own, answered normally.
void tst_ServiceClient::aSecondRequestAfterNoAnswerIsSentWhole()
{
    // Both limits set to 1 second, so the held first request gives up quickly.
    ServiceClient::setTimeLimits(std::chrono::seconds(1), std::chrono::seconds(1));
    // The first queued reply is held, so the first request never gets an answer.
    m_server->enqueue(Reply::held());
    QVERIFY_THROWS_EXCEPTION(ServiceError, syncWait(ServiceClient::get(Endpoint::GetAllStudents, {{"gymId", "7"}})));
    m_server->enqueue(Reply::json(200, {{"message", "Fee Already Paid"}}));
    // All eleven AddFee parameters, so the second request passes the table's checks and is sent in
    // full.
    const ServiceAnswer again = syncWait(ServiceClient::get(Endpoint::AddFee,
                                                            {{"id", "1"},
                                                             {"name", "A"},
                                                             {"fathername", "B"},
                                                             {"month", "March"},
                                                             {"year", "2026"},
                                                             {"amount", "2000"},
                                                             {"date", "05 Mar, 2026"},
                                                             {"image", "x"},
                                                             {"remaining", "0"},
                                                             {"takenBy", "Sara"},
                                                             {"gymId", "7"}}));
    QCOMPARE(again.status, 200);
    // The second queued reply reaches the second request; nothing from the first request gets in
    // its way.
    QCOMPARE(again.message(), "Fee Already Paid");
    ServiceClient::setTimeLimits(std::chrono::seconds(30), std::chrono::seconds(120));
}

// The first answer sets a cookie; the second request must go out without it.
void tst_ServiceClient::noCookieIsKept()
{
    Reply withCookie = Reply::json(200, {{"message", "ok"}});
    withCookie.headers.append(std::make_pair(QByteArray("Set-Cookie"), QByteArray("session=abc; Path=/")));
    m_server->enqueue(withCookie);
    m_server->enqueue(Reply::json(200, {{"message", "ok"}}));
    syncWait(ServiceClient::get(Endpoint::GetAllStudents, {{"gymId", "7"}}));
    syncWait(ServiceClient::get(Endpoint::GetAllStudents, {{"gymId", "7"}}));
    QCOMPARE(m_server->requests().size(), 2);
    QVERIFY(!m_server->requests().at(1).hasHeader("Cookie"));
}

// The desk key is a process-wide setting; it goes with both GET and multipart requests, and is
// cleared at the end so later tests send no key.
void tst_ServiceClient::deskKeyGoesWithEveryRequestWhenSet()
{
    // Not set (the default): no header beyond the protocol's.
    m_server->enqueue(Reply::json(200, {{"message", "ok"}}));
    syncWait(ServiceClient::get(Endpoint::GetAllStudents, {{"gymId", "7"}}));
    QVERIFY(!m_server->lastRequest().hasHeader("X-Desk-Key"));

    ServiceClient::setDeskKey(QStringLiteral("k3y-of_the-desk"));
    m_server->enqueue(Reply::json(200, {{"message", "ok"}}));
    syncWait(ServiceClient::get(Endpoint::GetAllStudents, {{"gymId", "7"}}));
    QCOMPARE(m_server->lastRequest().header("X-Desk-Key"), QByteArray("k3y-of_the-desk"));

    ServiceClient::Params fields;
    for (const QString& name : EndpointTable::valueParameters(Endpoint::EditStudent))
        fields.append({name, name});
    m_server->enqueue(Reply::json(200, {{"status", 200}}));
    syncWait(ServiceClient::postMultipart(Endpoint::EditStudent, fields, std::nullopt));
    QCOMPARE(m_server->lastRequest().header("X-Desk-Key"), QByteArray("k3y-of_the-desk"));
    // An empty QString turns the key off again, as in the default state.
    ServiceClient::setDeskKey(QString());
}

// Charset rules for decodeBody: JSON types in any case mean UTF-8, a named charset is found among
// other parameters in any case, and anything else, including an unknown charset, reads as Latin-1.
void tst_ServiceClient::decodeBody_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");

    const QByteArray utf8 = "Zo\xC3\xAB";
    QTest::newRow("json, no charset") << QByteArray("application/json") << utf8 << QStringLiteral("Zo\u00EB");
    QTest::newRow("json, upper case type") << QByteArray("Application/JSON") << utf8 << QStringLiteral("Zo\u00EB");
    // Read as Latin-1, the two UTF-8 bytes of ë become two characters.
    QTest::newRow("text, no charset") << QByteArray("text/plain") << utf8 << QStringLiteral("Zo\u00C3\u00AB");
    QTest::newRow("no type at all") << QByteArray() << utf8 << QStringLiteral("Zo\u00C3\u00AB");
    QTest::newRow("unknown charset") << QByteArray("text/plain; charset=x-no-such") << utf8
                                     << QStringLiteral("Zo\u00C3\u00AB");
    QTest::newRow("charset among parameters")
        << QByteArray("text/plain; format=flowed; CHARSET=utf-8") << utf8 << QStringLiteral("Zo\u00EB");
}

void tst_ServiceClient::decodeBody()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QCOMPARE(ServiceClient::decodeBody(body, contentType), text);
}

// A trailing slash on the base URL is dropped, and image, QR and request URLs are built from it
// under "/Test/".
void tst_ServiceClient::baseUrlAndImageUrl()
{
    ServiceClient::setBaseUrl(QStringLiteral("https://gym.example.com/"));
    QCOMPARE(ServiceClient::baseUrl(), QStringLiteral("https://gym.example.com"));
    QCOMPARE(ServiceClient::imageUrl(QStringLiteral("uploads/7.jpg")),
             QStringLiteral("https://gym.example.com/Test/uploads/7.jpg"));
    QCOMPARE(ServiceClient::attendanceQrText(),
             QStringLiteral("https://gym.example.com/Test/markStudentAttendance.php"));
    // The blank in a value is encoded as %20 in the request URL.
    QCOMPARE(ServiceClient::requestUrl(Endpoint::GetAllStudents, {{"gymId", "a b"}}).toEncoded(),
             QByteArray("https://gym.example.com/Test/getAllStudents.php?gymId=a%20b"));
}

QTEST_GUILESS_MAIN(tst_ServiceClient)
#include "tst_serviceclient.moc"
