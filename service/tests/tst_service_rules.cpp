// Rules every endpoint shares (gym check, 400/404/413 in JSON), secrets at rest,
// log lines, and the gym add and demo commands.
#include "HttpClient.h"
#include "ServiceFixture.h"
#include "ServiceProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

namespace {
// One catalogue entry: the endpoint name as HttpClient takes it, and whether it is sent as a
// multipart form post rather than a GET.
struct Endpoint
{
    const char* name;
    bool post;
};
// Only addStudent and editStudent are posted. catalogueIsComplete pins the count at 44, so adding
// or removing an entry means changing that number too.
const Endpoint kEndpoints[] = {
    {"zentaraLogin", false},
    {"getGymFeeInfo", false},
    {"adminLogin", false},
    {"dashboardApi", false},
    {"getNotificationsCount", false},
    {"getNotifications", false},
    {"clearAllNotifications", false},
    {"markStudentAttendance", false},
    {"getUpComingFeeDate", false},
    {"getAttendanceByMonth", false},
    {"getAttendanceByDate", false},
    {"getAllStudents", false},
    {"addStudent", true},
    {"deleteStudent", false},
    {"editStudent", true},
    {"getAllAdmins", false},
    {"addAdmin", false},
    {"deleteAdmin", false},
    {"updateSuperAdminLogin", false},
    {"addFee", false},
    {"getAllPendingofMember", false},
    {"getStudentFeeRecords", false},
    {"getPendingofFeeRecord", false},
    {"getPendingDuesFeeRecords", false},
    {"getClearPendingDuesRecords", false},
    {"updatePendingFee", false},
    {"deletePendingFee", false},
    {"deleteAllPendingRecord", false},
    {"getFeeRecordByMonth", false},
    {"getDailyCollectedFeeRecords", false},
    {"getMonthlyCollectedFeeRecords", false},
    {"getTodayFeePayingStudents", false},
    {"updateGymFee", false},
    {"updateUpComingFeeDate", false},
    {"addExpence", false},
    {"getExpences", false},
    {"deleteExpence", false},
    {"addInventoryItem", false},
    {"getInventory", false},
    {"updateInventory", false},
    {"deleteInventory", false},
    {"addProductSale", false},
    {"getSalesByMonth", false},
    {"deleteSale", false},
};
} // namespace

// Slots run in declaration order on one shared fixture. The admin added in queryValuesArriveWhole
// is among the secrets checked later in secretsAtRest. Gym A is expected to have no member until
// filesAreTheOwnersAlone adds one, which oversizedUploadIsRefusedInJson relies on.
class TestServiceRules : public QObject
{
    Q_OBJECT
    ServiceFixture f;

    // Routes one catalogue entry to the matching HttpClient call: form fields for posts,
    // parameters of a GET for the rest.
    HttpClient::Answer call(const Endpoint& e, const HttpClient::Params& params)
    {
        return e.post ? f.http().postForm(e.name, params) : f.http().get(e.name, params);
    }

private slots:
    void initTestCase() { QVERIFY(f.setUp()); }

