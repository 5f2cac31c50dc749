// Opening a box whose file was torn or left behind by an interrupted compaction.

#include "FrameBytes.h"
#include "StoreTestFolder.h"

#include "records/Admin.h"
#include "store/AdapterRegistry.h"
#include "store/Box.h"
#include "store/DiagnosticLog.h"
#include "store/LocalStore.h"

#include <QTemporaryDir>
#include <QTest>

using namespace FrameBytes;

class TestBoxRecovery : public QObject
{
    Q_OBJECT

private:
    StoreTestFolder m_store;

    QString path(const QString& file) const { return m_store.path(file); }

    // These three good frames, for keys 1, 2 and 3, are the known-good file that the recovery
    // tests damage or copy.
    static QByteArray threeFrames()
    {
        return frame(textKey("1"), adminRecord("1", "amna")) + frame(textKey("2"), adminRecord("2", "bilal"))
            + frame(textKey("3"), adminRecord("3", "chand"));
    }

    static quint32 crcOf(const QByteArray& bytes)
    {
        // zlib's crc32, seeded with 0, gives the plain CRC-32 of the whole buffer.
        return quint32(crc32(0L, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
    }

    // Flips bits of the last four bytes of group so that its CRC-32 as a whole becomes target's.
    // The CRC is affine in the bits, so this is a 32 x 32 linear system over GF(2).
    static QByteArray matchingCrc(QByteArray group, quint32 target)
    {
        // columns[bit] is how the CRC changes when only that bit is flipped. Because the CRC is
        // affine, flipping a set of bits changes it by the XOR of their columns.
        const quint32 base = crcOf(group);
        quint32 columns[32];
        for (int bit = 0; bit < 32; ++bit) {
            QByteArray flipped = group;
            flipped[flipped.size() - 4 + bit / 8] = char(flipped[flipped.size() - 4 + bit / 8] ^ (1 << (bit % 8)));
            columns[bit] = crcOf(flipped) ^ base;
        }
        // Gaussian elimination; each row carries which bits it combines.
        quint32 rows[32];
        // combines records which original bit flips each row now stands for, as rows get XORed
        // together.
        quint32 combines[32];
        for (int i = 0; i < 32; ++i) {
            rows[i] = columns[i];
            combines[i] = 1u << i;
        }
        // want is the CRC change still to be produced. chosen collects the bit flips that produce
        // it.
        quint32 want = target ^ base;
        quint32 chosen = 0;
        // Pivots run from bit 31 down, and next is the row that receives the next pivot. A bit
        // that no remaining row has is skipped.
        for (int pivot = 31, next = 0; pivot >= 0; --pivot) {
            int at = -1;
            for (int i = next; i < 32 && at < 0; ++i)
                if (rows[i] >> pivot & 1)
                    at = i;
            if (at < 0)
                continue;
            std::swap(rows[at], rows[next]);
            std::swap(combines[at], combines[next]);
            for (int i = 0; i < 32; ++i)
                if (i != next && (rows[i] >> pivot & 1)) {
                    rows[i] ^= rows[next];
                    combines[i] ^= combines[next];
                }
            // If want still has the pivot bit, XORing in the pivot row clears that bit, and its
            // combination joins the chosen flips.
            if (want >> pivot & 1) {
                want ^= rows[next];
                chosen ^= combines[next];
            }
            ++next;
        }
        // Applying the chosen flips to the last four bytes produces the target CRC. The test
        // checks the result right after the call.
        for (int bit = 0; bit < 32; ++bit)
            if (chosen >> bit & 1)
                group[group.size() - 4 + bit / 8] = char(group[group.size() - 4 + bit / 8] ^ (1 << (bit % 8)));
        return group;
    }

private slots:
    void initTestCase() { m_store.setUpSuite(); }
    void init() { QVERIFY(m_store.setUpCase()); }
    void cleanup() { m_store.tearDownCase(); }

    void damagedTailIsCut_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("keptKeys");
        QTest::addColumn<int>("cutAt");

        const QByteArray good = threeFrames();
        // first is the byte length of frame 1, so index first is where the second frame begins.
        const int first = int(frame(textKey("1"), adminRecord("1", "amna")).size());
        const QStringList all{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        // Junk after the last good frame is cut at good.size(), and all three keys survive.
        QTest::newRow("five stray bytes") << good + QByteArray("\x01\x02\x03\x04\x05", 5) << all << int(good.size());
        QTest::newRow("three stray bytes") << good + QByteArray("\x09\x00\x00", 3) << all << int(good.size());

        QByteArray flipped = good;
        // A bit flipped inside the second frame cuts the file where that frame starts. Frame three
        // goes too, even though it is intact.
        flipped[first + 20] = char(flipped[first + 20] ^ 0x10);
        QTest::newRow("flipped bit in second frame") << flipped << QStringList{QStringLiteral("1")} << first;

        QByteArray flippedLength = good;
        // This flips a bit in the second frame's leading length bytes, and the cut falls at the
        // same place.
        flippedLength[first] = char(flippedLength[first] ^ 0x01);
        QTest::newRow("flipped bit in second length") << flippedLength << QStringList{QStringLiteral("1")} << first;

        // A length of 7 is refused even though bytes follow it.
        QTest::newRow("length below 8") << good + u32(7) + QByteArray(8, '\0') << all << int(good.size());
        // The length announces 400 bytes, but only 20 follow.
        QTest::newRow("length past the end") << good + u32(400) + QByteArray(20, 'x') << all << int(good.size());
        QTest::newRow("file ends inside a frame")
            << good.left(good.size() - 3) << QStringList{QStringLiteral("1"), QStringLiteral("2")}
            << int(good.size() - frame(textKey("3"), adminRecord("3", "chand")).size());
        // A bad first byte cuts at 0, so the box opens with no keys.
        QTest::newRow("first frame bad") << QByteArray(1, '\x55') + good.mid(1) << QStringList{} << 0;
    }

    void damagedTailIsCut()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, keptKeys);
        QFETCH(int, cutAt);
        QVERIFY(writeFile(path("admins.cask"), bytes));

        Box box(QStringLiteral("admins"), m_store.registry);
        box.open(m_store.folder());
        // Each damaged file gives exactly one diagnostic, however much is cut.
        QCOMPARE(m_store.diagnostics, QStringList{QStringLiteral("Recovering corrupted box.")});
        QStringList keys;
        for (const BoxKey& key : box.keys())
            keys << key.toText();
        QCOMPARE(keys, keptKeys);
        QCOMPARE(box.openReport().cutAt, cutAt);
        // The cut is made on disk, not just in memory.
        QCOMPARE(readFile(path("admins.cask")), bytes.left(cutAt));

        // Writing goes on from the last good frame.
        QVERIFY(box.putRecord(QStringLiteral("9"), Admin{QStringLiteral("9")}).ok);
        const QByteArray after = readFile(path("admins.cask"));
        // The new frame is appended right after the cut, and the kept bytes are unchanged.
        QCOMPARE(after.left(cutAt), bytes.left(cutAt));
        box.close();
        m_store.diagnostics.clear();
        Box again(QStringLiteral("admins"), m_store.registry);
        again.open(m_store.folder());
        // Reopening finds a whole file, so nothing is reported and the new key is counted.
        QVERIFY(m_store.diagnostics.isEmpty());
        QCOMPARE(again.length(), keptKeys.size() + 1);
    }

