// A program killed at random moments while it writes (also in the middle of compactions) loses
// none of the records its puts acknowledged. The test runs itself as the writer:
//   store_tst_boxkilledwriter --writer DIR
// opens the "admins" box in DIR and puts records forever, printing "key version" after each put
// that returned success, and "compacted" after a put that compacted the box.

#include "records/Admin.h"
#include "store/AdapterRegistry.h"
#include "store/Box.h"
#include "store/DiagnosticLog.h"
#include "store/LocalStore.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

constexpr int kKeys = 7; // few keys: a compaction every sixty-odd puts

Admin version(int key, qint64 n)
{
    // Lengths vary, so frames do not all line up alike.
    return Admin{QString::number(key), QStringLiteral("sub"), QStringLiteral("Admin").repeated(1 + int(n % 5)),
                 QStringLiteral("0"), QStringLiteral("v%1").arg(n)};
}

qint64 versionOf(const Admin& admin)
{
    return admin.username.value_or(QString()).mid(1).toLongLong();
}

int runWriter(const QString& dir)
{
    DiagnosticLog::setSink(&DiagnosticLog::toStandardError);
    AdapterRegistry registry;
    LocalStore::registerRecordAdapters(registry);
    Box box(QStringLiteral("admins"), registry);
    box.open(dir);
    qint64 n = 0;
    for (const Admin& admin : box.valuesAs<Admin>())
        n = std::max(n, versionOf(admin));
    for (;;) {
        ++n;
        const int key = int(n % kKeys);
        const int supersededBefore = box.supersededCount();
        if (!box.putRecord(QString::number(key), version(key, n)).ok)
            return 3;
        std::printf("%d %lld\n", key, n);
        if (box.supersededCount() < supersededBefore)
            std::printf("compacted\n");
        std::fflush(stdout);
    }
}

} // namespace

class TestBoxKilledWriter : public QObject
{
    Q_OBJECT

private slots:
    void acknowledgedRecordsSurviveKills()
    {
        DiagnosticLog::setSink([](const QString&) {});
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        AdapterRegistry registry;
        LocalStore::registerRecordAdapters(registry);
        QRandomGenerator random(20261215);
        QMap<int, qint64> acknowledged; // latest acknowledged version per key, over all rounds
        int compactedRounds = 0;

        for (int round = 0; round < 60; ++round) {
            QProcess writer;
            writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--writer"), dir.path()});
            QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
            // Let it acknowledge a random number of puts (often across a compaction), then kill it
            // while it goes on writing.
            const int wanted = 1 + int(random.bounded(150));
            QByteArray out;
            QVERIFY(QTest::qWaitFor(
                [&] {
                    out += writer.readAllStandardOutput();
                    return out.count('\n') >= wanted || writer.state() == QProcess::NotRunning;
                },
                60000));
            writer.kill();
            writer.waitForFinished();
            out += writer.readAllStandardOutput();
            QVERIFY2(writer.exitStatus() == QProcess::CrashExit, writer.readAllStandardError().constData());

            for (const QByteArray& line : out.split('\n')) {
                const QList<QByteArray> parts = line.split(' ');
                if (parts.size() == 2) // a line cut by the kill was not acknowledged
                    acknowledged[parts[0].toInt()]
                        = std::max(acknowledged.value(parts[0].toInt()), parts[1].toLongLong());
            }

            Box box(QStringLiteral("admins"), registry);
            box.open(dir.path());
            for (auto it = acknowledged.begin(); it != acknowledged.end(); ++it) {
                const std::optional<Admin> stored = box.getAs<Admin>(QString::number(it.key()));
                QVERIFY2(stored, qPrintable(QStringLiteral("round %1: key %2 lost").arg(round).arg(it.key())));
                // The put under way when it was killed may be on the disk too, never an older one.
                QVERIFY2(versionOf(*stored) >= it.value(),
                         qPrintable(QStringLiteral("round %1: key %2 has v%3, v%4 was acknowledged")
                                        .arg(round)
                                        .arg(it.key())
                                        .arg(versionOf(*stored))
                                        .arg(it.value())));
            }
            if (out.contains("compacted"))
                ++compactedRounds;
        }
        QVERIFY2(compactedRounds >= 10, qPrintable(QStringLiteral("only %1 rounds compacted").arg(compactedRounds)));
    }
};

int main(int argc, char* argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--writer") == 0)
        return runWriter(QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    TestBoxKilledWriter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_boxkilledwriter.moc"
