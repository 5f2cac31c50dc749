// The zentara-box support tool, run as a separate program on box folders.

#include "FrameBytes.h"

#include "store/DiagnosticLog.h"
#include "store/LocalStore.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace FrameBytes;

namespace {
// The result of one tool run; exitCode stays -1 when the tool does not finish in time or ends
// abnormally.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// One whole settings frame, written straight into box files by the cases below.
const QByteArray kSettingsFrame
    = QByteArray::fromHex("200000000000000000240200010000000000000000010401000000318535C783");
} // namespace

class TestZentaraBox : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir* m_dir = nullptr;
    QString m_tool;

    QString path(const QString& file) const { return m_dir->filePath(file); }

    // Waits up to 60 seconds. On timeout it returns with no output captured; after a crash it
    // keeps the output but reports exit code -1.
    Run run(const QStringList& args) const
    {
        QProcess process;
        process.start(m_tool, args);
        Run r;
        if (!process.waitForFinished(60000))
            return r;
        r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        r.out = process.readAllStandardOutput();
        r.err = process.readAllStandardError();
        return r;
    }

    // The admin record bytes the tests expect for an admin with id, the name "Sara", type "1" and
    // the given username.
    static QByteArray admin(const QByteArray& id, const QByteArray& username)
    {
        // subscriber_id absent: written as the null value
        return record(0, 5,
                      field(0, textValue(id)) + field(1, nullValue()) + field(2, textValue("Sara"))
                          + field(3, textValue("1")) + field(4, textValue(username)));
    }