    void damageDeepInALargeBox_data()
    {
        QTest::addColumn<QList<int>>("badFrames");
        QTest::newRow("none") << QList<int>{};
        QTest::newRow("first") << QList<int>{0};
        QTest::newRow("middle") << QList<int>{1500};
        QTest::newRow("last") << QList<int>{2999};
        QTest::newRow("two close together") << QList<int>{1500, 1510};
        QTest::newRow("two far apart") << QList<int>{1100, 2500};
    }

    void damageDeepInALargeBox()
    {
        QFETCH(QList<int>, badFrames);
        QByteArray bytes;
        QList<qsizetype> offsets;
        for (int i = 0; i < 3000; ++i) {
            // The start of each frame is recorded so that the expected cut can be read off later.
            offsets << bytes.size();
            const QByteArray id = QByteArray::number(i);
            bytes += frame(textKey(id), adminRecord(id, "user" + id));
        }
        for (int bad : badFrames)
            bytes[offsets[bad] + 12] = char(bytes[offsets[bad] + 12] ^ 0x40);
        QVERIFY(writeFile(path("admins.cask"), bytes));

        Box box(QStringLiteral("admins"), m_store.registry);
        box.open(m_store.folder());
        // Everything from the first bad frame on is dropped. For example, with bad frames {1100,
        // 2500}, 1100 keys (0..1099) are kept and the file is cut at offsets[1100].
        const int kept = badFrames.isEmpty() ? 3000 : badFrames.first();
        QCOMPARE(box.length(), kept);
        QCOMPARE(box.openReport().recovered, !badFrames.isEmpty());
        QCOMPARE(QFileInfo(path("admins.cask")).size(), kept == 3000 ? bytes.size() : offsets[kept]);
        if (kept > 0)
            QCOMPARE(box.getAs<Admin>(QString::number(kept - 1))->username, QStringLiteral("user%1").arg(kept - 1));
    }

