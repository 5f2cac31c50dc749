// Backups of a serving service, restoring them, checking a data folder, and the backups serve takes by itself.
#include "ScratchDatabases.h"
#include "ServiceFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QMutex>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <archive.h>
#include <archive_entry.h>

#include <atomic>
#include <memory>

namespace {

// Outcome of one run of the service binary: the exit code and everything the run printed on
// standard output and standard error.
struct Run
{
    // -1 stands for any run that did not end normally: a crash, or a kill after the time limit,
    // where tool returns this default with empty output, so no check for exit code 0 or 1 can
    // pass.
    int exitCode = -1;
    QString out;
    QString err;
};

// The service's binary with exactly these arguments; a run that does not end in two minutes fails.
Run tool(const QStringList& arguments, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZENTARA_SERVICE_BIN), arguments);
    // 120000 ms is the two-minute limit; after a kill the process gets five more seconds to be
    // reaped before the empty default Run is returned.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished(5000);
        qWarning("zentara-service %s did not end in time", qPrintable(arguments.join(' ')));
        return {};
    }
    // The exit code counts only on a normal exit, so a crashed binary reports -1 rather than
    // whatever code Qt last saw; both streams are read once the process has ended and decoded as
    // UTF-8.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Turns Qt's permission flags into the Unix octal mode the tool prints. For example, owner read
// and write alone give 0400 | 0200 = 0600.
int modeOf(const QString& path)
{
    const QFileDevice::Permissions p = QFileInfo(path).permissions();
    return ((p & QFileDevice::ReadOwner) ? 0400 : 0) | ((p & QFileDevice::WriteOwner) ? 0200 : 0)
        | ((p & QFileDevice::ExeOwner) ? 0100 : 0) | ((p & QFileDevice::ReadGroup) ? 040 : 0)
        | ((p & QFileDevice::WriteGroup) ? 020 : 0) | ((p & QFileDevice::ExeGroup) ? 010 : 0)
        | ((p & QFileDevice::ReadOther) ? 04 : 0) | ((p & QFileDevice::WriteOther) ? 02 : 0)
        | ((p & QFileDevice::ExeOther) ? 01 : 0);
}

// Inverse of modeOf: bit i of mode selects bits[i], and the array runs from the lowest bit up. For
// example, 0644 is 420 = 256 + 128 + 32 + 4, so bits 8, 7, 5 and 2 give ReadOwner, WriteOwner,
// ReadGroup and ReadOther; bits above the ninth are ignored.
QFileDevice::Permissions permissionsFor(int mode)
{
    const QFileDevice::Permission bits[] = {QFileDevice::ExeOther, QFileDevice::WriteOther, QFileDevice::ReadOther,
                                            QFileDevice::ExeGroup, QFileDevice::WriteGroup, QFileDevice::ReadGroup,
                                            QFileDevice::ExeOwner, QFileDevice::WriteOwner, QFileDevice::ReadOwner};
    QFileDevice::Permissions out;
    for (int i = 0; i < 9; ++i)
        if (mode & (1 << i))
            out |= bits[i];
    return out;
}

