/*
 * Wraps one database transaction and records which gym tables it writes, so the gym's data
 * versions rise in the same commit. On SQLite it takes the database's write mutex and begins at
 * once. On the other engine, BEGIN and a row lock on the gym are handed to Database::deferBegin,
 * and the finish step takes them back to send them in one batch with the commit. Writes go through
 * exec, insert or change with a TableWrite. commit or commitWith ends the transaction; destroying
 * it without either rolls back.
 */
#include "Transaction.h"

#include "ApiError.h"
#include "GymVersion.h"

#include <cstdio>

Transaction::Transaction(Database& db)
    : Transaction(db, QString())
{}

Transaction::Transaction(Database& db, const QString& gymId)
    : m_db(db)
    , m_gymId(gymId)
{
    // m_lock holds the write mutex until destruction, so SQLite writes from different threads do
    // not interleave.
    if (db.engine() == Database::Engine::Sqlite) {
        m_lock = std::unique_lock<std::mutex>(db.writeMutex());
        db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        // One write at a time per gym, as on SQLite: rows a gym adds get their ids in commit order.
        QList<Database::Statement> begin{{QStringLiteral("BEGIN"), {}}};
        // Locking the gym's row makes writes of one gym wait for each other. Without a gym id,
        // only BEGIN is deferred.
        if (!gymId.isEmpty())
            begin.append({QStringLiteral("SELECT gym_id FROM gyms WHERE gym_id = ? FOR UPDATE"), {gymId}});
        Database::deferBegin(std::move(begin));
    }
    m_open = true;
    Database::setInTransaction(true);
}

Transaction::~Transaction()
{
    Database::setInTransaction(false);
    if (!m_open)
        return;
    // Not begun on the server yet: there is nothing to roll back.
    if (!Database::takeDeferredBegin().isEmpty())
        return;
    try {
        m_db.exec(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // The connection is gone; the server dropped the transaction with it.
    }
}

// Add-only writes and other writes are recorded in separate sets. A table written both ways lands
// in both.
void Transaction::note(TableWrite write)
{
    (write.onlyAdds ? m_added : m_changed) |= write.table;
}

QSqlQuery& Transaction::exec(TableWrite write, const QString& sql, const QVariantList& values)
{
    note(write);
    return m_db.exec(sql, values);
}

qint64 Transaction::insert(TableWrite write, const QString& sql, const QVariantList& values)
{
    note(write);
    return m_db.insert(sql, values);
}

int Transaction::change(TableWrite write, const QString& sql, const QVariantList& values)
{
    note(write);
    return m_db.change(sql, values);
}

void Transaction::commit()
{
    finish(std::nullopt);
}

Database::Outcome Transaction::commitWith(TableWrite write, const Database::Statement& last)
{
    note(write);
    return finish(last);
}

Database::Outcome Transaction::finish(const std::optional<Database::Statement>& last)
{
    // Whatever begin statements are still deferred go at the head of the batch.
    QList<Database::Statement> statements = Database::takeDeferredBegin();
    qsizetype wanted = -1;
    if (last) {
        // wanted is the index of the last statement in the batch, so its rows come back in the
        // outcome. For example, it is 2 after BEGIN and the gym lock. -1 asks for none.
        wanted = statements.size();
        statements.append(*last);
    }
    // Answers kept for the old versions of the tables written stop being served once this commits.
    if (!m_gymId.isEmpty())
        statements += GymVersion::raise(m_gymId, m_added, m_changed);
    statements.append({QStringLiteral("COMMIT"), {}});
    const Database::Outcome outcome = m_db.runTogether(statements, wanted);
    // m_open is cleared only after runTogether returns. If runTogether throws, the destructor
    // still tries to roll back.
    m_open = false;
    return outcome;
}

qint64 Transaction::insertAlone(Database& db, const QString& gymId, TableWrite write, const QString& sql,
                                const QVariantList& values)
{
    Transaction tx(db, gymId);
    const Database::Outcome outcome = tx.commitWith(write, {sql, values});
    // The first column of the first returned row is the new id. An insert that returns no row is
    // answered with a 500 storage error.
    if (outcome.rows.isEmpty() || outcome.rows.first().isEmpty()) {
        std::fprintf(stderr, "zentara-service: an insert returned no row\n");
        throw ApiError(500, QStringLiteral("Storage error"));
    }
    return outcome.rows.first().first().toLongLong();
}

int Transaction::changeAlone(Database& db, const QString& gymId, TableWrite write, const QString& sql,
                             const QVariantList& values)
{
    Transaction tx(db, gymId);
    // Gives the number of rows the statement affected, as runTogether reports it.
    return tx.commitWith(write, {sql, values}).affected;
}
