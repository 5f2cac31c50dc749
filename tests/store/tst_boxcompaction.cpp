// Compaction that cannot replace the box file, and boxes that can no longer be written.

#include "FrameBytes.h"
#include "StoreTestFolder.h"

#include "records/Admin.h"
#include "store/AdapterRegistry.h"
#include "store/Box.h"
#include "store/BoxFiles.h"
#include "store/DiagnosticLog.h"
#include "store/LocalStore.h"
#include "store/StoreAlert.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace FrameBytes;

class TestBoxCompaction : public QObject
{
    Q_OBJECT

private:
    StoreTestFolder m_store;
    QStringList m_alerts;
    int m_replaceCalls = 0;

    QString path(const QString& file) const { return m_store.path(file); }

    static Admin admin(int key, int version)
    {
        return Admin{QString::number(key), QStringLiteral("sub"), QStringLiteral("Admin %1").arg(key),
                     QStringLiteral("0"), QStringLiteral("v%1").arg(version)};
    }

    static QString username(const Box& box, int key)
    {
        const std::optional<Admin> admin = box.getAs<Admin>(QString::number(key));
        return admin ? admin->username.value_or(QString()) : QStringLiteral("(missing)");
    }

    // Every acknowledged put of the box must read back, with its latest value.
    void expectStored(const QMap<int, int>& acknowledged)
    {
        Box box(QStringLiteral("admins"), m_store.registry);
        box.open(m_store.folder());
        QCOMPARE(box.length(), acknowledged.size());
        for (auto it = acknowledged.begin(); it != acknowledged.end(); ++it)
            QCOMPARE(username(box, it.key()), QStringLiteral("v%1").arg(it.value()));
    }

private slots:
    void initTestCase()
    {
        m_store.setUpSuite();
        StoreAlert::setHandler([this](const QString& message) { m_alerts << message; });
    }
    void init()
    {
        QVERIFY(m_store.setUpCase());
        m_alerts.clear();
        m_replaceCalls = 0;
    }
    void cleanup()
    {
        BoxFiles::setReplaceForTesting({});
        m_store.tearDownCase();
    }

    void compactionReplacesTheFileInOneStep()
    {
        Box box(QStringLiteral("admins"), m_store.registry);
        box.open(m_store.folder());
        BoxFiles::setReplaceForTesting([this](const QString& source, const QString& target, QString*) {
            ++m_replaceCalls;
            // The old file is still whole when the new one takes its place, and the new one is complete.
            return QFileInfo(target).size() > 0 && QFile::rename(target, target + ".old")
                && QFile::rename(source, target);
        });
        for (int i = 1; i <= 62; ++i)
            QVERIFY(box.putRecord(QStringLiteral("1"), admin(1, i)).ok);
        QCOMPARE(m_replaceCalls, 1);
        QCOMPARE(box.supersededCount(), 0);
        QVERIFY(box.putRecord(QStringLiteral("2"), admin(2, 1)).ok);
        box.close();
        expectStored({{1, 62}, {2, 1}});
        QVERIFY(m_alerts.isEmpty());
    }

    // The rename fails and N.cask is still there: the box goes on in N.cask and nothing is lost.
    void failedReplacementKeepsTheOldFile()
    {
        Box box(QStringLiteral("admins"), m_store.registry);
        box.open(m_store.folder());
        BoxFiles::setReplaceForTesting([this](const QString&, const QString&, QString* why) {
            ++m_replaceCalls;
            *why = QStringLiteral("Access is denied");
            return false;
        });
        QMap<int, int> acknowledged;
        for (int i = 1; i <= 200; ++i) {
            const int key = i % 3;
            QVERIFY(box.putRecord(QString::number(key), admin(key, i)).ok);
            acknowledged[key] = i;
        }
        QCOMPARE(m_replaceCalls, 1); // not tried again on every later put
        QVERIFY(!QFile::exists(path("admins.caskc")));
        QVERIFY(box.unwritableReason().isEmpty());
        QVERIFY(m_alerts.isEmpty());
        QCOMPARE(username(box, 1), QStringLiteral("v199"));
        box.close();
        expectStored(acknowledged);
    }

    // The rename fails after N.cask is gone: N.caskc is the only copy, it is kept, every later
    // put fails and says why, and the next opening brings the records back.
    void failedReplacementAfterTheFileIsGone()
    {
        Box box(QStringLiteral("admins"), m_store.registry);
        box.open(m_store.folder());
        BoxFiles::setReplaceForTesting([this](const QString&, const QString& target, QString* why) {
            ++m_replaceCalls;
            QFile::remove(target);
            *why = QStringLiteral("Input/output error");
            return false;
        });
        QMap<int, int> acknowledged;
        for (int i = 1; i <= 62; ++i) {
            QVERIFY(box.putRecord(QStringLiteral("1"), admin(1, i)).ok);
            acknowledged[1] = i;
        }
        QCOMPARE(m_replaceCalls, 1);
        QVERIFY(!QFile::exists(path("admins.cask"))); // never recreated empty
        QVERIFY(QFile::exists(path("admins.caskc")));
        QVERIFY(!box.unwritableReason().isEmpty());
        QCOMPARE(m_alerts.size(), 1);
        QVERIFY(m_alerts.first().contains(QStringLiteral("\"admins\" can no longer be written")));

        const StoreResult refused = box.putRecord(QStringLiteral("2"), admin(2, 1));
        QVERIFY(!refused.ok);
        QVERIFY(refused.error.contains(QStringLiteral("was not saved")));
        QCOMPARE(m_alerts.size(), 2);
        QVERIFY(!box.clear().ok);
        QVERIFY(!QFile::exists(path("admins.cask")));
        // What was acknowledged still reads.
        QCOMPARE(username(box, 1), QStringLiteral("v62"));
        box.close();

        BoxFiles::setReplaceForTesting({});
        expectStored(acknowledged);
    }

    // Left behind by an earlier program that emptied N.cask after a failed replacement.
    void emptyFileBesideAWholeCompactionIsRestored()
    {
        const QByteArray frames
            = frame(textKey("1"), adminRecord("1", "amna")) + frame(textKey("2"), adminRecord("2", "bilal"));
        QVERIFY(writeFile(path("admins.cask"), QByteArray()));
        QVERIFY(writeFile(path("admins.caskc"), frames));
        Box box(QStringLiteral("admins"), m_store.registry);
        box.open(m_store.folder());
        QVERIFY(box.openReport().restoredCompacted);
        QCOMPARE(box.length(), 2);
        QCOMPARE(readFile(path("admins.cask")), frames);
        QVERIFY(!QFile::exists(path("admins.caskc")));
    }
};

QTEST_GUILESS_MAIN(TestBoxCompaction)
#include "tst_boxcompaction.moc"
