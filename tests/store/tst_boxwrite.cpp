// Puts, compaction and clearing, and what a failed write leaves behind.

#include "FrameBytes.h"
#include "StoreTestFolder.h"

#include "records/Admin.h"
#include "records/NotificationCount.h"
#include "store/AdapterRegistry.h"
#include "store/Box.h"
#include "store/DiagnosticLog.h"
#include "store/LocalStore.h"

#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace FrameBytes;

class TestBoxWrite : public QObject
{
    Q_OBJECT

private:
    // setUpSuite runs once for the suite, setUpCase before each case and tearDownCase after it;
    // the folder, registry and collected diagnostics all come from here.
    StoreTestFolder m_store;

    QString path(const QString& file) const { return m_store.path(file); }
    // The second value is the count as text, so the puts of 101 to 161 all carry three characters
    // and give frames of equal size.
    static NotificationCount count(int n) { return NotificationCount{QStringLiteral("0"), QString::number(n)}; }

private slots:
    void initTestCase() { m_store.setUpSuite(); }
    void init() { QVERIFY(m_store.setUpCase()); }
    void cleanup() { m_store.tearDownCase(); }

    // One key put 61 times leaves 60 superseded frames and no compaction; the 62nd put compacts,
    // so a one-key box keeps at most 60 superseded frames.
    void sixtySecondPutOfOneKeyCompacts()
    {
        Box box(QStringLiteral("notifications_count"), m_store.registry);
        box.open(m_store.folder());
        // 61 puts: the first writes the live frame and each of the other 60 supersedes the one
        // before it.
        for (int i = 101; i <= 161; ++i) // three digits each, so every frame has the same size
            QVERIFY(box.putRecord(QStringLiteral("0"), count(i)).ok);
        QCOMPARE(box.supersededCount(), 60);
        const QByteArray lastFrame
            = frame(textKey("0"), record(3, 2, field(0, textValue("0")) + field(1, textValue("161"))));
        // All 61 frames have the size of the last one, so the file is exactly 61 frame sizes long.
        QCOMPARE(QFileInfo(path("notifications_count.cask")).size(), 61 * lastFrame.size());

        // This put would make 61 superseded frames, so the box compacts and the file holds only
        // the newest frame.
        QVERIFY(box.putRecord(QStringLiteral("0"), count(162)).ok);
        QCOMPARE(box.supersededCount(), 0);
        QCOMPARE(readFile(path("notifications_count.cask")),
                 frame(textKey("0"), record(3, 2, field(0, textValue("0")) + field(1, textValue("162")))));
        // The .caskc file must not remain once compaction is done.
        QVERIFY(!QFile::exists(path("notifications_count.caskc")));
        QCOMPARE(box.getAs<NotificationCount>(QStringLiteral("0")), count(162));

        // Writing continues after the compacted frame.
        QVERIFY(box.putRecord(QStringLiteral("0"), count(63)).ok);
        box.close();
        Box again(QStringLiteral("notifications_count"), m_store.registry);
        again.open(m_store.folder());
        QCOMPARE(again.length(), 1);
        // Reopening rebuilds the count from the file: the compacted frame for 162 is now
        // superseded by the one for 63.
        QCOMPARE(again.supersededCount(), 1);
        QCOMPARE(again.getAs<NotificationCount>(QStringLiteral("0")), count(63));
        // The reopened file gave no diagnostics, so the append after compaction left no bytes that
        // the reader rejects.
        QVERIFY(m_store.diagnostics.isEmpty());
    }

    // A text key put 62 times and one integer key put once; the last puts of "a" trigger
    // compaction.
    void compactionKeepsLiveFramesInFileOrder()
    {
        Box box(QStringLiteral("admins"), m_store.registry);
        box.open(m_store.folder());
        QVERIFY(box.put(QStringLiteral("a"), BoxValue::fromText(QStringLiteral("a0"))).ok);
        QVERIFY(box.put(quint32(5), BoxValue::fromInt(5)).ok);
        for (int i = 1; i <= 61; ++i)
            QVERIFY(box.put(QStringLiteral("a"), BoxValue::fromText(QStringLiteral("a%1").arg(i))).ok);
        // "a" was written last, so it follows the integer key although it sorts after it anyway;
        // order on disk is the order of the frames' offsets.
        QCOMPARE(readFile(path("admins.cask")), frame(intKey(5), intValue(5)) + frame(textKey("a"), textValue("a61")));
        // Compaction drops only superseded frames, so both keys survive.
        QCOMPARE(box.length(), 2);
    }

