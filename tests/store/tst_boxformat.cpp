// Byte layout of frames, keys and values, and how records are read back from them.

#include "FrameBytes.h"
#include "StoreTestFolder.h"

#include "records/Admin.h"
#include "records/MonthlyFee.h"
#include "records/Settings.h"
#include "records/Subscriber.h"
#include "store/AdapterRegistry.h"
#include "store/Box.h"
#include "store/BoxError.h"
#include "store/DiagnosticLog.h"
#include "store/LocalStore.h"

#include <QTemporaryDir>
#include <QTest>

using namespace FrameBytes;

// Checks the exact bytes a box writes, and how a box reads and sorts hand-built frames, including
// which damage makes opening throw.
class TestBoxFormat : public QObject
{
    Q_OBJECT

private:
    // Gives each case the registered record adapters, the captured diagnostic lines and a fresh
    // temporary folder.
    StoreTestFolder m_store;

    QString path(const QString& file) const { return m_store.path(file); }

private slots:
    // Adapters and the diagnostic sink are set once for the suite; the folder is replaced for
    // every case, so no box file carries over.
    void initTestCase() { m_store.setUpSuite(); }
    void init() { QVERIFY(m_store.setUpCase()); }
    void cleanup() { m_store.tearDownCase(); }

    void settingsFrameIsByteExact()
    {
        const QByteArray expected = QByteArray::fromHex("20000000"
                                                        "0000000000"
                                                        "24"
                                                        "02"
                                                        "00"
                                                        "010000000000000000"
                                                        "01"
                                                        "040100000031"
                                                        "8535C783");
        // Checks the literal's own length before it is compared with the file, so a slip in the
        // hex shows up here.
        QCOMPARE(expected.size(), 32);
        {
            // The inner block lets the Box's destructor close it before the file is read, and
            // closing is what the lock-file check below relies on.
            Box box(QStringLiteral("settings"), m_store.registry);
            box.open(m_store.folder());
            QVERIFY(box.putRecord(BoxKey(quint32(0)), Settings{0, QStringLiteral("1")}).ok);
        }
        QCOMPARE(readFile(path("settings.cask")), expected);
        QVERIFY(!QFile::exists(path("settings.lock"))); // closing deletes the lock file
    }

    void settingsFrameReadsBack()
    {
        // Writes the same 32 bytes that the previous case expects the store to produce, so writing
        // and reading agree on one layout.
        QVERIFY(writeFile(path("settings.cask"),
                          QByteArray::fromHex("20000000000000000024020001000000000000000001"
                                              "0401000000318535C783")));
        Box box(QStringLiteral("settings"), m_store.registry);
        box.open(m_store.folder());
        const std::optional<Settings> settings = box.getAs<Settings>(BoxKey(quint32(0)));
        QVERIFY(settings);
        QCOMPARE(settings->id, 0);
        QCOMPARE(settings->keepFixedFee, QStringLiteral("1"));
        // No recovery and no diagnostics mean the frame was accepted exactly as written.
        QVERIFY(!box.openReport().recovered);
        QVERIFY(m_store.diagnostics.isEmpty());
    }

    // Stores one record of each of three types, each in its own box. The boxes close at the end of
    // the block, so the later reads come from disk and not from memory.
    void recordsSurviveReopening()
    {
        Subscriber s{QStringLiteral("42"),
                     QStringLiteral("Iron Gym"),
                     QStringLiteral("Ali"),
                     QStringLiteral("0300"),
                     QString(),
                     QStringLiteral("Store"),
                     QStringLiteral("Pakistan"),
                     QStringLiteral("Lahore"),
                     QStringLiteral("Mall Road 1"),
                     QStringLiteral("irongym")};
        Admin a{QStringLiteral("9"), QStringLiteral("42"),   QStringLiteral("Sara"),
                QStringLiteral("1"), QStringLiteral("sara"), QStringLiteral("secret")};
        // The third field is left empty to test how an absent value is written.
        MonthlyFee f{QStringLiteral("3"), QStringLiteral("1500"), std::nullopt, QStringLiteral("500")};
        {
            Box subscribers(QStringLiteral("subscribers"), m_store.registry);
            Box admins(QStringLiteral("admins"), m_store.registry);
            Box fees(QStringLiteral("monthly_fee"), m_store.registry);
            subscribers.open(m_store.folder());
            admins.open(m_store.folder());
            fees.open(m_store.folder());
            QVERIFY(subscribers.putRecord(s.id, s).ok);
            QVERIFY(admins.putRecord(*a.id, a).ok);
            QVERIFY(fees.putRecord(*f.id, f).ok);
        }
        // The absent premium fee is written as the null value, not left out: 4 fields.
        const QByteArray feeBytes = readFile(path("monthly_fee.cask"));
        // 0x22 is record()'s type byte 32 + 2, followed by the field count 4; field 0 must come
        // right after it.
        QVERIFY(feeBytes.contains(QByteArray::fromHex("2204") + field(0, textValue("3"))));
        QVERIFY(feeBytes.contains(field(2, nullValue()) + field(3, textValue("500"))));
        // The admin's password never reaches disk, so the read-back below compares against a copy
        // with the password cleared.
        QVERIFY(!readFile(path("admins.cask")).contains("secret"));

        Box subscribers(QStringLiteral("subscribers"), m_store.registry);
        Box admins(QStringLiteral("admins"), m_store.registry);
        Box fees(QStringLiteral("monthly_fee"), m_store.registry);
        subscribers.open(m_store.folder());
        admins.open(m_store.folder());
        fees.open(m_store.folder());
        QCOMPARE(subscribers.getAs<Subscriber>(QStringLiteral("42")), s);
        Admin stored = a;
        stored.password.reset();
        QCOMPARE(admins.getAs<Admin>(QStringLiteral("9")), stored);
        QCOMPARE(fees.getAs<MonthlyFee>(QStringLiteral("3")), f);
    }

