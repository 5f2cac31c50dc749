#pragma once

#include "BackupManifest.h"

#include <QString>
#include <atomic>

class Database;

// Writes one backup of a data folder and its database into one archive (a gzip-compressed tar,
// mode 0600): the database snapshot (DatabaseSnapshot), secret.key, photos/ and manifest.json.
// The service may be serving and writing meanwhile, in this process or another.
class DataBackup
{
public:
    struct Result
    {
        QString file;
        qint64 bytes = 0;
        qint64 milliseconds = 0;
        BackupManifest manifest;
    };

    // Throws std::runtime_error; the target is then as it was before (no half archive).
    static Result write(Database& db, const QString& dataDir, const QString& target,
                        const std::atomic<bool>* stop = nullptr);
};