    // With 500 live keys, 75 superseded frames stay in the file and a 76th triggers compaction.
    // Together with the one-key case, where 60 superseded frames stayed, this shows the share
    // alone does not decide.
    void lowShareOfSupersededDoesNotCompact()
    {
        Box box(QStringLiteral("admins"), m_store.registry);
        box.open(m_store.folder());
        QList<std::pair<BoxKey, BoxValue>> many;
        for (quint32 k = 0; k < 500; ++k)
            many.append({BoxKey(k), BoxValue::fromInt(k)});
        // 500 distinct integer keys, so nothing is superseded yet.
        QVERIFY(box.putAll(many).ok);
        for (int i = 0; i < 75; ++i) // 75 / 500 = 0.15: not above the ratio
            QVERIFY(box.put(quint32(i), BoxValue::fromInt(-i)).ok);
        QCOMPARE(box.supersededCount(), 75);
        QVERIFY(box.put(quint32(75), BoxValue::fromInt(-75)).ok); // 76 / 500 > 0.15
        QCOMPARE(box.supersededCount(), 0);
        QCOMPARE(box.length(), 500);
        // After compaction the rewritten value of key 75 and the untouched value of key 76 both
        // read back.
        QCOMPARE(box.get(quint32(75))->toInt(), -75);
        QCOMPARE(box.get(quint32(76))->toInt(), 76);
    }

    // clear empties both the index and the file, and the next put writes its frame from offset 0.
    void clearingLeavesAnEmptyFile()
    {
        Box box(QStringLiteral("admins"), m_store.registry);
        box.open(m_store.folder());
        QVERIFY(box.putRecord(QStringLiteral("1"), Admin{QStringLiteral("1")}).ok);
        QVERIFY(box.putRecord(QStringLiteral("2"), Admin{QStringLiteral("2")}).ok);
        QVERIFY(box.clear().ok);
        QVERIFY(box.isEmpty());
        QCOMPARE(QFileInfo(path("admins.cask")).size(), 0);

        // subscriber_id is left empty, so it is written as the null value in field 1, with the
        // five fields in order 0 to 4.
        const Admin admin{QStringLiteral("3"), std::nullopt, QStringLiteral("N"), QStringLiteral("0"),
                          QStringLiteral("n")};
        QVERIFY(box.putRecord(QStringLiteral("3"), admin).ok);
        QCOMPARE(readFile(path("admins.cask")),
                 frame(textKey("3"),
                       record(0, 5,
                              field(0, textValue("3")) + field(1, nullValue()) + field(2, textValue("N"))
                                  + field(3, textValue("0")) + field(4, textValue("n")))));
    }

    // A file size limit lets only part of the next frame reach the disk. The failed put must leave
    // the index, the superseded count and the file exactly as they were, and the box must stay
    // usable.
    void failedWriteIsUndone()
    {
#ifndef Q_OS_UNIX
        QSKIP("needs a file size limit to make the write fail");
#else
        Box box(QStringLiteral("admins"), m_store.registry);
        box.open(m_store.folder());
        const Admin first{QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("First"), QStringLiteral("1"),
                          QStringLiteral("f")};
        QVERIFY(box.putRecord(QStringLiteral("1"), first).ok);
        const QByteArray before = readFile(path("admins.cask"));

        // Let the file grow by 10 more bytes only: the next frame is written in part, then refused.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit limited = saved;
        // Only the soft limit changes: the current file size plus 10 bytes.
        limited.rlim_cur = rlim_t(before.size() + 10);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        Admin replaced = first;
        // A 200-character name makes the frame far longer than 10 bytes, so its write is cut
        // short.
        replaced.name = QString(200, QLatin1Char('x'));
        const StoreResult replace = box.putRecord(QStringLiteral("1"), replaced);
        const StoreResult add = box.putRecord(QStringLiteral("2"), replaced);
        // The limit is restored before the checks, because a failing QCOMPARE returns at once and
        // would leave it in place.
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &saved), 0);

        QVERIFY(!replace.ok);
        QVERIFY(!replace.error.isEmpty());
        QVERIFY(!add.ok);
        QCOMPARE(box.getAs<Admin>(QStringLiteral("1")), first);
        QVERIFY(!box.containsKey(QStringLiteral("2")));
        QCOMPARE(box.keys(), QList<BoxKey>{QStringLiteral("1")});
        QCOMPARE(box.supersededCount(), 0);
        // The partly written bytes are gone, so the file is unchanged.
        QCOMPARE(readFile(path("admins.cask")), before);

        // The box still works, and the next frame follows the good ones.
        QVERIFY(box.putRecord(QStringLiteral("2"), replaced).ok);
        box.close();
        Box again(QStringLiteral("admins"), m_store.registry);
        again.open(m_store.folder());
        QVERIFY(m_store.diagnostics.isEmpty());
        QCOMPARE(again.length(), 2);
        QCOMPARE(again.getAs<Admin>(QStringLiteral("2"))->name, replaced.name);
#endif
    }

    // The box is constructed but never opened, so both put and clear report failure.
    void putOnClosedBoxFails()
    {
        Box box(QStringLiteral("admins"), m_store.registry);
        const StoreResult r = box.put(QStringLiteral("1"), BoxValue());
        QVERIFY(!r.ok);
        QVERIFY(!box.clear().ok);
    }
};

QTEST_GUILESS_MAIN(TestBoxWrite)
#include "tst_boxwrite.moc"