    // Integer keys come before text keys, and text keys compare by UTF-16 code unit. "Z" (0x5A)
    // sorts before "a" (0x61), and the emoji's first unit D83D sorts before FFFD, although its
    // code point U+1F600 is larger.
    void keysSortIntegersFirstThenByCharacterCode()
    {
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");   // U+1F600, surrogates D83D DE00
        const QString replacement = QString::fromUtf8("\xEF\xBF\xBD"); // U+FFFD
        const QList<BoxKey> expected{quint32(1),          quint32(70000), QStringLiteral("Z"), QStringLiteral("a"),
                                     QStringLiteral("b"), emoji,          replacement};
        {
            Box box(QStringLiteral("admins"), m_store.registry);
            box.open(m_store.folder());
            // The insertion order is scrambled, so the expected order can only come from the box's
            // own sorting.
            for (const BoxKey& key :
                 {BoxKey(replacement), BoxKey(QStringLiteral("b")), BoxKey(quint32(70000)), BoxKey(emoji),
                  BoxKey(QStringLiteral("a")), BoxKey(quint32(1)), BoxKey(QStringLiteral("Z"))})
                QVERIFY(box.put(key, BoxValue::fromText(key.toDisplayString())).ok);
            QCOMPARE(box.keys(), expected);
        }
        // Reopening must give the same order when the keys are rebuilt from disk.
        Box box(QStringLiteral("admins"), m_store.registry);
        box.open(m_store.folder());
        QCOMPARE(box.keys(), expected);
        // The first value belongs to integer key 1, whose display string was stored as its text.
        QCOMPARE(box.values().first().toText(), QStringLiteral("1"));
    }

    void plainValuesAndDeletionFrames()
    {
        // "d" reuses intValue's 8 double bytes under type byte 2, and "b" is type 3 with byte 1.
        // "gone" is written and then deleted by a frame with no value, and "t" is written twice.
        const QByteArray bytes = frame(textKey("n"), nullValue()) + frame(textKey("i"), intValue(7))
            + frame(textKey("d"), QByteArray(1, '\2') + intValue(2.5).mid(1))
            + frame(textKey("b"), QByteArray("\3\1", 2)) + frame(textKey("t"), textValue("caf\xC3\xA9"))
            + frame(textKey("gone"), textValue("x")) + frame(textKey("gone"))
            + frame(textKey("t"), textValue("caf\xC3\xA9!"));
        QVERIFY(writeFile(path("settings.cask"), bytes));
        Box box(QStringLiteral("settings"), m_store.registry);
        box.open(m_store.folder());
        // Five keys are still present: n, i, d, b and t.
        QCOMPARE(box.length(), 5);
        QVERIFY(!box.containsKey(QStringLiteral("gone")));
        QCOMPARE(box.supersededCount(), 2); // the deletion and the second "t"
        QVERIFY(box.get(QStringLiteral("n"))->isNull());
        // A type-1 value built from the double 7.0 still reads back as Int 7.
        QCOMPARE(box.get(QStringLiteral("i"))->type(), BoxValue::Type::Int);
        QCOMPARE(box.get(QStringLiteral("i"))->toInt(), 7);
        QCOMPARE(box.get(QStringLiteral("d"))->toDouble(), 2.5);
        QCOMPARE(box.get(QStringLiteral("b"))->toBool(), true);
        QCOMPARE(box.get(QStringLiteral("t"))->toText(), QString::fromUtf8("caf\xC3\xA9!"));
        // Opening leaves the file untouched, even though it holds superseded frames.
        QCOMPARE(readFile(path("settings.cask")), bytes); // all good: unchanged
    }

