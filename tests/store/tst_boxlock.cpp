// The boxes belong to one process at a time: a second copy of the program is refused at the lock.
// The test program doubles as that second process ("--hold-store DIR").

#include "store/AdapterRegistry.h"
#include "store/Box.h"
#include "store/BoxError.h"
#include "store/DiagnosticLog.h"
#include "store/LocalStore.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Opens the store in dir, says "opened" and keeps it until its standard input closes.
int holdStore(const QString& dir)
{
    // An empty string means the store opened. Any other text is the reason it did not, printed on
    // standard output so the parent test can search it for the lock message.
    const QString error = LocalStore::open(dir);
    if (!error.isEmpty()) {
        std::printf("%s\n", error.toUtf8().constData());
        return 3;
    }
    // The flush sends "opened" at once, so the parent, blocked in waitForReadyRead, learns that
    // the locks are held while this process still holds them.
    std::printf("opened\n");
    std::fflush(stdout);
    std::string line;
    // The lines read are thrown away. The loop only blocks until the parent closes the write
    // channel; then the store is closed and its locks released.
    while (std::getline(std::cin, line)) {
    }
    LocalStore::close();
    return 0;
}

} // namespace

class TestBoxLock : public QObject
{
    Q_OBJECT

private:
    // A new folder is made in init and deleted in cleanup, so no box file or lock file is carried
    // from one test function into the next.
    QTemporaryDir* m_dir = nullptr;

    void startHolder(QProcess& holder)
    {
        holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold-store"), m_dir->path()});
        QVERIFY(holder.waitForStarted());
    }

private slots:
    void initTestCase()
    {
        DiagnosticLog::setSink([](const QString&) {});
    }
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
    }
    void cleanup()
    {
        // This releases whatever locks this process took before the folder is removed.
        LocalStore::close();
        delete m_dir;
        m_dir = nullptr;
    }

    void secondProcessIsRefused()
    {
        // This process takes the locks first, so the child started next must exit with code 3 and
        // print the lock message.
        QCOMPARE(LocalStore::open(m_dir->path()), QString());

        QProcess refused;
        startHolder(refused);
        QVERIFY(refused.waitForFinished(30000));
        QCOMPARE(refused.exitCode(), 3);
        QVERIFY2(refused.readAllStandardOutput().contains("Zentara is already running"), "lock message");

        // The other way round: the other process holds the boxes, this one is refused.
        LocalStore::close();
        QProcess holder;
        startHolder(holder);
        QVERIFY(holder.waitForReadyRead(30000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("opened"));
        // The child now holds the boxes: opening here must fail and leave the store closed, not
        // half open.
        const QString error = LocalStore::open(m_dir->path());
        QVERIFY2(error.contains(QStringLiteral("Zentara is already running")), qPrintable(error));
        QVERIFY(!LocalStore::isOpen());

        // Closing the child's standard input ends its read loop, so it closes the store and exits
        // with 0; opening here then succeeds, which shows the child's locks were released.
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(30000));
        QCOMPARE(holder.exitCode(), 0);
        QCOMPARE(LocalStore::open(m_dir->path()), QString());
    }

    void failedOpeningReleasesTheBoxesAlreadyOpened()
    {
        AdapterRegistry registry;
        LocalStore::registerRecordAdapters(registry);
        // This box is held open so that LocalStore::open meets a lock it cannot take. The checks
        // below expect the boxes it did lock, such as subscribers, to be released again.
        auto busy = std::make_unique<Box>(QStringLiteral("monthly_fee"), registry);
        busy->open(m_dir->path());

        const QString error = LocalStore::open(m_dir->path());
        QVERIFY2(error.contains(QStringLiteral("Zentara is already running")), qPrintable(error));
        QVERIFY(!LocalStore::isOpen());
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("subscribers.lock"))));

        Box subscribers(QStringLiteral("subscribers"), registry);
        subscribers.open(m_dir->path()); // would throw if still locked
        subscribers.close();
        // Once the busy box is released, the full open succeeds and leaves a lock file for each
        // box name LocalStore reports.
        busy.reset();
        QCOMPARE(LocalStore::open(m_dir->path()), QString());
        for (const QString& name : LocalStore::boxNames())
            QVERIFY2(QFile::exists(m_dir->filePath(name + QStringLiteral(".lock"))), qPrintable(name));
    }

    void sameBoxTwiceInOneProcessIsRefused()
    {
        AdapterRegistry registry;
        // Two Box objects with one name in one process: the second open must throw a Locked error,
        // and the first box keeps its lock file and stays open.
        Box first(QStringLiteral("admins"), registry);
        Box second(QStringLiteral("admins"), registry);
        first.open(m_dir->path());
        try {
            second.open(m_dir->path());
            QFAIL("the second opening should fail");
        } catch (const BoxError& e) {
            QCOMPARE(e.kind(), BoxError::Kind::Locked);
        }
        QVERIFY(first.isOpen());
        QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("admins.lock"))));
    }
};

int main(int argc, char* argv[])
{
    // In holder mode the test runner is skipped. The child gets its own application object and
    // silent diagnostics, and its exit code is the holder's result.
    if (argc == 3 && qstrcmp(argv[1], "--hold-store") == 0) {
        QCoreApplication app(argc, argv);
        DiagnosticLog::setSink([](const QString&) {});
        return holdStore(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestBoxLock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_boxlock.moc"
