#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

// manifest.json of a backup archive: what the archive holds and of which format, so that a
// restore can tell a damaged or foreign archive from a good one.
struct BackupManifest
{
    // Raised when the archive's layout changes in a way an older restore cannot read.
    static constexpr int currentFormat = 1;
    static constexpr const char* formatName = "zentara-service backup";

    int format = currentFormat;
    QString engine;       // "sqlite" or "postgresql"
    QString databaseFile; // member holding the database: "zentara.sqlite" or "database.pgdump"
    int schemaVersion = 0;
    QDateTime created;          // UTC, when the database snapshot was taken
    QMap<QString, qint64> rows; // rows per table in the snapshot
    qint64 photos = 0;
    // Photos rows of the snapshot name that were not in the data folder (a damaged folder is backed up all the same).
    QStringList missingPhotos;

    QByteArray toJson() const;
    // Throws std::runtime_error for a text that is not such a manifest, or of a newer format.
    static BackupManifest fromJson(const QByteArray& json);
};