    // There is one row per catalogue entry, named after the endpoint, so a failure reports which
    // endpoint broke the rule.
    void everyEndpointChecksTheGym_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kEndpoints)); ++i)
            QTest::newRow(kEndpoints[i].name) << i;
    }
    void everyEndpointChecksTheGym()
    {
        QFETCH(int, index);
        const Endpoint& e = kEndpoints[index];
        // Only gymId is sent, yet the answer must be 404 and not a 400 for the other missing
        // parameters. So the gym is checked before anything else, and the refusal is JSON with its
        // status repeated in the body.
        const auto unknown = call(e, {{"gymId", "no-such-gym"}});
        QCOMPARE(unknown.status, 404);
        QVERIFY(unknown.isJsonObject);
        QCOMPARE(unknown.json.value("status").toInt(), 404);
        QVERIFY(unknown.json.value("message").isString());
        QVERIFY(unknown.contentType.startsWith("application/json"));

        // With no parameters at all, gymId itself is missing, and the answer is a 400 with a
        // non-empty message.
        const auto missing = call(e, {});
        QCOMPARE(missing.status, 400);
        QCOMPARE(missing.json.value("status").toInt(), 400);
        QVERIFY(!missing.message().isEmpty());
    }

    void catalogueIsComplete() { QCOMPARE(int(std::size(kEndpoints)), 44); }

    void missingParameterNamesIt()
    {
        // Only name and gymId are given, and the 400 message must mention amount among the missing
        // parameters.
        const auto a = f.http().get("addExpence", {{"name", "Rent"}, {"gymId", f.gymA()}});
        QCOMPARE(a.status, 400);
        QVERIFY(a.message().contains("amount"));
    }

    void refusalsOutsideTheCatalogueAreJson_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("status");
        // Paths that match no catalogue entry still get a JSON body whose status field equals the
        // HTTP status.
        QTest::newRow("unknown endpoint") << QByteArray("/Test/dropTables.php?gymId=x") << 404;
        QTest::newRow("unknown path") << QByteArray("/etc/passwd") << 404;
        QTest::newRow("photo outside folder") << QByteArray("/Test/photos/..%2Fsecret.key") << 404;
    }
    void refusalsOutsideTheCatalogueAreJson()
    {
        QFETCH(QByteArray, path);
        QFETCH(int, status);
        const auto a = f.http().getRaw(path);
        QCOMPARE(a.status, status);
        QVERIFY(a.isJsonObject);
        QCOMPARE(a.json.value("status").toInt(), status);
    }

    void oversizedUploadIsRefusedInJson()
    {
        auto form = ServiceFixture::memberForm(f.gymA(), "Big", "01 Jan, 2026");
        // The 8 MiB photo goes past the upload limit. The answer is 413 in JSON, and gym A's list
        // stays at 404, so no member was registered.
        const auto a = f.http().postForm("addStudent", form, QByteArray(8 * 1024 * 1024, 'x'));
        QCOMPARE(a.status, 413);
        QVERIFY(a.isJsonObject);
        QCOMPARE(a.json.value("status").toInt(), 413);
        QCOMPARE(f.http().get("getAllStudents", {{"gymId", f.gymA()}}).status, 404);
    }

    void queryValuesArriveWhole()
    {
        // "&", "=", "#", "+" and spaces inside a value stay in that value.
        const QString tricky = QStringLiteral("a&b=c#d+e f%20g");
        // The values travel in the query. If the client or the service split them at "&", "=", "#"
        // or "+", or turned "+" or "%20" into spaces, the name and password read back from
        // getAllAdmins would differ.
        QCOMPARE(
            f.http()
                .get("addAdmin",
                     {{"name", tricky}, {"type", "0"}, {"username", tricky}, {"password", tricky}, {"gymId", f.gymA()}})
                .message(),
            QString("Admin Successfully added"));
        const QJsonArray admins = f.http().get("getAllAdmins", {{"gymId", f.gymA()}}).json.value("data").toArray();
        QCOMPARE(admins.last().toObject().value("name").toString(), tricky);
        // The password is read back exactly as sent. secretsAtRest later checks that this same
        // text is absent from the database file.
        QCOMPARE(admins.last().toObject().value("password").toString(), tricky);
    }

    void secretsAtRest()
    {
        const QFileInfo key(f.service().dataDir() + "/secret.key");
        QVERIFY(key.exists());
        // The key file must have no read or write bit for group or others.
        QCOMPARE(key.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        if (!f.service().usesSqlite())
            QSKIP("the stored bytes are checked on the SQLite file");
        // mid(7) drops the first seven characters of database(), leaving the path of the SQLite
        // file that is read raw below.
        QFile db(f.service().database().mid(7));
        QVERIFY(db.open(QIODevice::ReadOnly));
        const QByteArray bytes = db.readAll();
        // None of the gym password, the super-admin password, the member password or the admin
        // text from queryValuesArriveWhole may appear as plain bytes. An Argon2id hash marker must
        // appear.
        for (const char* secret : {"gym-pass-1", "boss-pass-1", "482913", "a&b=c#d+e f%20g"})
            QVERIFY2(!bytes.contains(secret), secret);
        QVERIFY(bytes.contains("$argon2id$"));
    }

    void filesAreTheOwnersAlone()
    {
        const QString member = f.addMember(f.gymA(), "Private", "01 Jan, 2026");
        QVERIFY(!member.isEmpty());
        // Every group and other bit, execute included, must be clear on the data folder, the photo
        // folder and one photo. With SQLite the same holds for the database and its -wal file,
        // which must exist.
        const auto others = QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther
            | QFile::ExeGroup | QFile::ExeOther;
        QStringList paths{f.service().dataDir(), f.service().dataDir() + "/photos",
                          f.service().dataDir() + "/" + f.member(f.gymA(), member).value("image_url").toString()};
        if (f.service().usesSqlite())
            paths << f.service().database().mid(7) << f.service().database().mid(7) + "-wal";
        for (const QString& path : paths) {
            QVERIFY2(QFileInfo::exists(path), qPrintable(path));
            QVERIFY2(!(QFile::permissions(path) & others), qPrintable(path));
        }
    }

    void photosFromBeforeAreClosedAtStart()
    {
        // A photo folder and photos made by an older version, by hand or restored from a copy.
        const QString member = f.addMember(f.gymA(), "Restored", "01 Jan, 2026");
        const QString photos = f.service().dataDir() + "/photos";
        const QString photo = f.service().dataDir() + "/" + f.member(f.gymA(), member).value("image_url").toString();
        // The photo gets owner read-write plus read for group and others, and the folder also gets
        // execute for all. The restart below must close them again.
        const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(photo, open));
        QVERIFY(QFile::setPermissions(photos, open | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
        // A second service process over the same data; starting it is what must tighten the
        // permissions.
        ServiceProcess again(f.service());
        QVERIFY(again.start());
        // ReadUser, WriteUser and ExeUser describe the current user and are masked out, so only
        // owner, group and other bits are compared. The folder must be owner-only read, write and
        // execute, and the photo owner-only read and write.
        QCOMPARE(QFile::permissions(photos) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(QFile::permissions(photo) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        // Still served.
        QCOMPARE(HttpClient(again.baseUrl()).getRaw("/Test/" + photo.mid(photo.indexOf("photos/")).toUtf8()).status,
                 200);
    }

    void logLinesCannotBeForged()
    {
        // The path carries a percent-encoded line feed, carriage return and escape byte, arranged
        // so a second request would seem to start in the log. No such endpoint exists, so the one
        // real line ends in 404.
        f.http().getRaw("/Test/x%0AGET%20/Test/forged.php%20200%0D%1B[2J.php?gymId=" + f.gymA().toUtf8());
        const QString log = f.service().serverOutput();
        QVERIFY(!log.contains("\nGET /Test/forged.php"));
        // The control bytes must appear as the escapes \x0a, \x0d and \x1b inside that single
        // logged line.
        QVERIFY2(log.contains("/Test/x\\x0aGET /Test/forged.php 200\\x0d\\x1b[2J.php 404"), qPrintable(log.right(300)));
    }

    void browsersMayNotGuessTypes()
    {
        const QString member = f.addMember(f.gymB(), "Pictured", "01 Jan, 2026");
        const QString photo = f.member(f.gymB(), member).value("image_url").toString();
        const auto a = f.http().getRaw("/Test/" + photo.toUtf8());
        QCOMPARE(a.status, 200);
        // Both a served photo and a JSON answer carry X-Content-Type-Options: nosniff. Header
        // names are looked up in lower case.
        QCOMPARE(a.headers.value("x-content-type-options"), QByteArray("nosniff"));
        QCOMPARE(f.http().get("getAllStudents", {{"gymId", f.gymB()}}).headers.value("x-content-type-options"),
                 QByteArray("nosniff"));
    }

    void requestsFromOtherSitesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("status");
        // _data slots run after initTestCase, so the fixture's base URL is known here. Its encoded
        // form stands for the service's own origin.
        const QByteArray self = QUrl(f.service().baseUrl()).toEncoded();
        // No browser header means a non-browser client and is allowed. An Origin of another site
        // or "null", or a fetch marked cross-site, is refused with 403. "none", which browsers
        // send for a typed address, is allowed.
        QTest::newRow("no origin (the desk)") << QByteArray() << QByteArray() << 200;
        QTest::newRow("own origin") << QByteArray("Origin") << self << 200;
        QTest::newRow("other origin") << QByteArray("Origin") << QByteArray("http://evil.example") << 403;
        QTest::newRow("null origin") << QByteArray("Origin") << QByteArray("null") << 403;
        QTest::newRow("cross-site fetch") << QByteArray("Sec-Fetch-Site") << QByteArray("cross-site") << 403;
        QTest::newRow("typed address") << QByteArray("Sec-Fetch-Site") << QByteArray("none") << 200;
    }
    void requestsFromOtherSitesAreRefused()
    {
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, value);
        QFETCH(int, status);
        QList<QPair<QByteArray, QByteArray>> headers;
        if (!header.isEmpty())
            headers.append({header, value});
        // getRaw lets the header be set exactly. Every answer, refused or not, must be JSON.
        const auto a = f.http().getRaw("/Test/getNotificationsCount.php?gymId=" + f.gymA().toUtf8(), headers);
        QCOMPARE(a.status, status);
        QVERIFY(a.isJsonObject);
    }

    void reboundPagesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<QByteArray>("browserHeader");
        QTest::addColumn<QByteArray>("browserValue");
        QTest::addColumn<int>("status");
        // Every Host value uses the service's own port, so only the name differs between rows.
        const QByteArray port = QByteArray::number(QUrl(f.service().baseUrl()).port());
        const QByteArray evil = "evil.example:" + port;
        // A page of evil.example whose name now points at 127.0.0.1: same-origin with itself.
        QTest::newRow("rebound, Origin") << evil << QByteArray("Origin") << "http://" + evil << 403;
        // Same-origin fetch metadata is still refused when the Host is a name the service does not
        // know, because such a page is same-origin with itself.
        QTest::newRow("rebound, fetch metadata")
            << evil << QByteArray("Sec-Fetch-Site") << QByteArray("same-origin") << 403;
        QTest::newRow("rebound, referrer") << evil << QByteArray("Referer") << "http://" + evil + "/" << 403;
        QTest::newRow("loopback address")
            << "127.0.0.1:" + port << QByteArray("Origin") << "http://127.0.0.1:" + port << 200;
        QTest::newRow("localhost") << "localhost:" + port << QByteArray("Origin") << "http://localhost:" + port << 200;
        // The public names are given in lower case without a final dot, yet "Gym.Example." is
        // accepted. The comparison must therefore ignore letter case and a trailing dot.
        QTest::newRow("public name") << QByteArray("Gym.Example.") << QByteArray("Origin")
                                     << QByteArray("https://Gym.Example.") << 200;
        // The desk sends no browser header; it may reach the service by any name (a proxy's, the LAN's).
        QTest::newRow("desk by another name") << evil << QByteArray() << QByteArray() << 200;
    }
    void reboundPagesAreRefused()
    {
        QFETCH(QByteArray, host);
        QFETCH(QByteArray, browserHeader);
        QFETCH(QByteArray, browserValue);
        QFETCH(int, status);
        // A separate process started with --public-name, the names it accepts besides the loopback
        // ones.
        ServiceProcess named(f.service());
        named.setServeOptions({"--public-name", "gym.example,other.example"});
        QVERIFY(named.start());
        HttpClient http(named.baseUrl());
        QList<QPair<QByteArray, QByteArray>> headers{{"Host", host}};
        if (!browserHeader.isEmpty())
            headers.append({browserHeader, browserValue});
        const auto a = http.getRaw("/Test/getAllAdmins.php?gymId=" + f.gymA().toUtf8(), headers);
        QCOMPARE(a.status, status);
        QVERIFY(a.isJsonObject);
        // getAllAdmins answers with admin records that include boss-pass-1, so the body carries it
        // exactly when the request is allowed.
        QCOMPARE(a.body.contains("boss-pass-1"), status == 200);
    }

    void logLinesCarryNoQuery()
    {
        f.http().get("adminLogin", {{"username", "boss"}, {"password", "boss-pass-1"}, {"gymId", f.gymA()}});
        const QString log = f.service().serverOutput();
        // The log line holds method, path and status but no query, so a password sent in the query
        // never reaches the log.
        QVERIFY(log.contains("GET /Test/adminLogin.php 200"));
        QVERIFY(!log.contains("boss-pass-1"));
        QVERIFY(!log.contains("password="));
    }

    void gymAddRefusals_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        // An id holding "/" and ".." and an empty password must each end the command with a
        // non-zero exit and a message on standard error.
        QTest::newRow("bad id") << "a/../b"
                                << "pw";
        QTest::newRow("empty password") << "fresh-gym-x"
                                        << "";
    }
    void gymAddRefusals()
    {
        QFETCH(QString, id);
        QFETCH(QString, password);
        const auto r = f.service().run({"gym",
                                        "add",
                                        "--id",
                                        id,
                                        "--name",
                                        "N",
                                        "--owner",
                                        "O",
                                        "--phone",
                                        "1",
                                        "--username",
                                        "u",
                                        "--password",
                                        password,
                                        "--admin-name",
                                        "A",
                                        "--admin-username",
                                        "a",
                                        "--admin-password",
                                        "p"});
        QVERIFY(r.exitCode != 0);
        QVERIFY(!r.err.isEmpty());
    }

    void gymAddRefusesAnExistingId()
    {
        // Reuses gym A's id with new passwords. The command must fail with "already exists" and
        // print neither password on either stream.
        const auto r = f.service().run({"gym",
                                        "add",
                                        "--id",
                                        f.gymA(),
                                        "--name",
                                        "N",
                                        "--owner",
                                        "O",
                                        "--phone",
                                        "1",
                                        "--username",
                                        "u",
                                        "--password",
                                        "secret-one",
                                        "--admin-name",
                                        "A",
                                        "--admin-username",
                                        "a",
                                        "--admin-password",
                                        "secret-two"});
        QVERIFY(r.exitCode != 0);
        QVERIFY(r.err.contains("already exists"));
        QVERIFY(!r.out.contains("secret-one") && !r.err.contains("secret-one"));
        // Gym A's account is untouched.
        QCOMPARE(f.http()
                     .get("zentaraLogin", {{"username", "owner"}, {"password", "gym-pass-1"}, {"gymId", f.gymA()}})
                     .status,
                 200);
    }

    void demoGymCanBeUsed()
    {
        // The demo gym has a fixed id, so a second demo run in the same database must fail, as the
        // last check expects.
        if (!f.service().usesSqlite())
            QSKIP("the demo gym has a fixed id; it is tried on the SQLite file only");
        const auto r = f.service().run({"demo"});
        QCOMPARE(r.exitCode, 0);
        // demo prints the gym's sign-in and the super-admin's credentials. The two expressions
        // capture the id, user names and passwords from that output.
        const auto gym
            = QRegularExpression("Gym sign-in:\\s+ID (\\S+)\\s+user name (\\S+)\\s+password (\\S+)").match(r.out);
        const auto boss = QRegularExpression("Super-admin:\\s+user name (\\S+)\\s+password (\\S+)").match(r.out);
        QVERIFY2(gym.hasMatch() && boss.hasMatch(), qPrintable(r.out + r.err));
        const QString id = gym.captured(1);
        QCOMPARE(f.http()
                     .get("zentaraLogin", {{"username", gym.captured(2)}, {"password", gym.captured(3)}, {"gymId", id}})
                     .status,
                 200);
        QCOMPARE(f.http()
                     .get("adminLogin", {{"username", boss.captured(1)}, {"password", boss.captured(2)}, {"gymId", id}})
                     .status,
                 200);

        const QJsonArray members = f.http().get("getAllStudents", {{"gymId", id}}).json.value("data").toArray();
        // The demo gym must hold at least ten members whose fields nonStringKeys lists none of. It
        // must also have a photo that is served, both open and cleared dues, inventory, and at
        // least two fee records for member 1.
        QVERIFY(members.size() >= 10);
        for (const auto& m : members)
            QCOMPARE(ServiceFixture::nonStringKeys(m.toObject()), QStringList());
        const QString photo = members.first().toObject().value("image_url").toString();
        QCOMPARE(f.http().getRaw("/Test/" + photo.toUtf8()).status, 200);
        QCOMPARE(f.http().get("getPendingDuesFeeRecords", {{"gymId", id}}).status, 200);
        QCOMPARE(f.http().get("getClearPendingDuesRecords", {{"gymId", id}}).status, 200);
        QCOMPARE(f.http().get("getInventory", {{"gymId", id}}).status, 200);
        QVERIFY(f.http().get("getStudentFeeRecords", {{"id", "1"}, {"gymId", id}}).json.value("data").toArray().size()
                >= 2);
        // Run again, it changes nothing.
        QVERIFY(f.service().run({"demo"}).exitCode != 0);
    }
};

QTEST_GUILESS_MAIN(TestServiceRules)
#include "tst_service_rules.moc"