QStringList entriesOf(const QString& dir)
{
    // Hidden and system entries count, so a dotfile such as .keep or a leftover temporary file
    // shows up; "." and ".." do not, so an empty folder gives an empty list, and names come
    // sorted.
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// A copy of a good backup archive with one more member after the others, as a crafted archive would hold it.
bool craftArchive(const QString& from, const QString& to, const QByteArray& path, int type, const QByteArray& linkTo)
{
    // The reader takes gzip-compressed tar, and the writer produces gzip-compressed restricted pax
    // tar, so the copy stays an archive of the same kind that restore reads.
    archive* in = archive_read_new();
    archive_read_support_filter_gzip(in);
    archive_read_support_format_tar(in);
    archive* out = archive_write_new();
    archive_write_add_filter_gzip(out);
    archive_write_set_format_pax_restricted(out);
    // ok chains every step: once one fails, the later writes are skipped, but the frees at the end
    // still run; 10240 is the read block size.
    bool ok = archive_read_open_filename(in, QFile::encodeName(from).constData(), 10240) == ARCHIVE_OK
        && archive_write_open_filename(out, QFile::encodeName(to).constData()) == ARCHIVE_OK;
    archive_entry* entry = nullptr;
    // Each original member is copied unchanged, header first and then its data block by block; a
    // data write counts only if it reports the whole block as written.
    while (ok && archive_read_next_header(in, &entry) == ARCHIVE_OK) {
        ok = archive_write_header(out, entry) == ARCHIVE_OK;
        const void* block;
        size_t size;
        la_int64_t offset;
        while (ok && archive_read_data_block(in, &block, &size, &offset) == ARCHIVE_OK)
            ok = archive_write_data(out, block, size) == la_ssize_t(size);
    }
    // The extra member takes one of three shapes: with type AE_IFLNK it is a symbolic link to
    // linkTo; as a regular type with a non-empty linkTo it is a hard link to linkTo with no body;
    // otherwise it is a regular file with the seven-byte body "escaped".
    archive_entry* bad = archive_entry_new();
    archive_entry_set_pathname(bad, path.constData());
    archive_entry_set_perm(bad, 0644);
    const QByteArray body = "escaped";
    if (type == AE_IFLNK) {
        archive_entry_set_filetype(bad, AE_IFLNK);
        archive_entry_set_symlink(bad, linkTo.constData());
    } else if (!linkTo.isEmpty()) {
        archive_entry_set_filetype(bad, AE_IFREG);
        archive_entry_set_hardlink(bad, linkTo.constData());
    } else {
        archive_entry_set_filetype(bad, AE_IFREG);
        archive_entry_set_size(bad, body.size());
    }
    ok = ok && archive_write_header(out, bad) == ARCHIVE_OK;
    // Only the plain regular file carries data, because a link member's header holds its whole
    // meaning.
    if (ok && type == AE_IFREG && linkTo.isEmpty())
        ok = archive_write_data(out, body.constData(), size_t(body.size())) == body.size();
    archive_entry_free(bad);
    // The close is evaluated before ok, so it always runs, even after an earlier failure, and ok
    // stays false if either the close or an earlier step failed.
    ok = archive_write_close(out) == ARCHIVE_OK && ok;
    archive_write_free(out);
    archive_read_free(in);
    return ok;
}

} // namespace

// QTest runs the private slots in the order they are declared. initTestCase must succeed first,
// because most tests restore goodBackup and all of them use the fixture's service.
class TestBackup : public QObject
{
    Q_OBJECT
    ServiceFixture f;
    // Holds every archive and restored folder the tests make; it is removed with the test object.
    QTemporaryDir scratch;
    // A backup of the fixture's data (one member with a photo), taken at the start.
    QString goodBackup;
    // Owned by main and outliving this object; make() hands out a new, empty PostgreSQL database.
    ScratchDatabases& databases;

    bool onPostgres() { return !f.service().usesSqlite(); }

    // An empty database to restore a PostgreSQL backup into ("" on SQLite, where the folder holds it).
    QString freshDatabase() { return onPostgres() ? databases.make() : QString(); }

public:
    explicit TestBackup(ScratchDatabases& scratchDatabases)
        : databases(scratchDatabases)
    {}

private:
    // --database is added only when a name is given, so on SQLite the restore gets just the
    // archive and the target folder.
    QStringList restoreArguments(const QString& archive, const QString& dir, const QString& database)
    {
        QStringList args{QStringLiteral("restore"), QStringLiteral("--from"), archive, QStringLiteral("--data-dir"),
                         dir};
        if (!database.isEmpty())
            args << QStringLiteral("--database") << database;
        return args;
    }

    // The database a restored folder is served from.
    static QString servedDatabase(const QString& dir, const QString& database)
    {
        // For example, a folder "d" with no database name is served from
        // "sqlite:d/zentara.sqlite".
        return database.isEmpty() ? QStringLiteral("sqlite:") + QDir(dir).filePath(QStringLiteral("zentara.sqlite"))
                                  : database;
    }

