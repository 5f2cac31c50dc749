// Opening a box takes every frame of its file: frames of every shape are checked as strictly
// as reading them would, the last frame of a key wins, and the keys and values read from the
// file stay readable whatever happens to the box afterwards.

#include "FrameBytes.h"
#include "StoreTestFolder.h"

#include "records/Admin.h"
#include "store/Box.h"
#include "store/BoxError.h"

#include <QTest>

using namespace FrameBytes;

namespace {

// The key is written both as the frame key and into the record, so a record read back under key
// "7" also carries "7".
QByteArray adminFrame(const QByteArray& key, const QByteArray& username)
{
    return frame(textKey(key), adminRecord(key, username));
}

QString usernameOf(const Box& box, const QString& key)
{
    const std::optional<Admin> admin = box.getAs<Admin>(key);
    return admin && admin->username ? *admin->username : QStringLiteral("<none>");
}

// "key=username" for every key of the box, in key order.
QStringList contents(const Box& box)
{
    // The expected lists in the data rows are sorted as text. For example, "j=other" comes before
    // "k=again", which matches this order.
    QStringList out;
    for (const BoxKey& key : box.keys())
        out << key.toText() + QLatin1Char('=') + usernameOf(box, key.toText());
    return out;
}

} // namespace

class TestBoxOpening : public QObject
{
    Q_OBJECT

private:
    // It supplies the folder, the adapter registry and the helpers that bracket the suite and each
    // test. initTestCase, init and cleanup hand on to it.
    StoreTestFolder m_store;

    QString path(const QString& file) const { return m_store.path(file); }

private slots:
    void initTestCase() { m_store.setUpSuite(); }
    void init() { QVERIFY(m_store.setUpCase()); }
    void cleanup() { m_store.tearDownCase(); }

    void everyFrameShapeIsChecked_data()
    {
        QTest::addColumn<QByteArray>("tested");
        QTest::addColumn<QString>("message");  // empty: the box opens
        QTest::addColumn<QString>("username"); // of key "7" once open; "<none>" when absent

        QTest::newRow("record of texts") << adminFrame("7", "zara") << QString() << QStringLiteral("zara");
        QTest::newRow("record with UTF-8 text")
            << adminFrame("7", "za\xC3\xAFra") << QString() << QString::fromUtf8("za\xC3\xAFra");
        QTest::newRow("record with a long text")
            << adminFrame("7", QByteArray(300, 'z')) << QString() << QString(300, QLatin1Char('z'));
        QTest::newRow("record with null and number fields") << frame(
            textKey("7"), record(0, 3, field(0, textValue("7")) + field(4, nullValue()) + field(5, intValue(3))))
                                                            << QString() << QStringLiteral("<none>");
        QTest::newRow("deletion of a key never written")
            << frame(textKey("7")) << QString() << QStringLiteral("<none>");

        // Every row sharing this message has a frame that announces more bytes than it holds, at
        // some level: key, record header, field count, field type or field body.
        const QString notEnough = QStringLiteral("Not enough bytes available.");
        // As the row name says, the key claims more bytes than the two that follow it in the
        // frame.
        QTest::newRow("key longer than its frame") << frame(QByteArray("\1\xC8", 2) + "ab") << notEnough << QString();
        QTest::newRow("record without its field count")
            << frame(textKey("7"), QByteArray(1, char(32))) << notEnough << QString();
        QTest::newRow("fields announced, not there")
            << frame(textKey("7"), record(0, 3, field(0, textValue("7")))) << notEnough << QString();
        QTest::newRow("field without its type")
            << frame(textKey("7"), record(0, 1, QByteArray(1, '\0'))) << notEnough << QString();
        // Byte counts made of ASCII bytes, like the rest of the frame: a plain-looking frame.
        QTest::newRow("field text past the frame")
            << frame(textKey("7"), record(0, 1, field(4, QByteArray(1, '\4') + u32(100) + "abc"))) << notEnough
            << QString();
        // An announced length near the top of the 32-bit range must give the same short-read
        // message as the small overrun above.
        QTest::newRow("field text of 2 GiB")
            << frame(textKey("7"), record(0, 1, field(4, QByteArray(1, '\4') + u32(0x7F7F7F7Fu) + "abc"))) << notEnough
            << QString();
        // The same holds when the announced length is close to the largest 32-bit value.
        QTest::newRow("field text of nearly 4 GiB")
            << frame(textKey("7"), record(0, 1, field(4, QByteArray(1, '\4') + u32(0xFFFFFFF0u) + "abc"))) << notEnough
            << QString();
        QTest::newRow("number field cut short")
            << frame(textKey("7"), record(0, 1, field(5, QByteArray(1, '\1') + "abc"))) << notEnough << QString();
        // A list-typed field is refused with its own message, not the short-read one, even though
        // the record announces two fields.
        QTest::newRow("field of a list type")
            << frame(textKey("7"), record(0, 2, field(0, textValue("7")) + field(1, QByteArray(1, '\5'))))
            << QStringLiteral("Unsupported value type: 5. Frame might be corrupted.") << QString();
        // The nested record names a kind that has no registered adapter. The expected text is the
        // type id exactly as the reader reports it.
        QTest::newRow("field of an unknown record kind")
            << frame(textKey("7"), record(0, 1, field(1, record(8, 0, {}))))
            << QStringLiteral("Cannot read, unknown typeId: 40. Did you forget to register an adapter?") << QString();
        // Malformed UTF-8 text is refused when the box is opened, not only later when a record is
        // read.
        QTest::newRow("malformed UTF-8 in a field")
            << frame(textKey("7"), record(0, 2, field(0, textValue("7")) + field(4, textValue("\xC3\x28"))))
            << QStringLiteral("Malformed UTF-8 text. Frame might be corrupted.") << QString();
    }

