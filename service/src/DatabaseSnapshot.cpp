#include "DatabaseSnapshot.h"

#include "Database.h"
#include "DatabaseContents.h"
#include "PhotoCapture.h"
#include "PostgresTools.h"
#include "ScopedConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace {

void readContents(DatabaseSnapshot& snapshot, const QSqlDatabase& db)
{
    snapshot.schemaVersion = DatabaseContents::schemaVersion(db);
    snapshot.rows = DatabaseContents::rowCounts(db);
    for (const auto& reference : DatabaseContents::photoReferences(db))
        snapshot.photos.insert(reference.imageUrl.mid(int(qstrlen("photos/"))));
}

using Sqlite = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

Sqlite openSqlite(const QString& file, int flags)
{
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &handle, flags, nullptr);
    Sqlite db(handle, sqlite3_close);
    if (rc != SQLITE_OK)
        throw std::runtime_error("cannot open " + file.toStdString() + ": "
                                 + (handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc)));
    sqlite3_busy_timeout(handle, 10000);
    return db;
}

void run(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw std::runtime_error(std::string("cannot copy the database (") + sql + "): " + why);
    }
}

void takeSqlite(DatabaseSnapshot& snapshot, Database& db, PhotoCapture& capture)
{
    const Sqlite source = openSqlite(db.sqliteFile(), SQLITE_OPEN_READONLY);
    {
        const Sqlite writes = openSqlite(db.sqliteFile(), SQLITE_OPEN_READWRITE);
        run(writes.get(), "BEGIN IMMEDIATE");
        // The read transaction's snapshot starts with its first read.
        run(source.get(), "BEGIN");
        run(source.get(), "SELECT COUNT(*) FROM sqlite_master");
        snapshot.taken = QDateTime::currentDateTimeUtc();
        capture.takeNew();
        run(writes.get(), "ROLLBACK");
    }
    // SQLite's online backup reads within the open read transaction: the snapshot, page by page.
    {
        const Sqlite copy = openSqlite(snapshot.file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", source.get(), "main");
        if (!backup)
            throw std::runtime_error(std::string("cannot copy the database: ") + sqlite3_errmsg(copy.get()));
        const int stepped = sqlite3_backup_step(backup, -1);
        const int finished = sqlite3_backup_finish(backup);
        if (stepped != SQLITE_DONE || finished != SQLITE_OK)
            throw std::runtime_error(std::string("cannot copy the database: ") + sqlite3_errmsg(copy.get()));
    }
    run(source.get(), "COMMIT");
}

} // namespace

DatabaseSnapshot DatabaseSnapshot::take(Database& db, const QString& folder, PhotoCapture& capture,
                                        const std::atomic<bool>* stop)
{
    DatabaseSnapshot snapshot;
    // Most photos are taken while nothing waits.
    capture.takeNew();
    if (db.engine() == Database::Engine::Sqlite) {
        snapshot.engine = QStringLiteral("sqlite");
        snapshot.member = QStringLiteral("zentara.sqlite");
        snapshot.file = QDir(folder).filePath(snapshot.member);
        if (!QFileInfo(db.sqliteFile()).isFile())
            throw std::runtime_error("there is no database file " + db.sqliteFile().toStdString());
        takeSqlite(snapshot, db, capture);
        const ScopedConnection copy(snapshot.file, true);
        readContents(snapshot, copy.db());
        return snapshot;
    }

    snapshot.engine = QStringLiteral("postgresql");
    snapshot.member = QStringLiteral("database.pgdump");
    snapshot.file = QDir(folder).filePath(snapshot.member);
    const QString pgDump = PostgresTools::find(QStringLiteral("pg_dump"));
    const ScopedConnection connection(db.server());
    QString exportedId;
    {
        // Plain reads go on; write transactions wait at their first step, the lock on their gym's row.
        const ScopedConnection writes(db.server());
        writes.exec(QStringLiteral("BEGIN"), "cannot start a snapshot");
        writes.exec(QStringLiteral("SET LOCAL lock_timeout = '30s'"), "cannot start a snapshot");
        writes.exec(QStringLiteral("LOCK TABLE gyms IN EXCLUSIVE MODE"), "cannot hold writes for a moment");
        // The transaction's snapshot is handed to pg_dump: the counts, the photo list and the dump
        // all see the same committed writes.
        connection.exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"), "cannot start a snapshot");
        QSqlQuery exported(connection.db());
        if (!exported.exec(QStringLiteral("SELECT pg_export_snapshot()")) || !exported.next())
            throw std::runtime_error("cannot export a snapshot: " + exported.lastError().text().toStdString());
        exportedId = exported.value(0).toString();
        exported.finish();
        snapshot.taken = QDateTime::currentDateTimeUtc();
        capture.takeNew();
        writes.exec(QStringLiteral("COMMIT"), "cannot end the snapshot");
    }
    readContents(snapshot, connection.db());
    PostgresTools::run(pgDump,
                       {QStringLiteral("--format=custom"), QStringLiteral("--no-owner"),
                        QStringLiteral("--no-privileges"), QStringLiteral("--snapshot=") + exportedId,
                        QStringLiteral("--file=") + snapshot.file, PostgresTools::dbnameArgument(db.server())},
                       db.server(), stop);
    connection.exec(QStringLiteral("COMMIT"), "cannot end the snapshot");
    return snapshot;
}
