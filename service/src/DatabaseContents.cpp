#include "DatabaseContents.h"

#include "PhotoStore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <stdexcept>

namespace {

QSqlQuery run(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw std::runtime_error("cannot read the database: " + q.lastError().text().toStdString());
    return q;
}

bool hasTable(const QSqlDatabase& db, const QString& table)
{
    return db.tables().contains(table);
}

} // namespace

QMap<QString, qint64> DatabaseContents::rowCounts(const QSqlDatabase& db)
{
    const bool sqlite = db.driverName() == QLatin1String("QSQLITE");
    QSqlQuery names = run(db,
                          sqlite ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                  "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name")
                                 : QStringLiteral("SELECT tablename FROM pg_tables "
                                                  "WHERE schemaname = current_schema() ORDER BY tablename"));
    QStringList tables;
    while (names.next())
        tables.append(names.value(0).toString());
    QMap<QString, qint64> counts;
    for (const QString& table : std::as_const(tables)) {
        // The names come from the database's own catalogue; quoted all the same.
        QString quoted = table;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        QSqlQuery q = run(db, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(quoted));
        counts.insert(table, q.next() ? q.value(0).toLongLong() : 0);
    }
    return counts;
}

int DatabaseContents::schemaVersion(const QSqlDatabase& db)
{
    if (!hasTable(db, QStringLiteral("schema_meta")))
        return 0;
    QSqlQuery q = run(db, QStringLiteral("SELECT value FROM schema_meta WHERE name = 'version'"));
    return q.next() ? q.value(0).toString().toInt() : 0;
}

QList<DatabaseContents::PhotoReference> DatabaseContents::photoReferences(const QSqlDatabase& db)
{
    const char* const holders[][3]
        = {{"members", "member", "local_id"}, {"fees", "fee record", "id"}, {"pendings", "due", "id"}};
    QList<PhotoReference> out;
    for (const auto& [table, holder, id] : holders) {
        if (!hasTable(db, QLatin1String(table)))
            continue;
        QSqlQuery q = run(db,
                          QStringLiteral("SELECT gym_id, %1, image_url FROM %2 ORDER BY gym_id, %1")
                              .arg(QLatin1String(id), QLatin1String(table)));
        while (q.next()) {
            const QString url = q.value(2).toString();
            if (PhotoStore::isStoreUrl(url))
                out.append(
                    {q.value(0).toString(), QLatin1String(holder) + QLatin1Char(' ') + q.value(1).toString(), url});
        }
    }
    return out;
}

QString DatabaseContents::sealedSample(const QSqlDatabase& db)
{
    if (!hasTable(db, QStringLiteral("admins")))
        return {};
    QSqlQuery q = run(db, QStringLiteral("SELECT password_enc FROM admins ORDER BY id LIMIT 1"));
    return q.next() ? q.value(0).toString() : QString();
}