    // Every row is opened between the same two good frames, so a failure can only come from the
    // frame under test.
    void everyFrameShapeIsChecked()
    {
        QFETCH(QByteArray, tested);
        QFETCH(QString, message);
        QFETCH(QString, username);
        // The frame under test lies between good ones, so that it is neither the first nor a tail.
        const QByteArray bytes = adminFrame("1", "amna") + tested + adminFrame("2", "bilal");
        QVERIFY(writeFile(path("admins.cask"), bytes));
        Box box(QStringLiteral("admins"), m_store.registry);
        // With no message the box must open. Key "2" comes after the tested frame, so reading it
        // shows that opening went on past that frame. Three frames are counted and nothing is
        // recovered.
        if (message.isEmpty()) {
            box.open(m_store.folder());
            QCOMPARE(usernameOf(box, QStringLiteral("7")), username);
            QCOMPARE(usernameOf(box, QStringLiteral("2")), QStringLiteral("bilal"));
            QCOMPARE(box.openReport().frames, 3);
            QVERIFY(!box.openReport().recovered);
        } else {
            // A bad frame between good ones is not cut off as a torn tail: opening throws Corrupt
            // with the row's message and leaves the box closed.
            try {
                box.open(m_store.folder());
                QFAIL("opening should have failed");
            } catch (const BoxError& e) {
                QCOMPARE(e.message(), message);
                QCOMPARE(e.kind(), BoxError::Kind::Corrupt);
            }
            QVERIFY(!box.isOpen());
        }
        // Whether the open passed or failed, the file stays byte for byte as written.
        QCOMPARE(readFile(path("admins.cask")), bytes);
    }

    void lastFrameOfAKeyWins_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("superseded");

        // 1000 frames of one key leave one live frame, so 999 are superseded.
        QByteArray oneKey;
        for (int i = 0; i < 1000; ++i)
            oneKey += adminFrame("k", "u" + QByteArray::number(i));
        QTest::newRow("one key written 1000 times") << oneKey << QStringList{QStringLiteral("k=u999")} << 999;

