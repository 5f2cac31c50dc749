// The opt-in desk key: a gym given a key answers the desk's requests only with it,
// the members' phone app still marks attendance, gyms without a key are served as before.
#include "ServiceFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

// Qt Test runs these slots in declaration order on one fixture. aNewKeyReplacesTheOldOne swaps the
// key the earlier slots used, so it must come after them.
class TestDeskKey : public QObject
{
    Q_OBJECT
    ServiceFixture f;
    // Holds the key from the last makeKey run for gym B. initTestCase sets it, onlyAHashIsStored
    // searches the database bytes for it, and aNewKeyReplacesTheOldOne overwrites it.
    QString m_key;

    QString makeKey(const QString& gym)
    {
        const auto r = f.service().run({"gym", "key", "--id", gym});
        // The key is taken from the command output as a whole line of exactly 43 letters, digits,
        // underscores or hyphens.
        const auto match = QRegularExpression("\\n([A-Za-z0-9_-]{43})\\n").match(r.out);
        // On failure this only warns. captured(1) is then empty, and callers catch that with
        // isEmpty.
        if (r.exitCode != 0 || !match.hasMatch())
            qWarning("gym key failed: %s %s", qPrintable(r.out), qPrintable(r.err));
        return match.captured(1);
    }
    HttpClient::Answer call(const QByteArray& pathAndQuery, const QString& key)
    {
        QList<QPair<QByteArray, QByteArray>> headers;
        // A null key sends no header at all, while QString("") sends the header with an empty
        // value. The refusal loop tests both cases.
        if (!key.isNull())
            headers.append({"X-Desk-Key", key.toUtf8()});
        // getRaw takes the path and query exactly as given, so callers build the whole query
        // themselves.
        return f.http().getRaw(pathAndQuery, headers);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.setUp());
        // Only gym B gets a key. Gym A stays keyless for aGymWithoutAKeyIsServedAsBefore.
        m_key = makeKey(f.gymB());
        QVERIFY(!m_key.isEmpty());
    }

    void aGymWithAKeyAnswersOnlyWithIt_data()
    {
        QTest::addColumn<QByteArray>("path");
        // Each path ends in '?' or '&' so that appending "gymId=..." gives a valid query.
        QTest::newRow("member list") << QByteArray("/Test/getAllStudents.php?");
        QTest::newRow("admin list") << QByteArray("/Test/getAllAdmins.php?");
        QTest::newRow("gym sign-in") << QByteArray("/Test/zentaraLogin.php?username=owner&password=gym-pass-1&");
        QTest::newRow("write") << QByteArray(
            "/Test/addExpence.php?name=x&amount=1&month=May&year=2026&date=01%20May%2C%202026&");
    }
    void aGymWithAKeyAnswersOnlyWithIt()
    {
        QFETCH(QByteArray, path);
        const QByteArray withGym = path + "gymId=" + f.gymB().toUtf8();
        // The cases are: no header, an empty header, unrelated text, and the real key with one
        // extra character. Each must be refused with 401 in both the HTTP status and the JSON
        // body.
        for (const QString& wrong : {QString(), QString(""), QString("not-the-key"), m_key + "x"}) {
            const auto refused = call(withGym, wrong);
            QCOMPARE(refused.status, 401);
            QVERIFY(refused.isJsonObject);
            QCOMPARE(refused.json.value("status").toInt(), 401);
        }
        const auto served = call(withGym, m_key);
        // With the right key the request gets past the check. The endpoint may then succeed or
        // find nothing, and the body is printed if it does neither.
        QVERIFY2(served.status == 200 || served.status == 404, served.body.constData());
        QCOMPARE(served.json.value("status").toInt(), served.status);
    }

    void thePhoneAppStillMarksAttendance()
    {
        const QString member = f.addMember(f.gymA(), "Unkeyed", "01 Mar, 2026");
        QVERIFY(!member.isEmpty());
        // No key, gym B: the member is unknown there, but the request is not refused for the key.
        const auto mark = call("/Test/markStudentAttendance.php?id=1&month=March&year=2026&date=05%20Mar%2C%202026"
                               "&time=08%3A00%3A00&comingFeeDate=x&gymId="
                                   + f.gymB().toUtf8(),
                               QString());
        // A 404 "Member not found" shows the keyless request reached the member lookup instead of
        // being stopped with 401.
        QCOMPARE(mark.status, 404);
        QCOMPARE(mark.message(), QString("Member not found"));
        QCOMPARE(call("/Test/getUpComingFeeDate.php?id=1&gymId=" + f.gymB().toUtf8(), QString()).status, 404);
    }

    void aGymWithoutAKeyIsServedAsBefore()
    {
        QCOMPARE(f.http().get("getAllAdmins", {{"gymId", f.gymA()}}).status, 200);
        // A gym without a key ignores any key header it is sent.
        QCOMPARE(call("/Test/getAllAdmins.php?gymId=" + f.gymA().toUtf8(), "any key").status, 200);
    }

    void onlyAHashIsStored()
    {
        if (!f.service().usesSqlite())
            QSKIP("the stored bytes are checked on the SQLite file");
        // database() is cut by its first seven characters to leave the file path.
        QFile db(f.service().database().mid(7));
        QVERIFY(db.open(QIODevice::ReadOnly));
        // The key's plain bytes must appear nowhere in the file.
        QVERIFY(!db.readAll().contains(m_key.toUtf8()));
    }

    void aNewKeyReplacesTheOldOne()
    {
        const QString old = m_key;
        m_key = makeKey(f.gymB());
        QVERIFY(!m_key.isEmpty() && m_key != old);
        const QByteArray path = "/Test/getAllAdmins.php?gymId=" + f.gymB().toUtf8();
        // The serving process reads keys again after a few seconds.
        QTRY_COMPARE_WITH_TIMEOUT(call(path, old).status, 401, 30000);
        QCOMPARE(call(path, m_key).status, 200);
    }

    void keyForAnUnknownGymIsRefused()
    {
        const auto r = f.service().run({"gym", "key", "--id", "no-such-gym"});
        // An unknown gym id must give a non-zero exit and an error that names the id.
        QVERIFY(r.exitCode != 0);
        QVERIFY(r.err.contains("no-such-gym"));
    }
};

QTEST_GUILESS_MAIN(TestDeskKey)
#include "tst_desk_key.moc"