private slots:
    void initTestCase()
    {
        // Messages from LocalStore in this test process are discarded.
        DiagnosticLog::setSink([](const QString&) {});
        // The tool path comes from ZENTARA_BUILD_DIR, and the suite stops early when the tool is
        // not there.
        m_tool = qEnvironmentVariable("ZENTARA_BUILD_DIR") + QStringLiteral("/tools/zentara-box/zentara-box");
#ifdef Q_OS_WIN
        m_tool += QStringLiteral(".exe");
#endif
        QVERIFY2(QFile::exists(m_tool), qPrintable(QStringLiteral("build zentara-box first: ") + m_tool));
    }
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
    }
    void cleanup()
    {
        LocalStore::close();
        delete m_dir;
        m_dir = nullptr;
    }

    // Help exits 0; a missing command, an unknown command or a missing folder exits 2 and prints
    // to standard error.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("text"); // on standard output when all is well, else on standard error
        const QByteArray usage("Usage: zentara-box");
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0 << usage;
        QTest::newRow("help after command")
            << QStringList{QStringLiteral("dump"), QStringLiteral("--help")} << 0 << usage;
        QTest::newRow("nothing") << QStringList{} << 2 << usage;
        QTest::newRow("unknown command") << QStringList{QStringLiteral("repair"), QStringLiteral(".")} << 2 << usage;
        QTest::newRow("no folder") << QStringList{QStringLiteral("check"), QStringLiteral("/nonexistent/zentara")} << 2
                                   << QByteArray("no folder /nonexistent/zentara");
    }
    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, text);
        const Run r = run(args);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY((exitCode == 0 ? r.out : r.err).contains(text));
    }

    // A whole admins frame followed by five stray bytes: dump prints one JSON line per record,
    // admins before settings, cuts the stray bytes, reports this on standard error and exits 1. A
    // second run finds nothing to repair and exits 0.
    void dumpRepairsAndPrintsJsonLines()
    {
        QVERIFY(writeFile(path("settings.cask"), kSettingsFrame));
        QVERIFY(writeFile(path("admins.cask"), frame(textKey("3"), admin("3", "sara")) + QByteArray("\1\2\3\4\5", 5)));
        Run r = run({QStringLiteral("dump"), m_dir->path()});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(
            r.out,
            QByteArray(
                R"({"box":"admins","key":"3","record":{"id":"3","name":"Sara","subscriber_id":null,"type":"1","username":"sara"}})"
                "\n"
                R"({"box":"settings","key":0,"record":{"id":0,"keepFixedFee":"1"}})"
                "\n"));
        QVERIFY(r.err.contains("Recovering corrupted box."));
        QCOMPARE(readFile(path("admins.cask")), frame(textKey("3"), admin("3", "sara")));
        // No admins.lock file is left once dump has finished.
        QVERIFY(!QFile::exists(path("admins.lock")));

        r = run({QStringLiteral("dump"), m_dir->path()});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.err.isEmpty());
    }

    // A failed replacement of an earlier program left an empty box file beside the only whole copy.
    void dumpRestoresTheOnlyWholeCopy()
    {
        const QByteArray frames = frame(textKey("3"), admin("3", "sara"));
        QVERIFY(writeFile(path("admins.cask"), QByteArray()));
        QVERIFY(writeFile(path("admins.caskc"), frames));
        // check only reports: the .caskc stays as it is, and the later dump moves it over the
        // empty .cask.
        Run r = run({QStringLiteral("check"), m_dir->path()});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.contains("admins.caskc holds the box: it would be moved into place"));
        QCOMPARE(readFile(path("admins.caskc")), frames);

        r = run({QStringLiteral("dump"), m_dir->path()});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.contains(R"("username":"sara")"));
        QCOMPARE(readFile(path("admins.cask")), frames);
        QVERIFY(!QFile::exists(path("admins.caskc")));
    }

    // A two-byte .caskc is not a whole copy, so dump keeps the .cask records and deletes the
    // .caskc, exiting 1 because it changed the folder.
    void dumpReportsADroppedHalfBuiltCompaction()
    {
        QVERIFY(writeFile(path("admins.cask"), frame(textKey("3"), admin("3", "sara"))));
        QVERIFY(writeFile(path("admins.caskc"), QByteArray("\x10\x00", 2)));
        const Run r = run({QStringLiteral("dump"), m_dir->path()});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.contains(R"("username":"sara")"));
        QVERIFY(!QFile::exists(path("admins.caskc")));
    }

    // The store opened in this process holds the folder, so dump refuses with exit 2 and prints no
    // records.
    void dumpRefusedWhileTheProgramRuns()
    {
        QCOMPARE(LocalStore::open(m_dir->path()), QString());
        const Run r = run({QStringLiteral("dump"), m_dir->path()});
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY(r.err.contains("Zentara is already running"));
    }

    // One bit is flipped 10 bytes before the end, inside the third frame. check must report two
    // good frames and a tail to cut, and change nothing on disk.
    void checkReportsWithoutChanging()
    {
        const QByteArray admins = frame(textKey("3"), admin("3", "sara")) + frame(textKey("4"), admin("4", "omar"));
        QByteArray damaged = admins + frame(textKey("5"), admin("5", "zed"));
        // The admin frames are longer than 10 bytes, so the flipped byte lies in the third frame
        // only.
        damaged[damaged.size() - 10] = char(damaged[damaged.size() - 10] ^ 0x01);
        QVERIFY(writeFile(path("admins.cask"), damaged));
        QVERIFY(writeFile(path("settings.caskc"), kSettingsFrame));

        const Run r = run({QStringLiteral("check"), m_dir->path()});
        QCOMPARE(r.exitCode, 1);
        const QList<QByteArray> lines = r.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 5);
        // For example, %1 is the whole file size, %2 is the end of the two good frames, and %3 is
        // their difference, which is the length of the third frame.
        QCOMPARE(
            lines.at(1),
            QByteArray("admins: 2 good frames, 2 keys, %1 bytes; damaged tail from offset %2 (%3 bytes would be cut)")
                .replace("%1", QByteArray::number(damaged.size()))
                .replace("%2", QByteArray::number(admins.size()))
                .replace("%3", QByteArray::number(damaged.size() - admins.size())));
        QVERIFY(lines.at(4).startsWith("settings: 1 good frames, 1 keys"));
        QVERIFY(lines.at(4).contains("would be moved into place"));
        QCOMPARE(lines.at(0), QByteArray("subscribers: missing (opening creates it empty)"));

        // Nothing written, renamed or locked.
        QCOMPARE(readFile(path("admins.cask")), damaged);
        // Only the two files written above remain, so check created no lock, cut no bytes and
        // renamed nothing.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("admins.cask"), QStringLiteral("settings.caskc")}));
    }

    // check succeeds on a freshly opened store while this process holds it, unlike dump.
    void checkOfHealthyAndUnreadableBoxes()
    {
        QCOMPARE(LocalStore::open(m_dir->path()), QString()); // check works while the program runs
        Run r = run({QStringLiteral("check"), m_dir->path()});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.err.isEmpty());
        LocalStore::close();

        const QByteArray good = frame(textKey("3"), admin("3", "sara"));
        // A frame with a key the reader rejects is not treated as a tail to cut: check and dump
        // both exit 2, and check names the offset where the frame starts.
        QVERIFY(writeFile(path("admins.cask"), good + frame(QByteArray("\7\0\0\0\0", 5), nullValue())));
        r = run({QStringLiteral("check"), m_dir->path()});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(QByteArray("offset ") + QByteArray::number(good.size())), r.err.constData());
        QVERIFY(r.err.contains("Unsupported key type. Frame might be corrupted."));

        r = run({QStringLiteral("dump"), m_dir->path()});
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.err.contains("Unsupported key type. Frame might be corrupted."));
    }
};

QTEST_GUILESS_MAIN(TestZentaraBox)
#include "tst_zentarabox.moc"