        // Keys are i % 3 over i = 0..998. The last frames are i = 996, 997 and 998, which gives
        // u996, u997 and u998, and 999 - 3 = 996 frames are superseded.
        QByteArray threeKeys;
        for (int i = 0; i < 999; ++i)
            threeKeys += adminFrame(QByteArray::number(i % 3), "u" + QByteArray::number(i));
        QTest::newRow("three keys in turn")
            << threeKeys << QStringList{QStringLiteral("0=u996"), QStringLiteral("1=u997"), QStringLiteral("2=u998")}
            << 996;

        // 499 puts are superseded by later puts and the last one by the deletion, which gives 500.
        // The deletion frame itself is not counted, and key z stays live.
        QByteArray deleted;
        for (int i = 0; i < 500; ++i)
            deleted += adminFrame("k", "u" + QByteArray::number(i));
        QTest::newRow("written, then deleted")
            << deleted + frame(textKey("k")) + adminFrame("z", "last") << QStringList{QStringLiteral("z=last")} << 500;

        // Many keys: the opening gathers the frames and indexes them in one go.
        QByteArray manyKeys = adminFrame("k1000", "early") + frame(textKey("k1000")) + frame(textKey("k9999"));
        // Keys with i % 3 == 0 end deleted. Even i ends "second", odd i "first". For example,
        // k1000 is deleted, k1001 is "first", k1002 is "second" and k1003 is deleted.
        QStringList manyExpected;
        for (int i = 0; i < 600; ++i)
            manyKeys += adminFrame("k" + QByteArray::number(1000 + i), "first");
        for (int i = 0; i < 600; i += 2)
            manyKeys += adminFrame("k" + QByteArray::number(1000 + i), "second");
        for (int i = 0; i < 600; i += 3)
            manyKeys += frame(textKey("k" + QByteArray::number(1000 + i)));
        for (int i = 0; i < 600; ++i)
            if (i % 3 != 0)
                manyExpected << QStringLiteral("k%1=%2").arg(1000 + i).arg(i % 2 == 0 ? "second" : "first");
        // The 501 superseded frames are: 1 for "early", removed by its deletion; 300 "first"
        // frames rewritten by "second"; and 200 live frames removed by the deletions at i = 0, 3,
        // …, 597. Deleting k9999, which was never written, adds nothing.
        QTest::newRow("many keys, rewritten and deleted") << manyKeys << manyExpected << 1 + 300 + 200;

