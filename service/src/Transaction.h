#pragma once

#include "Database.h"
#include "TableWrite.h"

#include <memory>
#include <mutex>
#include <optional>

// One write transaction on this thread's connection. Rolled back unless
// commit() was reached, so a failed request leaves nothing half-written.
//
// A transaction of a gym's request writes through exec, insert and change, each naming the table
// it writes (TableWrite); committing raises the versions of those tables (GymVersion) in the same
// transaction. On PostgreSQL it locks the gym's row first, so that a gym's writes run one at a time.
//
// On PostgreSQL the transaction begins with its first statement: BEGIN and the lock on the
// gym's row go out together with it, and the data versions together with the COMMIT.
class Transaction
{
public:
    // A transaction outside any gym's data versions (the schema, a new gym, the demo gym).
    explicit Transaction(Database& db);
    // A transaction of a request that writes to gymId's data.
    Transaction(Database& db, const QString& gymId);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    Database& db() const { return m_db; }
    // Database::exec, insert and change of a statement that writes `write.table`.
    QSqlQuery& exec(TableWrite write, const QString& sql, const QVariantList& values = {});
    qint64 insert(TableWrite write, const QString& sql, const QVariantList& values = {});
    int change(TableWrite write, const QString& sql, const QVariantList& values = {});

    void commit();
    // Runs `last` and commits; on PostgreSQL in one round trip with whatever has not been sent
    // yet (for a transaction of a single write: all of it). Returns what `last` gave back.
    Database::Outcome commitWith(TableWrite write, const Database::Statement& last);

    // A single write of a request in a transaction of its own (on PostgreSQL one round trip):
    // the new row's id of an "INSERT ... RETURNING id", the number of rows a change touched.
    static qint64 insertAlone(Database& db, const QString& gymId, TableWrite write, const QString& sql,
                              const QVariantList& values);
    static int changeAlone(Database& db, const QString& gymId, TableWrite write, const QString& sql,
                           const QVariantList& values);

private:
    void note(TableWrite write);
    Database::Outcome finish(const std::optional<Database::Statement>& last);

    Database& m_db;
    QString m_gymId;
    Tables m_added;
    Tables m_changed;
    std::unique_lock<std::mutex> m_lock;
    bool m_open = false;
};
