#pragma once

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QString>
#include <atomic>

class Database;
class PhotoCapture;

// One consistent copy of the service's database, taken while the service may be writing to it, and
// the photos its rows name. SQLite: a read transaction whose snapshot SQLite's online backup copies
// (writers go on meanwhile). PostgreSQL: a transaction whose snapshot is exported to pg_dump.
//
// Photos: everything in photos/ is taken (PhotoCapture) before the snapshot; then, for a moment
// around the snapshot's start, writes wait (SQLite: a write transaction; PostgreSQL: the gyms table,
// which every write transaction of the service locks first) while the photos added since are taken.
// A photo a row of the snapshot names was stored before that row was written, and the service
// deletes a photo only after the write that stops naming it; so each one is taken.
// Row counts and the photos the rows name are read from that same snapshot.
class DatabaseSnapshot
{
public:
    QString file;   // the copy, in the folder given
    QString member; // its name in a backup archive: "zentara.sqlite" or "database.pgdump"
    QString engine; // "sqlite" or "postgresql"
    int schemaVersion = 0;
    QDateTime taken;
    QMap<QString, qint64> rows;
    QSet<QString> photos; // file names in photos/ that rows of the snapshot name

    // Throws std::runtime_error (also when `stop` is set while pg_dump runs).
    static DatabaseSnapshot take(Database& db, const QString& folder, PhotoCapture& capture,
                                 const std::atomic<bool>* stop);
};
