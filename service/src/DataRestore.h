#pragma once

#include "BackupManifest.h"

#include <QString>

// Brings a backup archive (DataBackup) back into an empty or new data folder: photos/, secret.key
// and, for SQLite, zentara.sqlite; a PostgreSQL backup goes into an empty database through
// pg_restore. Every member is checked before anything reaches the folder: only the names a backup
// holds, never an absolute path, "..", or a link. Folders get mode 0700, files 0600. The database
// is checked (SQLite's integrity check) and its rows counted against the manifest.
class DataRestore
{
public:
    struct Result
    {
        BackupManifest manifest;
        qint64 rows = 0;
    };

    // databaseUrl: "" for a SQLite backup; the empty PostgreSQL database to fill for a PostgreSQL one.
    // Throws std::runtime_error; the folder (and the database) are then left as they were.
    static Result run(const QString& archive, const QString& dataDir, const QString& databaseUrl);
};
