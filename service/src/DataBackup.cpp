/*
 * Writes one backup archive of a data folder while the service may keep running. It first checks
 * the folder and secret.key, then takes a database snapshot into a private staging folder beside
 * the target, while PhotoCapture fills a held folder inside the data folder. Through TarWriter it
 * then writes the database copy, secret.key, the sorted photos and a manifest, and commits last.
 * The optional stop flag is polled between steps; a stop ends the backup by throwing.
 */
#include "DataBackup.h"

#include "Database.h"
#include "DatabaseSnapshot.h"
#include "PhotoCapture.h"
#include "TarWriter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <stdexcept>

namespace {

// A null flag means the backup cannot be stopped; a set flag aborts through the same exception
// path as any other failure.
void checkStop(const std::atomic<bool>* stop)
{
    if (stop && stop->load())
        throw std::runtime_error("the backup was stopped");
}

} // namespace

DataBackup::Result DataBackup::write(Database& db, const QString& dataDir, const QString& target,
                                     const std::atomic<bool>* stop)
{
    QElapsedTimer clock;
    clock.start();
    const QDir data(dataDir);
    // Checked before anything is created, so a wrong folder leaves no staging folders behind.
    if (!QFileInfo(dataDir).isDir())
        throw std::runtime_error("there is no data folder " + dataDir.toStdString());
    const QString keyFile = data.filePath(QStringLiteral("secret.key"));
    // A backup without the key is refused outright rather than written incomplete.
    if (!QFileInfo(keyFile).isFile())
        throw std::runtime_error("there is no secret.key in " + dataDir.toStdString()
                                 + "; without it the stored passwords cannot be opened again");
    const QString targetPath = QFileInfo(target).absoluteFilePath();
    const QString targetDir = QFileInfo(targetPath).absolutePath();
    // mkpath creates every missing parent, so a target in a folder that does not exist yet works;
    // it returns false only when it cannot.
    if (!QDir().mkpath(targetDir))
        throw std::runtime_error("cannot create the folder " + targetDir.toStdString());
    const QDir photosDir(data.filePath(QStringLiteral("photos")));
    // Everything in photos/ goes into the archive: the archive itself must not.
    if (QFileInfo(targetDir).canonicalFilePath() == QFileInfo(photosDir.path()).canonicalFilePath())
        throw std::runtime_error("a backup cannot be written into the photos folder " + photosDir.path().toStdString());

    // The snapshot is staged beside the archive, in a folder only its owner can enter; the photos are
    // held as links in one beside them (links need the same file system).
    QTemporaryDir staging(QDir(targetDir).filePath(QStringLiteral(".zentara-backup-XXXXXX")));
    // Both temporary folders are removed by their destructors when write returns or throws.
    if (!staging.isValid())
        throw std::runtime_error("cannot create a folder in " + targetDir.toStdString() + ": "
                                 + staging.errorString().toStdString());
    // Kept inside the data folder, next to photos/, unlike the staging folder, which sits beside
    // the archive.
    QTemporaryDir held(data.filePath(QStringLiteral(".backup-photos-XXXXXX")));
    if (!held.isValid())
        throw std::runtime_error("cannot create a folder in " + dataDir.toStdString() + ": "
                                 + held.errorString().toStdString());
    PhotoCapture capture(photosDir.path(), held.path());
    // The snapshot gives the database file and its member name, the engine, schema version,
    // creation time, row counts and the photo names the rows refer to; capture and stop are passed
    // along so photos are gathered while the database is read.
    const DatabaseSnapshot snapshot = DatabaseSnapshot::take(db, staging.path(), capture, stop);
    checkStop(stop);

    // commit() comes only at the end, so any throw before it is covered by the header's promise of
    // no half archive.
    TarWriter archive(targetPath);
    QFile database(snapshot.file);
    if (!database.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the database copy: " + database.errorString().toStdString());
    archive.addFile(snapshot.member, database);
    database.close();
    QFile key(keyFile);
    if (!key.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + keyFile.toStdString() + ": " + key.errorString().toStdString());
    archive.addFile(QStringLiteral("secret.key"), key);
    archive.addFolder(QStringLiteral("photos"));
    // Sorted so the same photos always land in the same order, e.g. b.jpg, a.jpg becomes a.jpg
    // then b.jpg.
    QStringList names = capture.names().values();
    std::sort(names.begin(), names.end());
    for (const QString& name : std::as_const(names)) {
        // Polled per photo, so a stop during a long photo list takes effect within one file.
        checkStop(stop);
        QFile photo(capture.pathOf(name));
        if (!photo.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + photo.fileName().toStdString() + ": "
                                     + photo.errorString().toStdString());
        archive.addFile(QStringLiteral("photos/") + name, photo);
    }
    // Only a photo missing from the folder itself can be missing here (a damaged folder is backed up all the same).
    QStringList missing;
    // A name the rows refer to that was never captured is listed in the manifest instead of
    // failing the backup.
    for (const QString& name : snapshot.photos)
        if (!capture.names().contains(name))
            missing.append(QStringLiteral("photos/") + name);
    std::sort(missing.begin(), missing.end());

    Result result;
    result.manifest.engine = snapshot.engine;
    result.manifest.databaseFile = snapshot.member;
    result.manifest.schemaVersion = snapshot.schemaVersion;
    result.manifest.created = snapshot.taken;
    result.manifest.rows = snapshot.rows;
    // Counts the photos actually archived, not the ones the rows refer to.
    result.manifest.photos = names.size();
    result.manifest.missingPhotos = missing;
    archive.addBytes(QStringLiteral("manifest.json"), result.manifest.toJson());
    // The manifest is added just before commit, so it is the last member and its counts describe
    // what precedes it.
    archive.commit();
    result.file = targetPath;
    result.bytes = archive.size();
    result.milliseconds = clock.elapsed();
    return result;
}