    // Runs as a separate process against the fixture's live folder and database while the fixture
    // service goes on serving.
    static Run backUp(const ServiceProcess& service, const QString& to)
    {
        return tool({QStringLiteral("backup"), QStringLiteral("--data-dir"), service.dataDir(),
                     QStringLiteral("--database"), service.database(), QStringLiteral("--to"), to});
    }

private slots:
    void initTestCase()
    {
        // The steps run in order: the scratch folder exists, the fixture is up, and on PostgreSQL
        // a missing pg_dump skips the whole test case; only then is a member added and the backup
        // taken, so goodBackup contains that member.
        QVERIFY(scratch.isValid());
        QVERIFY(f.setUp());
        if (onPostgres() && QStandardPaths::findExecutable(QStringLiteral("pg_dump")).isEmpty())
            QSKIP("PostgreSQL backups need pg_dump, which is not installed");
        QVERIFY(!f.addMember(f.gymA(), QStringLiteral("Kept Member"), QStringLiteral("02 Mar, 2026")).isEmpty());
        goodBackup = scratch.filePath(QStringLiteral("good.tar.gz"));
        const Run made = backUp(f.service(), goodBackup);
        QVERIFY2(made.exitCode == 0, qPrintable(made.out + made.err));
    }

    // Stops the fixture's service once, after every test has run.
    void cleanupTestCase() { f.service().stop(); }

