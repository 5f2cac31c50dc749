/*
 * Restores a backup archive into an empty or new data folder, staging everything first. run
 * refuses a bad target, then unpacks each tar member, vetted by placeFor, into a temporary folder
 * inside the target. It reads the manifest, checks the database (SQLite's integrity check, or
 * pg_restore into an empty PostgreSQL database) and compares row counts through verifyRows. Only
 * then are zentara.sqlite, secret.key and photos renamed into place. Any throw removes what was
 * moved and, when run created the folder and it is left empty, the folder itself.
 */
#include "DataRestore.h"

#include "Database.h"
#include "DatabaseContents.h"
#include "PostgresTools.h"
#include "Schema.h"
#include "ScopedConnection.h"
#include "TarReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

// Files get mode 0600 and folders 0700, the modes the backup check expects.
constexpr auto kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr auto kOwnerOnlyFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

[[noreturn]] void refuse(const QString& why)
{
    throw std::runtime_error(why.toStdString());
}

// Where a member of the archive may go inside the folder ("" for the folder itself), or a refusal naming it.
QString placeFor(const TarReader::Member& member)
{
    // member.path is kept unchanged for the messages; only this copy is normalised.
    QString path = member.path;
    // An archive made by hand from inside a folder ("tar -czf FILE -C DIR .") names its members "./...".
    while (path.startsWith(QLatin1String("./")))
        path = path.mid(2);
    // The archive's own root entry ("./" or ".") maps to "" and is skipped by the caller.
    if (member.kind == TarReader::Member::Kind::Folder && (path.isEmpty() || path == QLatin1String(".")))
        return {};
    const QString shown = QStringLiteral("\"%1\"").arg(member.path);
    // Both separators and drive letters such as "C:" are tested, so an absolute path from any
    // platform is refused.
    if (path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\'))
        || QRegularExpression(QStringLiteral("^[A-Za-z]:")).match(path).hasMatch())
        refuse(QStringLiteral("the archive holds %1, an absolute path; nothing was restored").arg(shown));
    // Splitting on both separators catches "a/../b" as well as "photos\..\x".
    const QStringList parts = path.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    if (parts.contains(QLatin1String("..")))
        refuse(QStringLiteral("the archive holds %1, which leads out of the folder; nothing was restored").arg(shown));
    if (member.kind == TarReader::Member::Kind::Link)
        refuse(QStringLiteral("the archive holds %1, a link; nothing was restored").arg(shown));
    if (member.kind == TarReader::Member::Kind::Other)
        refuse(QStringLiteral("the archive holds %1, which is neither a file nor a folder; nothing was restored")
                   .arg(shown));
    // "photos/" becomes "photos", the one folder accepted below.
    if (member.kind == TarReader::Member::Kind::Folder && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    static const QSet<QString> topFiles{QStringLiteral("manifest.json"), QStringLiteral("zentara.sqlite"),
                                        QStringLiteral("database.pgdump"), QStringLiteral("secret.key")};
    // Exactly one level below photos/, and the first character may not be a dot: "photos/a.jpg"
    // passes, while "photos/.x" and "photos/sub/a.jpg" are refused.
    static const QRegularExpression photoName(QStringLiteral("^photos/[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
    const bool file = member.kind == TarReader::Member::Kind::File;
    if ((file && (topFiles.contains(path) || photoName.match(path).hasMatch()))
        || (!file && path == QLatin1String("photos")))
        return path;
    refuse(QStringLiteral("the archive holds %1, which a zentara-service backup never does; nothing was restored")
               .arg(shown));
}

// Hidden and system entries count, so a folder holding only a dot file is not empty.
bool isEmptyFolder(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty();
}

qint64 verifyRows(const QSqlDatabase& db, const BackupManifest& manifest)
{
    // A table missing from the database reads as -1, which never equals a count, so a missing
    // table is refused; the message shows 0 for it.
    const QMap<QString, qint64> rows = DatabaseContents::rowCounts(db);
    qint64 total = 0;
    for (auto it = manifest.rows.begin(); it != manifest.rows.end(); ++it) {
        if (rows.value(it.key(), -1) != it.value())
            refuse(QStringLiteral("the restored table %1 holds %2 rows, the backup says %3; the archive is damaged")
                       .arg(it.key())
                       .arg(rows.value(it.key(), 0))
                       .arg(it.value()));
        // The total is the sum of the manifest's counts, which at this point equal the database's.
        total += it.value();
    }
    return total;
}

} // namespace

DataRestore::Result DataRestore::run(const QString& archivePath, const QString& dataDir, const QString& databaseUrl)
{
    if (!QFileInfo(archivePath).isFile())
        refuse(QStringLiteral("there is no backup file %1").arg(archivePath));
    const QFileInfo target(dataDir);
    if (target.exists() && !target.isDir())
        refuse(QStringLiteral("%1 is not a folder").arg(dataDir));
    if (target.exists() && !isEmptyFolder(dataDir))
        refuse(QStringLiteral("%1 is not empty; a backup is restored only into an empty or new folder, "
                              "so that nothing there is overwritten")
                   .arg(dataDir));
    // Recorded before mkpath, so the cleanup below removes only a folder this call created.
    const bool madeFolder = !target.exists();
    if (!QDir().mkpath(dataDir))
        refuse(QStringLiteral("cannot create the folder %1").arg(dataDir));
    // Applied to an existing empty folder as well as a new one.
    QFile::setPermissions(dataDir, kOwnerOnlyFolder);

    try {
        // Everything is unpacked and checked in a folder of its own inside the target, then moved into place.
        QTemporaryDir staging(QDir(dataDir).filePath(QStringLiteral(".restoring-XXXXXX")));
        if (!staging.isValid())
            refuse(QStringLiteral("cannot create a folder in %1: %2").arg(dataDir, staging.errorString()));
        const QDir stage(staging.path());
        TarReader reader(archivePath);
        QSet<QString> seen;
        // Every member is checked before its data is written, and the first refusal aborts the
        // whole restore.
        while (const auto member = reader.next()) {
            const QString place = placeFor(*member);
            if (place.isEmpty())
                continue;
            const QString path = stage.filePath(place);
            // A repeated folder entry is harmless; only files are checked for duplicates.
            if (member->kind == TarReader::Member::Kind::Folder) {
                if (!QDir().mkpath(path))
                    refuse(QStringLiteral("cannot create %1").arg(path));
                QFile::setPermissions(path, kOwnerOnlyFolder);
                continue;
            }
            if (seen.contains(place))
                refuse(QStringLiteral("the archive holds \"%1\" twice; nothing was restored").arg(place));
            seen.insert(place);
            // Creates photos/ when the archive names a photo without a folder entry for it.
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile out(path);
            // NewOnly fails on an existing file, a second guard next to seen.
            if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnlyFile))
                refuse(QStringLiteral("cannot write %1: %2").arg(path, out.errorString()));
            reader.copyTo(out);
            if (!out.flush())
                refuse(QStringLiteral("cannot write %1: %2").arg(path, out.errorString()));
        }

        // Read only after all members are unpacked, so the manifest may sit anywhere in the
        // archive.
        QFile manifestFile(stage.filePath(QStringLiteral("manifest.json")));
        if (!manifestFile.open(QIODevice::ReadOnly))
            refuse(QStringLiteral("%1 holds no manifest.json: it is not a zentara-service backup").arg(archivePath));
        Result result;
        result.manifest = BackupManifest::fromJson(manifestFile.readAll());
        const BackupManifest& manifest = result.manifest;
        if (manifest.schemaVersion > Schema::currentVersion)
            refuse(QStringLiteral("the backup holds schema version %1, made by a newer zentara-service; "
                                  "restore it with that version")
                       .arg(manifest.schemaVersion));
        // placeFor admits only zentara.sqlite or database.pgdump as a database file, so a manifest
        // naming anything else fails here.
        for (const QString& needed : {manifest.databaseFile, QStringLiteral("secret.key")})
            if (!seen.contains(needed))
                refuse(QStringLiteral("the archive holds no %1; it is incomplete").arg(needed));
        // Ensures photos/ exists for the rename below, even for a backup without photos.
        QDir().mkpath(stage.filePath(QStringLiteral("photos")));

        const QString dumped = stage.filePath(manifest.databaseFile);
        if (manifest.engine == QLatin1String("sqlite")) {
            // A SQLite backup always becomes the folder's zentara.sqlite, so any database url is
            // refused.
            if (!databaseUrl.isEmpty())
                refuse(QStringLiteral("this backup holds a SQLite database, which is restored as zentara.sqlite "
                                      "of the data folder: leave out --database"));
            const ScopedConnection restored(dumped, false);
            QSqlQuery check(restored.db());
            // The first row must read "ok"; a failed exec or an empty answer is refused as well.
            if (!check.exec(QStringLiteral("PRAGMA integrity_check")) || !check.next()
                || check.value(0).toString() != QLatin1String("ok"))
                refuse(QStringLiteral("the database in the archive is damaged (integrity check: %1)")
                           .arg(check.value(0).toString()));
            check.finish();
            result.rows = verifyRows(restored.db(), manifest);
        } else {
            if (!databaseUrl.startsWith(QLatin1String("postgres")))
                refuse(QStringLiteral("this backup holds a PostgreSQL database: name the empty database to restore "
                                      "it into with --database postgresql://USER@HOST:PORT/DB"));
            const Database database(databaseUrl, dataDir);
            const QString pgRestore = PostgresTools::find(QStringLiteral("pg_restore"));
            {
                // The scope closes this connection before pg_restore runs.
                const ScopedConnection before(database.server());
                if (!DatabaseContents::rowCounts(before.db()).isEmpty())
                    refuse(QStringLiteral("the database %1 already holds tables; a backup is restored only into an "
                                          "empty database")
                               .arg(database.describe()));
            }
            // One transaction: a failure leaves the database empty, as it was.
            PostgresTools::run(pgRestore,
                               {QStringLiteral("--exit-on-error"), QStringLiteral("--single-transaction"),
                                QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"),
                                PostgresTools::dbnameArgument(database.server()), dumped},
                               database.server());
            // A fresh connection counts the rows that pg_restore wrote.
            const ScopedConnection restored(database.server());
            result.rows = verifyRows(restored.db(), manifest);
        }

        // Into place, each with its owner-only mode.
        QStringList moved{QStringLiteral("secret.key"), QStringLiteral("photos")};
        // For PostgreSQL the dump is not moved; it is deleted with the staging folder.
        if (manifest.engine == QLatin1String("sqlite"))
            moved.prepend(QStringLiteral("zentara.sqlite"));
        QFile::setPermissions(stage.filePath(QStringLiteral("photos")), kOwnerOnlyFolder);
        // The target held nothing but the staging folder, so each name is free; a failed rename
        // throws into the cleanup.
        for (const QString& name : std::as_const(moved))
            if (!QDir().rename(stage.filePath(name), QDir(dataDir).filePath(name)))
                refuse(QStringLiteral("cannot move %1 into %2").arg(name, dataDir));
        return result;
    } catch (...) {
        // Nothing half restored stays behind: what was moved already goes again.
        for (const QString& name : {QStringLiteral("zentara.sqlite"), QStringLiteral("secret.key")})
            QFile::remove(QDir(dataDir).filePath(name));
        QDir(QDir(dataDir).filePath(QStringLiteral("photos"))).removeRecursively();
        // A folder that existed before is left in place, even when empty.
        if (madeFolder && isEmptyFolder(dataDir))
            QDir().rmdir(dataDir);
        // The caller gets the original exception.
        throw;
    }
}
