// The tables each read route and each write names, held against the tables its statements name in
// their SQL: a read route names exactly the tables its statements read, and a write request raises
// the data versions of exactly the tables its statements write (with the "changed" number unless a
// statement only adds rows). Run in-process on SQLite, with every statement shown to the test; the
// tables a statement names are taken from its text here, in the test, and nowhere in the service.
#include "ServiceFixture.h"

#include "ApiRequest.h"
#include "Database.h"
#include "GymAccounts.h"
#include "PhotoStore.h"
#include "Router.h"
#include "SecretBox.h"
#include "ServiceContext.h"
#include "ServiceRoutes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <httplib.h>
#include <memory>

namespace {

// Skips leading whitespace and takes the run of letters that follows. For example, "  INSERT INTO
// x" gives "INSERT", and an empty or all-space string gives an empty view. The view points into
// sql, so sql must outlive it.
QStringView firstWord(const QString& sql)
{
    qsizetype begin = 0;
    while (begin < sql.size() && sql.at(begin).isSpace())
        ++begin;
    qsizetype end = begin;
    while (end < sql.size() && sql.at(end).isLetter())
        ++end;
    return QStringView(sql).mid(begin, end - begin);
}

bool is(QStringView word, const char* keyword)
{
    // Keywords match in any case, so "select" counts the same as "SELECT".
    return word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

// The tables a SELECT reads: every name after FROM or JOIN.
QStringList tablesRead(const QString& sql)
{
    // Captures the word after each FROM or JOIN, skipping LATERAL. For example, "SELECT * FROM
    // members m JOIN fees f ON ..." gives members and fees. A subquery's "FROM (" is not captured
    // because "(" is not a word character, but the inner FROM is.
    static const QRegularExpression sources(QStringLiteral(R"(\b(?:FROM|JOIN)\s+(?!LATERAL\b)(\w+))"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    // Only statements that begin with SELECT count. A statement opening with another word, such as
    // WITH, gives nothing.
    if (!is(firstWord(sql), "SELECT"))
        return out;
    for (auto it = sources.globalMatch(sql); it.hasNext();)
        out.append(it.next().captured(1).toLower());
    return out;
}

// The version names a write of a transaction raises: its table, and the table's "changed" number
// unless it is an INSERT that never updates a row instead. Nothing for reads, the transaction's
// own statements and the versions themselves.
QStringList versionsWritten(const QString& sql)
{
    // Anchored at the start, so only the statement's own target table is taken, not a table named
    // in a subquery.
    static const QRegularExpression target(QStringLiteral(R"(^\s*(?:INSERT\s+INTO|UPDATE|DELETE\s+FROM)\s+(\w+))"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QStringView verb = firstWord(sql);
    // Reads, transaction control and the version bookkeeping itself add no expected versions. Any
    // statement mentioning gym_versions or data_version is left to the raised list instead.
    if (is(verb, "SELECT") || is(verb, "BEGIN") || is(verb, "COMMIT") || is(verb, "ROLLBACK")
        || sql.contains(QLatin1String("gym_versions")) || sql.contains(QLatin1String("data_version")))
        return {};
    const auto match = target.match(sql);
    if (!match.hasMatch())
        return {QStringLiteral("<a write whose table the test cannot tell: %1>").arg(sql)};
    const QString table = match.captured(1).toLower();
    // ON CONFLICT without DO NOTHING may rewrite an existing row, so it counts as a change. For
    // example, a plain INSERT INTO fees gives {fees}, an upsert gives {fees, fees:changed}, and an
    // UPDATE or DELETE gives both as well.
    const bool upsert = sql.contains(QLatin1String("ON CONFLICT"), Qt::CaseInsensitive)
        && !sql.contains(QLatin1String("DO NOTHING"), Qt::CaseInsensitive);
    if (is(verb, "INSERT") && !upsert)
        return {table};
    return {table, table + QLatin1String(":changed")};
}

QStringList sortedUnique(QStringList names)
{
    // Sorting first gives both sides the same order once joined, so the two lists compare as sets.
    names.sort();
    names.removeDuplicates();
    return names;
}

} // namespace

class TestTableDeclarations : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Created once in initTestCase and shared by every case. Each context is built from them, so
    // they must outlive it.
    std::unique_ptr<Database> m_db;
    std::unique_ptr<SecretBox> m_secrets;
    std::unique_ptr<PhotoStore> m_photos;
    // A new context and router for each case, so that nothing read before is kept.
    std::unique_ptr<ServiceContext> m_context;
    std::unique_ptr<Router> m_router;
    std::unique_ptr<ServiceRoutes> m_routes;
    // Filled by the statement observer for the whole run. Cases clear it just before the request
    // they measure.
    QList<Database::Statement> m_seen;

    struct Reply
    {
        int status = 0;
        QJsonObject json;
    };

    void freshService()
    {
        // The routes and router built on the old context are dropped before that context is
        // replaced.
        m_routes.reset();
        m_router.reset();
        m_context = std::make_unique<ServiceContext>(*m_db, *m_secrets, *m_photos);
        m_router = std::make_unique<Router>(*m_context);
        m_routes = std::make_unique<ServiceRoutes>(*m_context, *m_router);
    }

    // Builds an httplib request in memory and hands it straight to the router, so no socket is
    // involved. A body that is not a JSON object parses to an empty object.
    Reply call(const QString& endpoint, const HttpClient::Params& params, bool photo = false,
               Router::Method method = Router::Method::Get)
    {
        httplib::Request request;
        request.remote_addr = "127.0.0.1";
        for (const auto& [name, value] : params)
            request.params.emplace(name.toStdString(), value.toStdString());
        if (photo) {
            // The photo goes under the "image" field as a multipart file, as a browser upload
            // would.
            const QByteArray png = ServiceFixture::png();
            request.files.emplace("image",
                                  httplib::MultipartFormData{"image", png.toStdString(), "photo.png", "image/png"});
        }
        const Router::Answer answer = m_router->answer(method, endpoint, ApiRequest(request));
        return {answer->status(), QJsonDocument::fromJson(answer->json()).object()};
    }
    // The same as call, but with the POST method. addStudent and editStudent are sent this way.
    Reply post(const QString& endpoint, const HttpClient::Params& params, bool photo)
    {
        return call(endpoint, params, photo, Router::Method::Post);
    }

    QString newGym()
    {
        GymAccounts::NewGym gym;
        // A random hex id gives every case its own gym, so the fixed usernames below never clash
        // between cases.
        gym.id = QStringLiteral("tables-%1").arg(QRandomGenerator::global()->generate(), 0, 16);
        gym.name = QStringLiteral("Tables Fitness");
        gym.owner = QStringLiteral("Owner");
        gym.phone = QStringLiteral("0300 1234567");
        gym.username = QStringLiteral("owner");
        gym.password = QStringLiteral("gym-pass-1");
        gym.adminName = QStringLiteral("Head");
        gym.adminUsername = QStringLiteral("boss");
        gym.adminPassword = QStringLiteral("boss-pass-1");
        GymAccounts::create(*m_db, *m_secrets, gym);
        return gym.id;
    }

    static HttpClient::Params memberEdit(const QString& gymId, const QString& id)
    {
        return {{"id", id},
                {"gymId", gymId},
                {"name", "Edited"},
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
                {"purpose", "Fitness"},
                {"fee", "2000"},
                {"feeFirstTime", "1000"},
                {"total", "3000"},
                {"date", "05 Jan, 2025"},
                {"isActive", "1"}};
    }

    // A gym with one row of every kind the writes act on; the ids by name.
    QHash<QString, QString> sampleGym(const QString& gym)
    {
        QHash<QString, QString> ids;
        // Takes the first row of a reply's "data" array.
        const auto first = [](const Reply& r) { return r.json.value("data").toArray().first().toObject(); };
        ids["member"] = post("addStudent", ServiceFixture::memberForm(gym, "Member", "05 Jan, 2025", "500"), true)
                            .json.value("id")
                            .toString();
        ids["other"] = post("addStudent", ServiceFixture::memberForm(gym, "Other", "06 Jan, 2025", "200"), true)
                           .json.value("id")
                           .toString();
        // The fee record and due of the member are read back, because their ids come only from
        // those reads.
        ids["fee"]
            = first(call("getStudentFeeRecords", {{"id", ids["member"]}, {"gymId", gym}})).value("id").toString();
        ids["due"] = first(call("getAllPendingofMember", {{"student_id", ids["member"]}, {"gymId", gym}}))
                         .value("id")
                         .toString();
        const QString otherDue = first(call("getAllPendingofMember", {{"student_id", ids["other"]}, {"gymId", gym}}))
                                     .value("id")
                                     .toString();
        // Pays 1 into the other member's due, leaving the member's own due, ids["due"], to the
        // write cases.
        call("updatePendingFee",
             {{"id", otherDue},
              {"studentId", ids["other"]},
              {"amount", "1"},
              {"name", "N"},
              {"admin", "Desk"},
              {"regarding", "Admission"},
              {"gymId", gym}});
        // Attendance on 10 Jan 2025 gives getAttendanceByDate and dashboardApi a row on their
        // date.
        call("markStudentAttendance",
             {{"id", ids["member"]},
              {"month", "January"},
              {"year", "2025"},
              {"date", "10 Jan, 2025"},
              {"time", "08:00:00"},
              {"comingFeeDate", "x"},
              {"gymId", gym}});
        ids["expense"] = call("addExpence",
                              {{"name", "Rent"},
                               {"amount", "100"},
                               {"month", "March"},
                               {"year", "2025"},
                               {"date", "05 Mar, 2025"},
                               {"gymId", gym}})
                             .json.value("id")
                             .toString();
        ids["item"] = call("addInventoryItem",
                           {{"name", "Shaker"},
                            {"purchase_price", "100"},
                            {"selling_price", "150"},
                            {"quantity", "10"},
                            {"added_date", "01 Mar, 2025"},
                            {"gymId", gym}})
                          .json.value("id")
                          .toString();
        // The sample sale takes 2 of the item's 10 pieces, leaving 8. "addProductSale of the last
        // pieces" sells those 8.
        ids["sale"] = call("addProductSale", sale(gym, ids["item"])).json.value("saleId").toString();
        // The "clerk" admin made here is the one deleteAdmin removes.
        call("addAdmin", {{"name", "Clerk"}, {"username", "clerk"}, {"password", "clerk-pass"}, {"gymId", gym}});
        return ids;
    }
    // With the default quantity of 2, total_bill 300 is 2 × 150 and profit 100 is 2 × (150 − 100).
    // A different quantity still sends these same totals.
    static HttpClient::Params sale(const QString& gym, const QString& item, const QString& quantity = "2")
    {
        return {{"inventoryId", item}, {"name", "Shaker"},       {"purchase_price", "100"}, {"selling_price", "150"},
                {"profit", "100"},     {"quantity", quantity},   {"total_bill", "300"},     {"month", "March"},
                {"year", "2025"},      {"date", "05 Mar, 2025"}, {"admin_name", "Desk"},    {"gymId", gym}};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A file database in the temporary directory, migrated before any route runs.
        m_db = std::make_unique<Database>(QStringLiteral("sqlite:") + m_dir.filePath("zentara.sqlite"), m_dir.path());
        m_db->migrate();
        m_secrets = std::make_unique<SecretBox>(m_dir.filePath("secret.key"));
        m_photos = std::make_unique<PhotoStore>(m_dir.path());
        // The observer is registered through Database and sees every statement, including the
        // setup of each case. This is why m_seen is cleared before the measured request.
        Database::observeStatements([this](const Database::Statement& statement) { m_seen.append(statement); });
    }
    void cleanupTestCase()
    {
        // The observer is removed first, because its lambda captures this.
        Database::observeStatements(nullptr);
        // Routes go before the router and the router before the context, in the reverse order of
        // freshService's construction.
        m_routes.reset();
        m_router.reset();
        m_context.reset();
    }

    void eachReadNamesTheTablesItReads_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<HttpClient::Params>("params");
        QTest::newRow("getAllStudents") << "getAllStudents" << HttpClient::Params{};
        QTest::newRow("getTodayFeePayingStudents")
            << "getTodayFeePayingStudents" << HttpClient::Params{{"date", "05 Feb, 2025"}};
        // Values such as "member" and "fee" are keys into the sample gym's ids and are replaced by
        // real ids in the case.
        QTest::newRow("getStudentFeeRecords") << "getStudentFeeRecords" << HttpClient::Params{{"id", "member"}};
        QTest::newRow("getFeeRecordByMonth")
            << "getFeeRecordByMonth" << HttpClient::Params{{"month", "January"}, {"year", "2025"}};
        QTest::newRow("getDailyCollectedFeeRecords")
            << "getDailyCollectedFeeRecords" << HttpClient::Params{{"date", "05 Jan, 2025"}};
        QTest::newRow("getMonthlyCollectedFeeRecords")
            << "getMonthlyCollectedFeeRecords" << HttpClient::Params{{"month", "January"}, {"year", "2025"}};
        QTest::newRow("getAttendanceByMonth")
            << "getAttendanceByMonth" << HttpClient::Params{{"id", "member"}, {"month", "January"}, {"year", "2025"}};
        QTest::newRow("getAttendanceByDate") << "getAttendanceByDate" << HttpClient::Params{{"date", "10 Jan, 2025"}};
        QTest::newRow("dashboardApi") << "dashboardApi" << HttpClient::Params{{"date", "10 Jan, 2025"}};
        QTest::newRow("getNotificationsCount") << "getNotificationsCount" << HttpClient::Params{};
        QTest::newRow("getNotifications") << "getNotifications" << HttpClient::Params{};
        QTest::newRow("getExpences") << "getExpences" << HttpClient::Params{{"month", "March"}, {"year", "2025"}};
        QTest::newRow("getInventory") << "getInventory" << HttpClient::Params{};
        QTest::newRow("getSalesByMonth") << "getSalesByMonth"
                                         << HttpClient::Params{{"month", "March"}, {"year", "2025"}};
        QTest::newRow("getAllPendingofMember")
            << "getAllPendingofMember" << HttpClient::Params{{"student_id", "member"}};
        QTest::newRow("getPendingofFeeRecord") << "getPendingofFeeRecord" << HttpClient::Params{{"feeId", "fee"}};
        QTest::newRow("getPendingDuesFeeRecords") << "getPendingDuesFeeRecords" << HttpClient::Params{};
        QTest::newRow("getClearPendingDuesRecords") << "getClearPendingDuesRecords" << HttpClient::Params{};
        QTest::newRow("getAllAdmins") << "getAllAdmins" << HttpClient::Params{};
        QTest::newRow("getGymFeeInfo") << "getGymFeeInfo" << HttpClient::Params{};
    }
    void eachReadNamesTheTablesItReads()
    {
        QFETCH(QString, endpoint);
        QFETCH(HttpClient::Params, params);
        freshService();
        const QString gym = newGym();
        const QHash<QString, QString> ids = sampleGym(gym);
        // A value that names a sample row becomes its id, and anything else is kept. For example,
        // {"id", "member"} becomes the member's id, while "05 Jan, 2025" stays as it is.
        for (auto& [name, value] : params)
            value = ids.value(value, value);
        params.append({"gymId", gym});
        // The gym is known to the router now: what runs below is the desk key's check, the version
        // read and the route's own statements.
        freshService();
        // One request through the new router before clearing m_seen. Only the measured read's
        // statements are then collected.
        QCOMPARE(call("getUpComingFeeDate", {{"id", ids["member"]}, {"gymId", gym}}).status, 200);
        m_seen.clear();
        const Reply read = call(endpoint, params);
        QVERIFY2(read.status == 200, qPrintable(QJsonDocument(read.json).toJson()));
        QStringList named;
        // The desk key check and the version read are left out. They run for every request and are
        // not the route's own tables.
        for (const Database::Statement& statement : std::as_const(m_seen))
            if (!statement.sql.contains(QLatin1String("gym_versions"))
                && !statement.sql.contains(QLatin1String("desk_keys")))
                named += tablesRead(statement.sql);
        QStringList declared;
        // The tables the router holds for this read route.
        for (const Table table : tablesIn(m_router->tablesRead(endpoint)))
            declared.append(tableName(table));
        // An empty declaration would match a read whose statements name no table, so it must not
        // pass.
        QVERIFY(!declared.isEmpty());
        // Joined strings compare as sets and show both lists when they differ.
        QCOMPARE(sortedUnique(declared).join(", "), sortedUnique(named).join(", "));
    }

    void eachWriteRaisesTheTablesItWrites_data()
    {
        QTest::addColumn<QString>("write");
        // Rows with a suffix send the same route with different input, as the branches below
        // choose.
        for (const char* write : {"addStudent",
                                  "editStudent",
                                  "editStudent with a photo",
                                  "deleteStudent",
                                  "addFee",
                                  "updateGymFee",
                                  "updateUpComingFeeDate",
                                  "markStudentAttendance",
                                  "markStudentAttendance as sent",
                                  "markStudentAttendance refused",
                                  "clearAllNotifications",
                                  "addExpence",
                                  "deleteExpence",
                                  "addInventoryItem",
                                  "updateInventory",
                                  "deleteInventory",
                                  "addProductSale",
                                  "addProductSale of the last pieces",
                                  "deleteSale",
                                  "updatePendingFee",
                                  "deletePendingFee",
                                  "deleteAllPendingRecord",
                                  "addAdmin",
                                  "deleteAdmin",
                                  "updateSuperAdminLogin"})
            QTest::newRow(write) << QString(write);
    }
    void eachWriteRaisesTheTablesItWrites()
    {
        QFETCH(QString, write);
        freshService();
        const QString gym = newGym();
        const QHash<QString, QString> ids = sampleGym(gym);
        const QString member = ids["member"];
        // The three attendance cases differ only in the day marked and in comingFeeDate.
        const auto mark = [&](const QString& day, const QString& sentDue) {
            return call("markStudentAttendance",
                        {{"id", member},
                         {"month", "January"},
                         {"year", "2025"},
                         {"date", day},
                         {"time", "08:00:00"},
                         {"comingFeeDate", sentDue},
                         {"gymId", gym}});
        };
        // Cleared after the sample gym is made, so only the write's own statements are collected.
        m_seen.clear();
        Reply written;
        if (write == "addStudent")
            written = post("addStudent", ServiceFixture::memberForm(gym, "Joiner", "05 Jan, 2025", "100"), true);
        else if (write == "editStudent")
            written = post("editStudent", memberEdit(gym, member), false);
        else if (write == "editStudent with a photo")
            written = post("editStudent", memberEdit(gym, member), true);
        else if (write == "deleteStudent")
            written = call("deleteStudent", {{"id", member}, {"image", "x"}, {"gymId", gym}});
        else if (write == "addFee")
            written = call("addFee",
                           {{"id", member},
                            {"name", "Member"},
                            {"fathername", "F"},
                            {"month", "February"},
                            {"year", "2025"},
                            {"amount", "2000"},
                            {"date", "05 Feb, 2025"},
                            {"image", "x"},
                            {"remaining", "300"},
                            {"takenBy", "Desk"},
                            {"gymId", gym}});
        else if (write == "updateGymFee")
            written = call("updateGymFee",
                           {{"standardFee", "2500"}, {"premiumFee", "3000"}, {"admissionFee", "500"}, {"gymId", gym}});
        else if (write == "updateUpComingFeeDate")
            written = call("updateUpComingFeeDate", {{"id", member}, {"date", "20 Feb, 2025"}, {"gymId", gym}});
        else if (write == "markStudentAttendance")
            written = mark("11 Jan, 2025", "x");
        else if (write == "markStudentAttendance as sent")
            written = mark("12 Jan, 2025", "05 Feb, 2025");
        else if (write == "markStudentAttendance refused")
            written = mark("10 Mar, 2025", "x");
        else if (write == "clearAllNotifications")
            written = call("clearAllNotifications", {{"gymId", gym}});
        else if (write == "addExpence")
            written = call("addExpence",
                           {{"name", "Water"},
                            {"amount", "100"},
                            {"month", "March"},
                            {"year", "2025"},
                            {"date", "05 Mar, 2025"},
                            {"gymId", gym}});
        else if (write == "deleteExpence")
            written = call("deleteExpence", {{"id", ids["expense"]}, {"gymId", gym}});
        else if (write == "addInventoryItem")
            written = call("addInventoryItem",
                           {{"name", "Bar"},
                            {"purchase_price", "100"},
                            {"selling_price", "150"},
                            {"quantity", "5"},
                            {"added_date", "01 Mar, 2025"},
                            {"gymId", gym}});
        else if (write == "updateInventory")
            written = call("updateInventory",
                           {{"id", ids["item"]},
                            {"name", "Shaker"},
                            {"purchase_price", "100"},
                            {"selling_price", "150"},
                            {"quantity", "7"},
                            {"added_date", "01 Mar, 2025"},
                            {"gymId", gym}});
        else if (write == "deleteInventory")
            written = call("deleteInventory", {{"id", ids["item"]}, {"gymId", gym}});
        else if (write == "addProductSale")
            written = call("addProductSale", sale(gym, ids["item"]));
        else if (write == "addProductSale of the last pieces")
            written = call("addProductSale", sale(gym, ids["item"], "8"));
        else if (write == "deleteSale")
            written = call("deleteSale", {{"id", ids["sale"]}, {"gymId", gym}});
        else if (write == "updatePendingFee")
            written = call("updatePendingFee",
                           {{"id", ids["due"]},
                            {"studentId", member},
                            {"amount", "1"},
                            {"name", "N"},
                            {"admin", "Desk"},
                            {"regarding", "Admission"},
                            {"gymId", gym}});
        else if (write == "deletePendingFee")
            written = call("deletePendingFee",
                           {{"id", ids["due"]},
                            {"studentId", member},
                            {"amount", "1"},
                            {"name", "N"},
                            {"admin", "Desk"},
                            {"regarding", "Admission"},
                            {"gymId", gym}});
        else if (write == "deleteAllPendingRecord")
            written = call("deleteAllPendingRecord", {{"admin", "Desk"}, {"gymId", gym}});
        else if (write == "addAdmin")
            written = call("addAdmin",
                           {{"name", "Helper"}, {"username", "helper"}, {"password", "helper-pass"}, {"gymId", gym}});
        else if (write == "deleteAdmin")
            written = call("deleteAdmin", {{"username", "clerk"}, {"gymId", gym}});
        else if (write == "updateSuperAdminLogin")
            written = call("updateSuperAdminLogin",
                           {{"oldUsername", "boss"},
                            {"oldPassword", "boss-pass-1"},
                            {"newUsername", "chief"},
                            {"newpassword", "chief-pass"},
                            {"gymId", gym}});
        else
            QFAIL("unknown write");
        // A refused write would raise nothing, so only an acknowledged one is checked.
        QVERIFY2(written.status == 200, qPrintable(QJsonDocument(written.json).toJson()));

        QStringList named;
        QStringList raised;
        for (const Database::Statement& statement : std::as_const(m_seen)) {
            // Each statement adds the versions it should raise. Statements writing gym_versions
            // add none here and are read as what was raised instead.
            named += versionsWritten(statement.sql);
            if (statement.sql.contains(QLatin1String("INSERT INTO gym_versions"))) {
                // The first bound value is the gym and the second is the version name. Every
                // raised version must belong to this case's gym.
                QCOMPARE(statement.values.value(0).toString(), gym);
                raised.append(statement.values.value(1).toString());
            }
        }
        // An empty list on both sides would compare equal without checking anything.
        QVERIFY(!named.isEmpty());
        // The versions raised must be exactly the ones the written tables call for, with no
        // missing and no extra version.
        QCOMPARE(sortedUnique(raised).join(", "), sortedUnique(named).join(", "));
    }
};

// Runs the cases without a GUI event loop.
QTEST_GUILESS_MAIN(TestTableDeclarations)
#include "tst_table_declarations.moc"