    // Two damaged frames whose errors cancel in a CRC-32 over both: each frame's own checksum
    // still tells them apart, and the box is cut at the first of them.
    void forgedPairIsCutAtItsFirstFrame()
    {
        const QByteArray first = frame(textKey("1"), adminRecord("1", "amna"));
        const QByteArray pair
            = frame(textKey("2"), adminRecord("2", "bilal")) + frame(textKey("3"), adminRecord("3", "chand"));
        // "malik" is the same length as "bilal", so the frames keep their layout, and only the
        // last four bytes, in frame 3, are adjusted.
        QByteArray forged = pair;
        forged.replace(forged.indexOf("bilal"), 5, "malik"); // the record changed, its checksum not
        forged = matchingCrc(forged, crcOf(pair));
        QCOMPARE(crcOf(forged), crcOf(pair)); // one checksum over both frames cannot see it
        QVERIFY(forged != pair);

        QVERIFY(writeFile(path("admins.cask"), first + forged));
        Box box(QStringLiteral("admins"), m_store.registry);
        box.open(m_store.folder());
        // Frame 2 fails its own checksum, so the cut is at its start, and frame 3 is dropped with
        // it.
        QCOMPARE(box.keys(), QList<BoxKey>{BoxKey(QStringLiteral("1"))});
        QCOMPARE(box.openReport().cutAt, first.size());
        QCOMPARE(readFile(path("admins.cask")), first);
    }

    void compactedFileIsRestoredWhenAlone()
    {
        // With only the compacted file present, opening moves it to admins.cask and keeps all
        // three records.
        QVERIFY(writeFile(path("admins.caskc"), threeFrames()));
        Box box(QStringLiteral("admins"), m_store.registry);
        box.open(m_store.folder());
        QCOMPARE(m_store.diagnostics, QStringList{QStringLiteral("Restoring compacted file.")});
        QVERIFY(!QFile::exists(path("admins.caskc")));
        QCOMPARE(readFile(path("admins.cask")), threeFrames());
        QCOMPARE(box.length(), 3);
        QCOMPARE(box.getAs<Admin>(QStringLiteral("2"))->username, QStringLiteral("bilal"));
    }

    void halfBuiltCompactionIsDropped()
    {
        QVERIFY(writeFile(path("admins.cask"), threeFrames()));
        // A partial compacted file beside a whole .cask is deleted silently, and the .cask stays
        // as it was.
        QVERIFY(writeFile(path("admins.caskc"), frame(textKey("3"), adminRecord("3", "chand")).left(10)));
        Box box(QStringLiteral("admins"), m_store.registry);
        box.open(m_store.folder());
        QVERIFY(m_store.diagnostics.isEmpty());
        QVERIFY(!QFile::exists(path("admins.caskc")));
        QCOMPARE(box.length(), 3);
        QCOMPARE(readFile(path("admins.cask")), threeFrames());
    }

    void missingBoxStartsEmpty()
    {
        Box box(QStringLiteral("Admins"), m_store.registry); // names are lower-cased
        // A trailing slash on the folder path still opens the box.
        box.open(m_store.folder() + QLatin1Char('/'));
        QVERIFY(box.isEmpty());
        // Opening a box that does not exist yet creates an empty file and a lock file. Closing
        // removes the lock.
        QVERIFY(QFile::exists(path("admins.cask")));
        QCOMPARE(QFileInfo(path("admins.cask")).size(), 0);
        QVERIFY(QFile::exists(path("admins.lock")));
        box.close();
        QVERIFY(!QFile::exists(path("admins.lock")));
    }
};

QTEST_GUILESS_MAIN(TestBoxRecovery)
#include "tst_boxrecovery.moc"
