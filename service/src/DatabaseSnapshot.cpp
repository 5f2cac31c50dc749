#include "DatabaseSnapshot.h"

#include "Database.h"
#include "DatabaseContents.h"
#include "PostgresTools.h"
#include "ScopedConnection.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

namespace {

void readContents(DatabaseSnapshot &snapshot, const QSqlDatabase &db)
{
    snapshot.schemaVersion = DatabaseContents::schemaVersion(db);
    snapshot.rows = DatabaseContents::rowCounts(db);
    for (const auto &reference : DatabaseContents::photoReferences(db))
        snapshot.photos.insert(reference.imageUrl.mid(int(qstrlen("photos/"))));
}

} // namespace

DatabaseSnapshot DatabaseSnapshot::take(Database &db, const QString &folder, const std::atomic<bool> *stop)
{
    DatabaseSnapshot snapshot;
    if (db.engine() == Database::Engine::Sqlite) {
        snapshot.engine = QStringLiteral("sqlite");
        snapshot.member = QStringLiteral("zentara.sqlite");
        snapshot.file = QDir(folder).filePath(snapshot.member);
        {
            const ScopedConnection source(db.sqliteFile(), true);
            QSqlQuery q(source.db());
            // A copy of one moment of the database, written by SQLite inside one read transaction.
            snapshot.taken = QDateTime::currentDateTimeUtc();
            if (!q.prepare(QStringLiteral("VACUUM INTO ?")))
                throw std::runtime_error("cannot copy the database: " + q.lastError().text().toStdString());
            q.addBindValue(snapshot.file);
            if (!q.exec())
                throw std::runtime_error("cannot copy the database: " + q.lastError().text().toStdString());
        }
        const ScopedConnection copy(snapshot.file, true);
        readContents(snapshot, copy.db());
        return snapshot;
    }

    snapshot.engine = QStringLiteral("postgresql");
    snapshot.member = QStringLiteral("database.pgdump");
    snapshot.file = QDir(folder).filePath(snapshot.member);
    const QString pgDump = PostgresTools::find(QStringLiteral("pg_dump"));
    const ScopedConnection connection(db.server());
    // The transaction's snapshot is handed to pg_dump: the counts, the photo list and the dump all
    // see the same committed writes.
    connection.exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"), "cannot start a snapshot");
    QSqlQuery exported(connection.db());
    if (!exported.exec(QStringLiteral("SELECT pg_export_snapshot()")) || !exported.next())
        throw std::runtime_error("cannot export a snapshot: " + exported.lastError().text().toStdString());
    const QString id = exported.value(0).toString();
    exported.finish();
    snapshot.taken = QDateTime::currentDateTimeUtc();
    readContents(snapshot, connection.db());
    PostgresTools::run(pgDump,
                       {QStringLiteral("--format=custom"), QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"),
                        QStringLiteral("--snapshot=") + id, QStringLiteral("--file=") + snapshot.file,
                        PostgresTools::dbnameArgument(db.server())},
                       db.server(), stop);
    connection.exec(QStringLiteral("COMMIT"), "cannot end the snapshot");
    return snapshot;
}
