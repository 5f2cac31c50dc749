// Writes the database refuses: every write the service acknowledged is stored, every
// one it could not store answers 500 in JSON and is logged. On SQLite, two stand-ins for
// a full disk: SQLite's page limit (the statement fails) and a file size limit on the
// process (the statement runs, its commit cannot be written). On PostgreSQL, triggers that
// refuse the statements the service sends together at a write's end, or its commit.
#include "Database.h"
#include "ServiceFixture.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QSqlError>
#include <QTest>

// Each case runs against the one service the fixture starts and shares its database and gym A. The
// cases write into that same gym, so the second case deletes its own rows before it ends.
class TestStorageFaults : public QObject
{
    Q_OBJECT
    ServiceFixture f;

    // Counts the rows in the reply's "data" array. A 404 counts as zero, so a route that answers
    // 404 still compares as an empty list.
    int listed(const QString& endpoint, const HttpClient::Params& params)
    {
        const auto a = f.http().get(endpoint, params);
        return a.status == 404 ? 0 : int(a.json.value("data").toArray().size());
    }

    // Restarts the service on the same data, with room for only a few more pages.
    bool restartNearlyFull(const QString& limit)
    {
        // Both limits are cleared before the one chosen below is set. The other limit then stays
        // off, and a limit from the previous data row does not carry into this restart.
        f.service().stop();
        f.service().setEnvironment("ZENTARA_SQLITE_MAX_PAGE_COUNT", "0");
        f.service().setFileSizeLimit(0);
        // Stopped, the service has folded its write-ahead log back into the file.
        const qint64 size = QFileInfo(f.service().database().mid(7)).size();
        // A missing or empty file gives 0, and the restart is not attempted.
        if (size <= 0)
            return false;
        // This assumes 4096-byte pages and allows four pages beyond the current count. For
        // example, a 409600-byte file gives 100 + 4 = 104 pages. The file size limit instead
        // allows ten pages' worth of bytes: size + 40960.
        if (limit == "page limit")
            f.service().setEnvironment("ZENTARA_SQLITE_MAX_PAGE_COUNT", QString::number(size / 4096 + 4));
        else
            f.service().setFileSizeLimit(size + 10 * 4096);
        return f.restart();
    }

    QStringList expenseNames(const QString& month)
    {
        QStringList names;
        // Lists the names of gym A's expenses for the given month of 2026.
        const auto a = f.http().get("getExpences", {{"month", month}, {"year", "2026"}, {"gymId", f.gymA()}});
        for (const auto& row : a.json.value("data").toArray())
            names.append(row.toObject().value("name").toString());
        return names;
    }

private slots:
    // Every case depends on the fixture having started the service and made its gyms.
    void initTestCase() { QVERIFY(f.setUp()); }

    // The data versions and the commit go to PostgreSQL in one round trip: a failure of either
    // is the request's failure, and the connection serves the next request.
    void aWriteWhoseEndFailsIsRefusedAndNotStored_data()
    {
        QTest::addColumn<QString>("trigger");
        // This trigger fires on the data-version write that ends the request. The raise makes that
        // statement fail.
        QTest::addRow("data version refused")
            << "CREATE TRIGGER %1 BEFORE INSERT OR UPDATE ON gym_versions FOR EACH ROW EXECUTE FUNCTION "
               "zentara_test_refuse('%2')";
        // A deferred constraint trigger lets the INSERT into expenses run and raises only when the
        // commit checks it. The refusal therefore comes from the commit itself. %1 is the
        // trigger's name and %2 is the gym id.
        QTest::addRow("commit refused")
            << "CREATE CONSTRAINT TRIGGER %1 AFTER INSERT ON expenses DEFERRABLE INITIALLY DEFERRED FOR EACH ROW "
               "EXECUTE FUNCTION zentara_test_refuse('%2')";
    }
    void aWriteWhoseEndFailsIsRefusedAndNotStored()
    {
        QFETCH(QString, trigger);
        if (f.service().usesSqlite())
            QSKIP("PostgreSQL's triggers stand in for the refusal");
        // A separate connection to the same database, used to install and drop the trigger outside
        // the service.
        Database database(f.service().database(), f.service().dataDir());
        QSqlQuery sql(database.connection());
        // A quoted identifier, so it may hold a space. For example, the tag "commit refused" gives
        // "refuse commit_refused".
        const QString name
            = QStringLiteral("\"refuse %1\"").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        // DROP TRIGGER in PostgreSQL needs the table the trigger sits on.
        const QString table = trigger.contains("gym_versions") ? "gym_versions" : "expenses";
        // The function raises only for rows of the gym passed as the trigger's argument, so writes
        // for other gyms pass. CREATE OR REPLACE lets the second data row reuse it.
        QVERIFY2(sql.exec("CREATE OR REPLACE FUNCTION zentara_test_refuse() RETURNS trigger LANGUAGE plpgsql AS $$ "
                          "BEGIN IF NEW.gym_id = TG_ARGV[0] THEN RAISE EXCEPTION 'refused by the test'; END IF; "
                          "RETURN NEW; END $$"),
                 qPrintable(sql.lastError().text()));
        QVERIFY2(sql.exec(trigger.arg(name, f.gymA())), qPrintable(sql.lastError().text()));
        const HttpClient::Params expense{
            {"amount", "100"}, {"month", "April"}, {"year", "2026"}, {"date", "03 Apr, 2026"}, {"gymId", f.gymA()}};
        auto refused = expense;
        refused.append({"name", QStringLiteral("Refused %1").arg(QTest::currentDataTag())});
        const auto a = f.http().get("addExpence", refused);
        // The trigger is dropped before any check. A failing QCOMPARE returns from the case and
        // would otherwise leave the trigger refusing later writes.
        QVERIFY(sql.exec(QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table)));
        QCOMPARE(a.status, 500);
        QVERIFY(a.isJsonObject);
        QCOMPARE(a.json.value("status").toInt(), 500);
        // The exception's text in the service's output shows that the refusal was logged.
        QVERIFY(f.service().serverOutput().contains("refused by the test"));