    // Field 9 is not part of the admin layout and is skipped; fields that are not present read as
    // empty. A subscriber record (typeId 1) can sit in the admins box, and getAs picks it by its
    // type byte.
    void unlistedFieldIsSkippedAndMissingFieldsAreEmpty()
    {
        // An admin with an extra field 9, and a subscriber that only has its id and user name.
        const QByteArray admin
            = record(0, 3, field(0, textValue("5")) + field(9, textValue("extra")) + field(4, textValue("omar")));
        const QByteArray subscriber = record(1, 2, field(0, textValue("1")) + field(13, textValue("gym")));
        QVERIFY(writeFile(path("admins.cask"), frame(textKey("5"), admin) + frame(textKey("1"), subscriber)));
        Box box(QStringLiteral("admins"), m_store.registry);
        box.open(m_store.folder());
        const std::optional<Admin> a = box.getAs<Admin>(QStringLiteral("5"));
        QVERIFY(a);
        QCOMPARE(a->id, QStringLiteral("5"));
        QCOMPARE(a->username, QStringLiteral("omar"));
        QVERIFY(!a->name && !a->type && !a->subscriber_id && !a->password);
        const std::optional<Subscriber> s = box.getAs<Subscriber>(QStringLiteral("1"));
        QVERIFY(s);
        QCOMPARE(s->username, QStringLiteral("gym"));
        QCOMPARE(s->gym_name, QString());
        QVERIFY(box.valuesAs<Admin>().size() == 1); // the subscriber is not an admin
    }

    // Each row is a damaged frame that follows one good admin frame, together with the exact error
    // that opening must raise.
    void unreadableFrameStopsOpening_data()
    {
        QTest::addColumn<QByteArray>("badFrame");
        QTest::addColumn<QString>("message");
        // Key kind 2 is neither the integer (0) nor the text (1) kind that the helpers write.
        QTest::newRow("key kind") << frame(QByteArray("\2\0\0\0\0", 5), nullValue())
                                  << QStringLiteral("Unsupported key type. Frame might be corrupted.");
        // The record declares 5 fields but carries only 2, so reading runs past the frame's end.
        QTest::newRow("record ends early")
            << frame(textKey("7"), record(0, 5, field(0, textValue("7")) + field(1, textValue("1"))))
            << QStringLiteral("Not enough bytes available.");
        // The text declares 50 bytes but only 3 follow.
        QTest::newRow("text longer than frame") << frame(textKey("7"), QByteArray(1, '\4') + u32(50) + "abc")
                                                << QStringLiteral("Not enough bytes available.");
        // record(8, …) writes type byte 32 + 8 = 40, and no adapter is registered for it.
        QTest::newRow("unknown type id") << frame(textKey("7"), record(8, 0, {}))
                                         << QStringLiteral("Cannot read, unknown typeId: 40. Did you forget to "
                                                           "register an adapter?");
        // Value type 5 has only its type byte and is rejected.
        QTest::newRow("list value") << frame(textKey("7"), QByteArray(1, '\5'))
                                    << QStringLiteral("Unsupported value type: 5. Frame might be corrupted.");
        // The value's text bytes are not valid UTF-8; the next row puts such bytes in a key
        // instead.
        QTest::newRow("malformed text") << frame(textKey("7"), textValue("\xC3\x28"))
                                        << QStringLiteral("Malformed UTF-8 text. Frame might be corrupted.");
        QTest::newRow("malformed key") << frame(textKey("\xFF"), nullValue())
                                       << QStringLiteral("Malformed UTF-8 text. Frame might be corrupted.");
    }

    // Opening must throw a Corrupt BoxError with the row's message, leave the box closed, keep the
    // file byte for byte and remove the lock.
    void unreadableFrameStopsOpening()
    {
        QFETCH(QByteArray, badFrame);
        QFETCH(QString, message);
        // The good frame comes first, so the failure comes from a frame in the middle of reading,
        // not from an empty or bad start.
        const QByteArray bytes = frame(textKey("1"), adminRecord("1", "a")) + badFrame;
        QVERIFY(writeFile(path("admins.cask"), bytes));
        Box box(QStringLiteral("admins"), m_store.registry);
        try {
            box.open(m_store.folder());
            QFAIL("opening should have failed");
        } catch (const BoxError& e) {
            QCOMPARE(e.message(), message);
            QCOMPARE(e.kind(), BoxError::Kind::Corrupt);
        }
        QVERIFY(!box.isOpen());
        QCOMPARE(readFile(path("admins.cask")), bytes); // not "repaired" away
        QVERIFY(!QFile::exists(path("admins.lock")));
    }

    void overlongTextKeyIsRefused()
    {
        Box box(QStringLiteral("admins"), m_store.registry);
        box.open(m_store.folder());
        // 255 characters fits the one-byte key length. The 256-character put is refused, and the
        // box still holds only the first key.
        QVERIFY(box.put(QString(255, QLatin1Char('k')), BoxValue()).ok);
        const StoreResult r = box.put(QString(256, QLatin1Char('k')), BoxValue());
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        QCOMPARE(box.length(), 1);
    }
};

QTEST_GUILESS_MAIN(TestBoxFormat)
#include "tst_boxformat.moc"
