#include "DataBackup.h"

#include "Database.h"
#include "DatabaseSnapshot.h"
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

// Tries with a fresh snapshot when a photo its rows name was deleted before it was copied.
constexpr int kAttempts = 3;

void checkStop(const std::atomic<bool> *stop)
{
    if (stop && stop->load())
        throw std::runtime_error("the backup was stopped");
}

} // namespace

DataBackup::Result DataBackup::write(Database &db, const QString &dataDir, const QString &target,
                                     const std::atomic<bool> *stop)
{
    QElapsedTimer clock;
    clock.start();
    const QDir data(dataDir);
    if (!QFileInfo(dataDir).isDir())
        throw std::runtime_error("there is no data folder " + dataDir.toStdString());
    const QString keyFile = data.filePath(QStringLiteral("secret.key"));
    if (!QFileInfo(keyFile).isFile())
        throw std::runtime_error("there is no secret.key in " + dataDir.toStdString()
                                 + "; without it the stored passwords cannot be opened again");
    const QString targetPath = QFileInfo(target).absoluteFilePath();
    const QString targetDir = QFileInfo(targetPath).absolutePath();
    if (!QDir().mkpath(targetDir))
        throw std::runtime_error("cannot create the folder " + targetDir.toStdString());
    const QDir photosDir(data.filePath(QStringLiteral("photos")));
    // Everything in photos/ goes into the archive: the archive itself must not.
    if (QFileInfo(targetDir).canonicalFilePath() == QFileInfo(photosDir.path()).canonicalFilePath())
        throw std::runtime_error("a backup cannot be written into the photos folder " + photosDir.path().toStdString());

    QStringList missingBefore;
    for (int attempt = 1;; ++attempt) {
        // The snapshot is staged beside the archive, in a folder only its owner can enter.
        QTemporaryDir staging(QDir(targetDir).filePath(QStringLiteral(".zentara-backup-XXXXXX")));
        if (!staging.isValid())
            throw std::runtime_error("cannot create a folder in " + targetDir.toStdString() + ": "
                                     + staging.errorString().toStdString());
        const DatabaseSnapshot snapshot = DatabaseSnapshot::take(db, staging.path(), stop);
        checkStop(stop);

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

        // Photos are never changed once stored, only added and removed: each one is copied as it is.
        // One removed since the snapshot is skipped; the snapshot is taken again if its rows name it.
        QSet<QString> copied;
        const QStringList names = photosDir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
        for (const QString &name : names) {
            checkStop(stop);
            QFile photo(photosDir.filePath(name));
            if (!photo.open(QIODevice::ReadOnly))
                continue;
            archive.addFile(QStringLiteral("photos/") + name, photo);
            copied.insert(name);
        }
        QStringList missing;
        for (const QString &name : snapshot.photos)
            if (!copied.contains(name))
                missing.append(QStringLiteral("photos/") + name);
        std::sort(missing.begin(), missing.end());
        // The same photos missing twice are missing from the folder itself, not deleted meanwhile.
        if (!missing.isEmpty() && attempt < kAttempts && missing != missingBefore) {
            missingBefore = missing;
            continue;
        }

        Result result;
        result.manifest.engine = snapshot.engine;
        result.manifest.databaseFile = snapshot.member;
        result.manifest.schemaVersion = snapshot.schemaVersion;
        result.manifest.created = snapshot.taken;
        result.manifest.rows = snapshot.rows;
        result.manifest.photos = copied.size();
        result.manifest.missingPhotos = missing;
        archive.addBytes(QStringLiteral("manifest.json"), result.manifest.toJson());
        archive.commit();
        result.file = targetPath;
        result.bytes = archive.size();
        result.milliseconds = clock.elapsed();
        return result;
    }
}