    // 50 desks write (members with photos, expenses; some delete members too) while a backup is taken
    // from another process;
    // the backup restored into a fresh folder (and database) is served: every write acknowledged
    // before the backup began is there, photos open, sign-ins work, the folder checks clean.
    void backupWhileFiftyClientsWrite()
    {
        // Of the 50 desks, those with c % 5 == 4 (4, 9, …, 49, ten in all) churn members; the
        // other forty make acknowledged writes.
        constexpr int clients = 50;
        // One write the service answered with 200: a member or an expense, its unique name, and
        // clock nanoseconds taken when the answer arrived.
        struct Ack
        {
            bool member;
            QString name;
            qint64 at;
        };
        // Guards both acks and failures, which every desk thread appends to.
        QMutex acksMutex;
        QList<Ack> acks;
        QList<int> failures;
        // Read at the top of each desk loop, so setting it ends every loop after its current
        // round, or after 400 rounds at most.
        std::atomic<bool> stop{false};
        QElapsedTimer clock;
        clock.start();
        const QString base = f.service().baseUrl();
        const QString gym = f.gymA();
        const QByteArray photo = ServiceFixture::png();
        std::vector<std::unique_ptr<QThread>> threads;
        for (int c = 0; c < clients; ++c) {
            // The lambda captures c by value and everything else by reference; each thread has its
            // own HttpClient.
            threads.emplace_back(QThread::create([&, c] {
                HttpClient http(base);
                // Every fifth desk registers members, gives them a new photo and deletes them again: photos
                // come and go while the backup copies them.
                if (c % 5 == 4) {
                    // Churned members are deleted again, so they are never recorded as acks; only
                    // their non-200 statuses are kept, for the failure check.
                    for (int i = 0; !stop && i < 400; ++i) {
                        const QString name = QStringLiteral("churn%1-%2").arg(c).arg(i);
                        HttpClient::Params form = ServiceFixture::memberForm(gym, name, QStringLiteral("02 Mar, 2026"));
                        const auto added = http.postForm(QStringLiteral("addStudent"), form, photo);
                        const QString id = added.json.value(QStringLiteral("id")).toString();
                        // The edit sends the add form again, plus the id from the add answer, a
                        // date and the active flag.
                        form << qMakePair(QStringLiteral("id"), id)
                             << qMakePair(QStringLiteral("date"), QStringLiteral("02 Mar, 2026"))
                             << qMakePair(QStringLiteral("isActive"), QStringLiteral("1"));
                        const int edited = http.postForm(QStringLiteral("editStudent"), form, photo).status;
                        const int deleted
                            = http.get(QStringLiteral("deleteStudent"), {{"id", id}, {"image", "x"}, {"gymId", gym}})
                                  .status;
                        // The lock is taken only after all three requests, so desks do not wait on
                        // each other's HTTP calls.
                        QMutexLocker lock(&acksMutex);
                        for (const int status : {added.status, edited, deleted})
                            if (status != 200)
                                failures.append(status);
                    }
                    return;
                }
                // Even rounds add a member with the photo, odd rounds add an expense; the name
                // w<desk>-<round> is unique across all desks.
                for (int i = 0; !stop && i < 400; ++i) {
                    const QString name = QStringLiteral("w%1-%2").arg(c).arg(i);
                    const bool member = i % 2 == 0;
                    const HttpClient::Answer a = member
                        ? http.postForm(QStringLiteral("addStudent"),
                                        ServiceFixture::memberForm(gym, name, QStringLiteral("02 Mar, 2026")), photo)
                        : http.get(QStringLiteral("addExpence"),
                                   {{"name", name},
                                    {"amount", "100"},
                                    {"month", "March"},
                                    {"year", "2026"},
                                    {"date", "03 Mar, 2026"},
                                    {"gymId", gym}});
                    // Taken after the answer, so any ack stamped before began was surely
                    // acknowledged before the backup process started.
                    const qint64 at = clock.nsecsElapsed();
                    QMutexLocker lock(&acksMutex);
                    if (a.status == 200)
                        acks.append({member, name, at});
                    else
                        failures.append(a.status);
                }
            }));
            threads.back()->start();
        }
        const auto acked = [&] {
            QMutexLocker lock(&acksMutex);
            return acks.size();
        };
        // Waits up to two minutes for 200 acknowledged writes, so the backup starts while data and
        // writes are already flowing; because desks alternate kinds, both kinds are acknowledged
        // by then.
        QTRY_VERIFY_WITH_TIMEOUT(acked() >= 200, 120000);

        // Writes acknowledged before this moment must be in the archive; later ones may or may not
        // be, and are not checked.
        const qint64 began = clock.nsecsElapsed();
        const QString archive = scratch.filePath(QStringLiteral("busy.tar.gz"));
        const Run made = backUp(f.service(), archive);
        // The desks go on a little after it ended too.
        QTest::qWait(200);
        // The flag is set first, then each thread is joined with a two-minute limit.
        stop = true;
        for (auto& thread : threads)
            QVERIFY(thread->wait(120000));
        QVERIFY2(made.exitCode == 0, qPrintable(made.out + made.err));
        // Only the owner may read or write the archive.
        QCOMPARE(modeOf(archive), 0600);
        // Any refused write from any desk fails the test; the message gives the count and the
        // first status.
        QVERIFY2(failures.isEmpty(),
                 qPrintable(QStringLiteral("%1 writes refused, first %2").arg(failures.size()).arg(failures.value(0))));
        // Only writes stamped before began are expected in the restored data, split by kind.
        QSet<QString> membersBefore;
        QSet<QString> expensesBefore;
        for (const Ack& ack : std::as_const(acks))
            if (ack.at < began)
                (ack.member ? membersBefore : expensesBefore).insert(ack.name);
        QVERIFY(!membersBefore.isEmpty() && !expensesBefore.isEmpty());

        // Restores into a folder that does not yet exist and, on PostgreSQL, an empty database; on
        // SQLite the database name is empty.
        const QString dir = scratch.filePath(QStringLiteral("busy-restored"));
        const QString database = freshDatabase();
        const Run restored = tool(restoreArguments(archive, dir, database));
        QVERIFY2(restored.exitCode == 0, qPrintable(restored.out + restored.err));
        // The check is pointed at the same database the restored folder will be served from.
        const Run checked = tool({QStringLiteral("check"), QStringLiteral("--data-dir"), dir,
                                  QStringLiteral("--database"), servedDatabase(dir, database)});
        QVERIFY2(checked.exitCode == 0, qPrintable(checked.out + checked.err));
        if (!onPostgres())
            QVERIFY2(checked.out.contains(QStringLiteral("passes SQLite's integrity check")), qPrintable(checked.out));

        // A second service serves the restored copy, separate from the fixture.
        ServiceProcess served(dir, servedDatabase(dir, database));
        QVERIFY(served.start());
        HttpClient http(served.baseUrl());
        const auto students = http.get(QStringLiteral("getAllStudents"), {{"gymId", gym}});
        QCOMPARE(students.status, 200);
        QSet<QString> members;
        for (const QJsonValue& v : students.json.value(QStringLiteral("data")).toArray()) {
            const QJsonObject m = v.toObject();
            members.insert(m.value(QStringLiteral("name")).toString());
            // Every photo a member names opens.
            const auto image = http.getRaw("/Test/" + m.value(QStringLiteral("image_url")).toString().toUtf8());
            QVERIFY2(image.status == 200 && image.body == photo,
                     qPrintable(m.value(QStringLiteral("image_url")).toString()));
        }
        // The set difference leaves the names acknowledged before the backup that the restored
        // service does not list; members added later may also be listed, which is allowed.
        const QSet<QString> lostMembers = membersBefore - members;
        QVERIFY2(lostMembers.isEmpty(), qPrintable(QStringList(lostMembers.values()).join(' ')));
        // The member from initTestCase must also be there.
        QVERIFY(members.contains(QStringLiteral("Kept Member")));
        QSet<QString> expenses;
        for (const QJsonValue& v :
             http.get(QStringLiteral("getExpences"), {{"month", "March"}, {"year", "2026"}, {"gymId", gym}})
                 .json.value(QStringLiteral("data"))
                 .toArray())
            expenses.insert(v.toObject().value(QStringLiteral("name")).toString());
        const QSet<QString> lostExpenses = expensesBefore - expenses;
        QVERIFY2(lostExpenses.isEmpty(), qPrintable(QStringList(lostExpenses.values()).join(' ')));

        // Sign-ins: the gym account's hash and the admin's password sealed under the restored secret.key.
        QCOMPARE(http.get(QStringLiteral("zentaraLogin"),
                          {{"username", "owner"}, {"password", "gym-pass-1"}, {"gymId", gym}})
                     .status,
                 200);
        QCOMPARE(
            http.get(QStringLiteral("adminLogin"), {{"username", "boss"}, {"password", "boss-pass-1"}, {"gymId", gym}})
                .status,
            200);
        // And it takes writes again (on PostgreSQL: its id sequences came along).
        QCOMPARE(http.get(QStringLiteral("addExpence"),
                          {{"name", "after restore"},
                           {"amount", "5"},
                           {"month", "March"},
                           {"year", "2026"},
                           {"date", "04 Mar, 2026"},
                           {"gymId", gym}})
                     .status,
                 200);
        QCOMPARE(http.postForm(QStringLiteral("addStudent"),
                               ServiceFixture::memberForm(gym, QStringLiteral("Still Writing"),
                                                          QStringLiteral("05 Mar, 2026")),
                               photo)
                     .status,
                 200);
        // Stops the restored copy's service before the scratch folder goes away.
        served.stop();
    }