        // Only the first put is superseded. The deletion removes it and "again" is live, so the
        // count is 1.
        QTest::newRow("deleted, then written again")
            << adminFrame("k", "first") + frame(textKey("k")) + adminFrame("k", "again") + adminFrame("j", "other")
            << QStringList{QStringLiteral("j=other"), QStringLiteral("k=again")} << 1;
    }

    void lastFrameOfAKeyWins()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, expected);
        QFETCH(int, superseded);
        QVERIFY(writeFile(path("admins.cask"), file));
        {
            Box box(QStringLiteral("admins"), m_store.registry);
            box.open(m_store.folder());
            QCOMPARE(contents(box), expected);
            QCOMPARE(box.supersededCount(), superseded);
            // length() counts live keys only, never deletions or superseded frames.
            QCOMPARE(box.length(), expected.size());
            // One more write: past the threshold this compacts the file down to the live frames.
            QVERIFY(
                box.putRecord(QStringLiteral("n"), Admin{QStringLiteral("n"), {}, {}, {}, QStringLiteral("new")}).ok);
        }
        // The new key "n" is sorted in with the others, because contents() lists keys in order.
        expected << QStringLiteral("n=new");
        expected.sort();
        Box reopened(QStringLiteral("admins"), m_store.registry);
        reopened.open(m_store.folder());
        QCOMPARE(contents(reopened), expected);
        // Below the threshold the extra put leaves the old frames in place, so the counts after
        // reopening are checked only when that put must have compacted. After compaction each live
        // key has exactly one frame.
        if (superseded > Box::kCompactionThreshold) {
            QCOMPARE(reopened.supersededCount(), 0);
            QCOMPARE(reopened.openReport().frames, qint64(expected.size()));
        }
    }

    void valuesReadFromTheFileOutliveChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("the index grows") << QStringLiteral("grow");
        QTest::newRow("the file is compacted") << QStringLiteral("compact");
        QTest::newRow("the box is reopened") << QStringLiteral("reopen");
        QTest::newRow("a damaged tail is cut") << QStringLiteral("torn");
    }

    void valuesReadFromTheFileOutliveChanges()
    {
        QFETCH(QString, change);
        QByteArray file;
        QStringList expected;
        // Enough keys for the opening to gather the frames rather than index them one by one.
        constexpr int kKeys = 600;
        // All keys have four digits after "key" (key1000 to key1599), so their text order matches
        // i, and expected is already in contents() order.
        for (int i = 0; i < kKeys; ++i) {
            const QByteArray key = "key" + QByteArray::number(1000 + i);
            file += adminFrame(key, "user" + QByteArray::number(i));
            expected << QString::fromLatin1(key) + QStringLiteral("=user") + QString::number(i);
        }
        if (change == QStringLiteral("torn"))
            file += adminFrame("key9999", "torn").chopped(3); // the file ends inside a frame
        QVERIFY(writeFile(path("admins.cask"), file));

        auto box = std::make_unique<Box>(QStringLiteral("admins"), m_store.registry);
        box->open(m_store.folder());
        // Only the torn variant, whose last frame is chopped, makes opening report a recovery.
        QCOMPARE(box->openReport().recovered, change == QStringLiteral("torn"));
        // These keys come from the box as opened. Each must still be found after the change, even
        // after the box that produced them has been destroyed.
        const QList<BoxKey> keysBefore = box->keys();

        if (change == QStringLiteral("grow")) {
            // 3000 new keys, five times the 600 read at opening, make the index grow while the
            // keys read from the file are still in use.
            for (int i = 0; i < 3000; ++i) {
                const QString key = QStringLiteral("new%1").arg(i);
                QVERIFY(box->putRecord(key, Admin{key, {}, {}, {}, QStringLiteral("n")}).ok);
            }
            QCOMPARE(box->length(), kKeys + 3000);
        } else if (change == QStringLiteral("compact")) {
            bool compacted = false;
            // Rewriting one key adds a superseded frame on each put until a compaction sets the
            // count back to zero. The loop stops at the first such put, or after 1000 tries.
            for (int i = 0; i < 1000 && !compacted; ++i) {
                QVERIFY(box->putRecord(QStringLiteral("key1000"),
                                       Admin{QStringLiteral("key1000"), {}, {}, {}, QStringLiteral("user0")})
                            .ok);
                compacted = box->supersededCount() == 0;
            }
            QVERIFY(compacted);
        } else if (change == QStringLiteral("reopen")) {
            // The old box is destroyed before the new one opens, because one process cannot hold
            // the same box twice.
            box.reset();
            box = std::make_unique<Box>(QStringLiteral("admins"), m_store.registry);
            box->open(m_store.folder());
        }

        for (int i = 0; i < kKeys; ++i)
            QCOMPARE(usernameOf(*box, QStringLiteral("key%1").arg(1000 + i)), QStringLiteral("user%1").arg(i));
        for (const BoxKey& key : keysBefore)
            QVERIFY(box->containsKey(key));
        // Under "grow" the box also holds the 3000 new keys, so only the original keys were
        // compared one by one above.
        if (change != QStringLiteral("grow"))
            QCOMPARE(contents(*box), expected);
    }
};

QTEST_GUILESS_MAIN(TestBoxOpening)
#include "tst_boxopening.moc"
