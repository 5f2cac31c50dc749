// Writes on a full disk: every write the service acknowledged is stored, every
// one it could not store answers 500 in JSON and is logged. Two stand-ins for the
// full disk: SQLite's page limit (the statement fails) and a file size limit on the
// process (the statement runs, its commit cannot be written).
#include "ServiceFixture.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QTest>

class TestStorageFaults : public QObject
{
    Q_OBJECT
    ServiceFixture f;

    int listed(const QString &endpoint, const HttpClient::Params &params)
    {
        const auto a = f.http().get(endpoint, params);
        return a.status == 404 ? 0 : int(a.json.value("data").toArray().size());
    }

    // Restarts the service on the same data, with room for only a few more pages.
    bool restartNearlyFull(const QString &limit)
    {
        f.service().stop();
        f.service().setEnvironment("ZENTARA_SQLITE_MAX_PAGE_COUNT", "0");
        f.service().setFileSizeLimit(0);
        // Stopped, the service has folded its write-ahead log back into the file.
        const qint64 size = QFileInfo(f.service().database().mid(7)).size();
        if (size <= 0)
            return false;
        if (limit == "page limit")
            f.service().setEnvironment("ZENTARA_SQLITE_MAX_PAGE_COUNT", QString::number(size / 4096 + 4));
        else
            f.service().setFileSizeLimit(size + 10 * 4096);
        return f.restart();
    }

private slots:
    void initTestCase()
    {
        if (!f.service().usesSqlite())
            QSKIP("the stand-ins for a full disk need the SQLite file");
        QVERIFY(f.setUp());
    }

    void everyAcknowledgedWriteIsStored_data()
    {
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("add");
        for (const char *limit : {"page limit", "file size limit"}) {
            QTest::addRow("%s, expense", limit) << limit << "addExpence";
            QTest::addRow("%s, stock item", limit) << limit << "addInventoryItem";
        }
    }
    void everyAcknowledgedWriteIsStored()
    {
        QFETCH(QString, limit);
        QFETCH(QString, add);
        QVERIFY(restartNearlyFull(limit));
        const QString padding(400, QLatin1Char('x'));
        int acknowledged = 0;
        int refused = 0;
        for (int i = 0; i < 300 && refused < 5; ++i) {
            const QString name = QString::number(i) + padding;
            const auto a = add == "addExpence"
                               ? f.http().get(add, {{"name", name}, {"amount", "100"}, {"month", "March"},
                                                    {"year", "2026"}, {"date", "03 Mar, 2026"}, {"gymId", f.gymA()}})
                               : f.http().get(add, {{"gymId", f.gymA()}, {"name", name}, {"purchase_price", "10"},
                                                    {"selling_price", "12"}, {"quantity", "5"},
                                                    {"added_date", "03 Mar, 2026"}});
            QVERIFY2(a.status == 200 || a.status == 500, qPrintable(a.body + f.service().serverOutput()));
            QVERIFY(a.isJsonObject);
            QCOMPARE(a.json.value("status").toInt(), a.status);
            if (a.status == 200)
                ++acknowledged;
            else
                ++refused;
        }
        const QString log = f.service().serverOutput();

        // Read back by a service without the limit: what it stored is what it acknowledged.
        f.service().stop();
        f.service().setEnvironment("ZENTARA_SQLITE_MAX_PAGE_COUNT", "0");
        f.service().setFileSizeLimit(0);
        QVERIFY(f.restart());
        const HttpClient::Params params = add == "addExpence"
                                              ? HttpClient::Params{{"month", "March"}, {"year", "2026"}, {"gymId", f.gymA()}}
                                              : HttpClient::Params{{"gymId", f.gymA()}};
        QCOMPARE(listed(add == "addExpence" ? "getExpences" : "getInventory", params), acknowledged);
        QVERIFY2(refused > 0, "the disk never filled");
        QVERIFY(acknowledged > 0);
        QVERIFY(log.contains("failed"));
        // Start the next case from an empty list.
        const auto rows = f.http().get(add == "addExpence" ? "getExpences" : "getInventory", params).json.value("data").toArray();
        for (const auto &row : rows)
            f.http().get(add == "addExpence" ? "deleteExpence" : "deleteInventory",
                         {{"id", row.toObject().value("id").toString()}, {"gymId", f.gymA()}});
    }
};

QTEST_GUILESS_MAIN(TestStorageFaults)
#include "tst_storage_faults.moc"