    // Each row leaves one entry in the target folder: a regular file, a dotfile (entriesOf lists
    // hidden entries), or an empty subfolder. Each of them alone must make the folder count as in
    // use.
    void restoreRefusesFolderInUse_data()
    {
        QTest::addColumn<QString>("present");
        QTest::addColumn<bool>("folder");
        QTest::newRow("a file") << "notes.txt" << false;
        QTest::newRow("a hidden file") << ".keep" << false;
        QTest::newRow("an empty folder") << "photos" << true;
    }

    void restoreRefusesFolderInUse()
    {
        QFETCH(QString, present);
        QFETCH(bool, folder);
        // A folder per row, named by the data tag.
        const QString dir = scratch.filePath(QStringLiteral("in-use-") + QTest::currentDataTag());
        QVERIFY(QDir().mkpath(dir));
        const QString path = QDir(dir).filePath(present);
        if (folder) {
            QVERIFY(QDir().mkdir(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("mine");
        }
        // On PostgreSQL the database is fresh and empty, so the refusal can come from the folder
        // alone.
        const Run refused = tool(restoreArguments(goodBackup, dir, freshDatabase()));
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains(QStringLiteral("is not empty")), qPrintable(refused.err));
        // After the refusal the folder holds exactly the one entry it had, and the file keeps its
        // content "mine".
        QCOMPARE(entriesOf(dir), QStringList{present});
        if (!folder) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("mine"));
        }
    }

    // Each row gives the extra member's path, its type, its link target (empty for a plain file)
    // and a phrase the error must contain.
    void restoreRefusesUnsafeMembers_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("linkTo");
        QTest::addColumn<QString>("said");
        QTest::newRow("parent") << QByteArray("../escaped.txt") << int(AE_IFREG) << QByteArray()
                                << "leads out of the folder";
        QTest::newRow("up from inside") << QByteArray("photos/../../escaped.txt") << int(AE_IFREG) << QByteArray()
                                        << "leads out of the folder";
        // An absolute path inside scratch, so a file written there would be found by the last
        // check of the test.
        QTest::newRow("absolute") << QFile::encodeName(scratch.filePath(QStringLiteral("escaped.txt"))) << int(AE_IFREG)
                                  << QByteArray() << "an absolute path";
        // The link rows use names shaped like photo names (32 hex digits and .png), so only the
        // member's type can be the reason for refusal.
        QTest::newRow("symbolic link") << QByteArray("photos/0123456789abcdef0123456789abcdef.png") << int(AE_IFLNK)
                                       << QByteArray("/etc/passwd") << "a link";
        QTest::newRow("hard link") << QByteArray("photos/fedcba9876543210fedcba9876543210.png") << int(AE_IFREG)
                                   << QByteArray("secret.key") << "a link";
        QTest::newRow("unknown name") << QByteArray("run.sh") << int(AE_IFREG) << QByteArray()
                                      << "which a zentara-service backup never does";
    }

    void restoreRefusesUnsafeMembers()
    {
        QFETCH(QByteArray, path);
        QFETCH(int, type);
        QFETCH(QByteArray, linkTo);
        QFETCH(QString, said);
        // A folder per row, named by the hash of the data tag, so each row starts from its own
        // empty place.
        const QString place
            = scratch.filePath(QStringLiteral("unsafe-%1").arg(qHash(QString::fromLatin1(QTest::currentDataTag()))));
        QVERIFY(QDir().mkpath(place));
        const QString archive = QDir(place).filePath(QStringLiteral("crafted.tar.gz"));
        // The crafted archive is the good backup plus the row's member at the end.
        QVERIFY(craftArchive(goodBackup, archive, path, type, linkTo));
        const QString dir = QDir(place).filePath(QStringLiteral("data"));
        const Run refused = tool(restoreArguments(archive, dir, freshDatabase()));
        QCOMPARE(refused.exitCode, 1);
        // The error must contain both the row's phrase and the offending path.
        QVERIFY2(refused.err.contains(said) && refused.err.contains(QString::fromUtf8(path)), qPrintable(refused.err));
        // Nothing of it stays: not the folder it would have made, nor anything beside it.
        QVERIFY(!QFileInfo::exists(dir));
        // "../escaped.txt" and "photos/../../escaped.txt", resolved from place/data, would both
        // land at place/escaped.txt; this check would catch that.
        QCOMPARE(entriesOf(place), QStringList{QStringLiteral("crafted.tar.gz")});
        QVERIFY(!QFileInfo::exists(scratch.filePath(QStringLiteral("escaped.txt"))));
    }

    // The archive is a plain tar.gz: unpacked and packed again with the system's tar, it still restores.
    void restoreTakesAnArchiveRepackedWithTar()
    {
        // The system tar unpacks the backup, and manifest.json must sit at its top level.
        const QString unpacked = scratch.filePath(QStringLiteral("by-hand"));
        QVERIFY(QDir().mkpath(unpacked));
        QProcess tar;
        tar.start(QStringLiteral("tar"), {QStringLiteral("-xzf"), goodBackup, QStringLiteral("-C"), unpacked});
        QVERIFY(tar.waitForFinished(60000) && tar.exitCode() == 0);
        QVERIFY(QFileInfo(QDir(unpacked).filePath(QStringLiteral("manifest.json"))).isFile());
        const QString repacked = scratch.filePath(QStringLiteral("by-hand.tar.gz"));
        // Packing "." from the unpacked folder gives members with a "./" prefix, which restore
        // must also accept.
        tar.start(QStringLiteral("tar"),
                  {QStringLiteral("-czf"), repacked, QStringLiteral("-C"), unpacked, QStringLiteral(".")});
        QVERIFY(tar.waitForFinished(60000) && tar.exitCode() == 0);
        const QString dir = scratch.filePath(QStringLiteral("by-hand-restored"));
        const Run restored = tool(restoreArguments(repacked, dir, freshDatabase()));
        QVERIFY2(restored.exitCode == 0, qPrintable(restored.out + restored.err));
        // The restore sets the modes itself, whatever tar kept: 0700 for the folder and 0600 for
        // secret.key; the one photo is the photo of the member added in initTestCase.
        QCOMPARE(modeOf(dir), 0700);
        QCOMPARE(modeOf(QDir(dir).filePath(QStringLiteral("secret.key"))), 0600);
        QCOMPARE(entriesOf(QDir(dir).filePath(QStringLiteral("photos"))).size(), 1);
    }

    // fault is a small command read by checkFindsFaults: empty for none, "remove photo", "replace
    // secret.key", or "chmod <target> <octal mode>", where the target "photo" means the first
    // photo by name. said is text that must appear in the output.
    void checkFindsFaults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("said");
        QTest::newRow("none") << ""
                              << "No problems found";
        QTest::newRow("missing photo") << "remove photo"
                                       << "is missing (named by member";
        QTest::newRow("secret.key readable by others") << "chmod secret.key 0644"
                                                       << "secret.key has mode 0644; it must be 0600";
        QTest::newRow("database readable by the group") << "chmod zentara.sqlite 0640"
                                                        << "zentara.sqlite has mode 0640; it must be 0600";
        QTest::newRow("photos folder open") << "chmod photos 0755"
                                            << "photos has mode 0755; it must be 0700";
        QTest::newRow("data folder open") << "chmod . 0711"
                                          << "has mode 0711; it must be 0700";
        QTest::newRow("photo readable by others") << "chmod photo 0644"
                                                  << "photos in";
        QTest::newRow("another key") << "replace secret.key"
                                     << "secret.key does not open the stored passwords";
    }

    // On a SQLite folder of the demo gym (the checks of photos and modes are the same on PostgreSQL).
    void checkFindsFaults()
    {
        QFETCH(QString, fault);
        QFETCH(QString, said);
        // A folder per row, named by the hash of the data tag; demo creates it as a new SQLite
        // folder.
        const QString dir
            = scratch.filePath(QStringLiteral("check-%1").arg(qHash(QString::fromLatin1(QTest::currentDataTag()))));
        const Run demo = tool({QStringLiteral("demo"), QStringLiteral("--data-dir"), dir});
        QVERIFY2(demo.exitCode == 0, qPrintable(demo.err));
        const QDir data(dir);
        // The first photo by name; demo must have made at least one.
        const QString firstPhoto = entriesOf(data.filePath(QStringLiteral("photos"))).value(0);
        QVERIFY(!firstPhoto.isEmpty());
        const QStringList words = fault.split(' ');
        if (fault == QLatin1String("remove photo")) {
            QVERIFY(QFile::remove(data.filePath(QStringLiteral("photos/") + firstPhoto)));
            // The expected text is narrowed to the exact file that was removed.
            said = QStringLiteral("photos/%1 is missing (named by member").arg(firstPhoto);
        } else if (fault == QLatin1String("replace secret.key")) {
            QFile key(data.filePath(QStringLiteral("secret.key")));
            QVERIFY(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Overwrites the key with 32 other bytes, so the stored passwords no longer open with
            // it.
            key.write(QByteArray(32, 'k'));
        } else if (!fault.isEmpty()) {
            // words[1] is the target and words[2] the mode read in base 8. For example, "0644"
            // gives 420, which permissionsFor turns into rw-r--r--; the target "." is the data
            // folder itself.
            const QString target
                = words.at(1) == QLatin1String("photo") ? QStringLiteral("photos/") + firstPhoto : words.at(1);
            QVERIFY(QFile::setPermissions(data.filePath(target), permissionsFor(words.at(2).toInt(nullptr, 8))));
        }
        const Run checked = tool({QStringLiteral("check"), QStringLiteral("--data-dir"), dir});
        // A clean folder exits 0, and each injected fault must give exit 1 and exactly one
        // reported problem.
        QCOMPARE(checked.exitCode, fault.isEmpty() ? 0 : 1);
        QVERIFY2(checked.out.contains(said), qPrintable(checked.out));
        if (!fault.isEmpty())
            QVERIFY2(checked.out.contains(QStringLiteral("Problems found in %1: 1").arg(dir)), qPrintable(checked.out));
        // The check changes nothing, also not a mode it finds wrong.
        if (fault.startsWith(QLatin1String("chmod")) && words.at(1) != QLatin1String("photo"))
            QCOMPARE(QString::number(modeOf(data.filePath(words.at(1))), 8), words.at(2).mid(1));
    }

    // serve --backup-dir --backup-every --keep: backups on a timer while requests are answered, the
    // newest kept, one line each without a secret; a kept one restores.
    void scheduledBackups()
    {
        // A data folder and database of its own, so the timed backups and their removals touch
        // nothing of the fixture.
        const QString dataDir = scratch.filePath(QStringLiteral("timed-data"));
        ServiceProcess service(dataDir,
                               onPostgres() ? databases.make()
                                            : QStringLiteral("sqlite:")
                                       + QDir(dataDir).filePath(QStringLiteral("zentara.sqlite")));
        const QString gym = service.addGym(QStringLiteral("timed"));
        QVERIFY(!gym.isEmpty());
        const QString folder = scratch.filePath(QStringLiteral("timed-backups"));
        // 0.0005 hours: 1.8 s.
        service.setServeOptions({QStringLiteral("--backup-dir"), folder, QStringLiteral("--backup-every"),
                                 QStringLiteral("0.0005"), QStringLiteral("--keep"), QStringLiteral("2")});
        QVERIFY(service.start());
        HttpClient http(service.baseUrl());
        // Captures the path and the byte count from each line that reports a backup written.
        static const QRegularExpression written(QStringLiteral(R"(Backup written: (\S+) \((\d+) bytes, [\d.]+ s\))"));
        QElapsedTimer waited;
        waited.start();
        // Loops until three backups are written, signing in on each round to show that requests
        // are answered between backups; after two minutes the test fails and prints the output.
        while (service.serverOutput().count(QStringLiteral("Backup written:")) < 3) {
            QVERIFY2(waited.elapsed() < 120000, qPrintable(service.serverOutput()));
            QCOMPARE(http.get(QStringLiteral("zentaraLogin"),
                              {{"username", "owner"}, {"password", "gym-pass-1"}, {"gymId", gym}})
                         .status,
                     200);
            QTest::qWait(100);
        }
        service.stop();
        // Read after the stop, so it holds every line the service printed.
        const QString log = service.serverOutput();
        QVERIFY2(!log.contains(QStringLiteral("gym-pass-1")) && !log.contains(QStringLiteral("boss-pass-1")),
                 qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("Backup removed:")), qPrintable(log));
        // Only the newest two, whole: no temporary file or folder of a backup cut short by the stop.
        const QStringList kept = entriesOf(folder);
        QCOMPARE(kept.size(), 2);
        QStringList logged;
        // Backup names in the order they were logged; the last two must equal the folder's
        // entries, which come sorted by name, so this holds only if name order matches the order
        // the backups were written.
        for (auto match = written.globalMatch(log); match.hasNext();)
            logged.append(QFileInfo(match.next().captured(1)).fileName());
        QCOMPARE(kept, logged.mid(logged.size() - 2));
        for (const QString& name : kept) {
            QVERIFY(
                QRegularExpression(QStringLiteral(R"(^zentara-backup-\d{8}-\d{6}\.tar\.gz$)")).match(name).hasMatch());
            QCOMPARE(modeOf(QDir(folder).filePath(name)), 0600);
        }
        const QString dir = scratch.filePath(QStringLiteral("timed-restored"));
        // The last name in sorted order is restored into a new folder and, on PostgreSQL, a fresh
        // database.
        const Run restored = tool(restoreArguments(QDir(folder).filePath(kept.last()), dir, freshDatabase()));
        QVERIFY2(restored.exitCode == 0, qPrintable(restored.out + restored.err));
    }

    // Without pg_dump a PostgreSQL backup says what is missing.
    void postgresBackupNeedsPgDump()
    {
        if (!onPostgres())
            QSKIP("the service runs on SQLite here");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // PATH names a folder that is never created, so the backup finds no program on it, pg_dump
        // included.
        env.insert(QStringLiteral("PATH"), scratch.filePath(QStringLiteral("no-programs")));
        const QString to = scratch.filePath(QStringLiteral("no-dump.tar.gz"));
        const Run refused = tool({QStringLiteral("backup"), QStringLiteral("--data-dir"), f.service().dataDir(),
                                  QStringLiteral("--database"), f.service().database(), QStringLiteral("--to"), to},
                                 env);
        // The refusal exits with 1, names what is missing, and leaves no archive at the target
        // path.
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains(QStringLiteral("pg_dump is not installed")), qPrintable(refused.err));
        QVERIFY(!QFileInfo::exists(to));
    }
};

// On PostgreSQL the program gets a database of its own: a backup holds the whole database, and the
// photos of other programs' gyms are not in this program's data folders.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Built from the environment variable; when it can make databases, the test runs against
    // PostgreSQL.
    ScratchDatabases databases(qEnvironmentVariable("ZENTARA_TEST_DATABASE"));
    if (databases.available()) {
        // Failing to get a database of its own ends the program with 1 before any test runs.
        const QString own = databases.make();
        if (own.isEmpty())
            return 1;
        // The variable is replaced before TestBackup, and with it its fixture, is constructed on
        // the next line.
        qputenv("ZENTARA_TEST_DATABASE", own.toUtf8());
    }
    TestBackup test(databases);
    // Runs the private slots of the test object, passing on the command-line arguments, and
    // returns QTest's result.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_backup.moc"
