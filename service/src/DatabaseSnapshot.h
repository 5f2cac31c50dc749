#pragma once

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QString>
#include <atomic>

class Database;

// One consistent copy of the service's database, taken while the service may be writing to it:
// SQLite through VACUUM INTO (a read transaction; writers go on), PostgreSQL through pg_dump on a
// snapshot exported by a transaction of its own. Row counts and the photos the rows name are read
// from that same snapshot.
class DatabaseSnapshot
{
public:
    QString file; // the copy, in the folder given
    QString member; // its name in a backup archive: "zentara.sqlite" or "database.pgdump"
    QString engine; // "sqlite" or "postgresql"
    int schemaVersion = 0;
    QDateTime taken;
    QMap<QString, qint64> rows;
    QSet<QString> photos; // file names in photos/ that rows of the snapshot name

    // Throws std::runtime_error (also when `stop` is set while pg_dump runs).
    static DatabaseSnapshot take(Database &db, const QString &folder, const std::atomic<bool> *stop);
};