        auto stored = expense;
        stored.append({"name", QStringLiteral("Stored after %1").arg(QTest::currentDataTag())});
        // The same service, and its connection, must store the next write once the trigger is
        // gone.
        QCOMPARE(f.http().get("addExpence", stored).status, 200);
        const QStringList names = expenseNames("April");
        QVERIFY2(!names.contains(QStringLiteral("Refused %1").arg(QTest::currentDataTag())),
                 qPrintable(names.join(", ")));
        QVERIFY2(names.contains(QStringLiteral("Stored after %1").arg(QTest::currentDataTag())),
                 qPrintable(names.join(", ")));
    }

    void everyAcknowledgedWriteIsStored_data()
    {
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("add");
        // Four rows: each limit paired with each of the two add routes.
        for (const char* limit : {"page limit", "file size limit"}) {
            QTest::addRow("%s, expense", limit) << limit << "addExpence";
            QTest::addRow("%s, stock item", limit) << limit << "addInventoryItem";
        }
    }
    void everyAcknowledgedWriteIsStored()
    {
        QFETCH(QString, limit);
        QFETCH(QString, add);
        if (!f.service().usesSqlite())
            QSKIP("the stand-ins for a full disk need the SQLite file");
        QVERIFY(restartNearlyFull(limit));
        // Each name carries 400 extra characters, so the rows fill the few spare pages within a
        // few hundred requests.
        const QString padding(400, QLatin1Char('x'));
        int acknowledged = 0;
        int refused = 0;
        // The loop stops after 300 requests or after five refusals. Five refusals show that writes
        // keep being refused cleanly once the limit is reached, not just once.
        for (int i = 0; i < 300 && refused < 5; ++i) {
            const QString name = QString::number(i) + padding;
            const auto a = add == "addExpence" ? f.http().get(add,
                                                              {{"name", name},
                                                               {"amount", "100"},
                                                               {"month", "March"},
                                                               {"year", "2026"},
                                                               {"date", "03 Mar, 2026"},
                                                               {"gymId", f.gymA()}})
                                               : f.http().get(add,
                                                              {{"gymId", f.gymA()},
                                                               {"name", name},
                                                               {"purchase_price", "10"},
                                                               {"selling_price", "12"},
                                                               {"quantity", "5"},
                                                               {"added_date", "03 Mar, 2026"}});
            QVERIFY2(a.status == 200 || a.status == 500, qPrintable(a.body + f.service().serverOutput()));
            QVERIFY(a.isJsonObject);
            // The JSON body's status must agree with the HTTP status.
            QCOMPARE(a.json.value("status").toInt(), a.status);
            if (a.status == 200)
                ++acknowledged;
            else
                ++refused;
        }
        // Read before the service is stopped, so it holds what the limited run printed.
        const QString log = f.service().serverOutput();

        // Read back by a service without the limit: what it stored is what it acknowledged.
        f.service().stop();
        // The read-back runs without either limit, so it cannot itself be refused.
        f.service().setEnvironment("ZENTARA_SQLITE_MAX_PAGE_COUNT", "0");
        f.service().setFileSizeLimit(0);
        QVERIFY(f.restart());
        const HttpClient::Params params = add == "addExpence"
            ? HttpClient::Params{{"month", "March"}, {"year", "2026"}, {"gymId", f.gymA()}}
            : HttpClient::Params{{"gymId", f.gymA()}};
        // Equal counts mean no acknowledged write was lost and no refused write was stored.
        QCOMPARE(listed(add == "addExpence" ? "getExpences" : "getInventory", params), acknowledged);
        // Without a refusal the limit was never reached, and the count proves nothing.
        QVERIFY2(refused > 0, "the disk never filled");
        QVERIFY(acknowledged > 0);
        QVERIFY(log.contains("failed"));
        // Start the next case from an empty list.
        const auto rows
            = f.http().get(add == "addExpence" ? "getExpences" : "getInventory", params).json.value("data").toArray();
        // The next row counts this gym's March expenses or its stock items from scratch. The
        // page-limit and file-size rows of the same route would otherwise add up.
        for (const auto& row : rows)
            f.http().get(add == "addExpence" ? "deleteExpence" : "deleteInventory",
                         {{"id", row.toObject().value("id").toString()}, {"gymId", f.gymA()}});
    }
};

// Runs the cases without a GUI event loop.
QTEST_GUILESS_MAIN(TestStorageFaults)
#include "tst_storage_faults.moc"
