#pragma once

#include "Database.h"

#include <memory>
#include <mutex>
#include <optional>

// One write transaction on this thread's connection. Rolled back unless
// commit() was reached, so a failed request leaves nothing half-written.
// Committing also raises the versions of the gym's tables it wrote (GymVersion).
//
// On PostgreSQL the transaction begins with its first statement: BEGIN and the lock on the
// gym's row go out together with it, and the data versions together with the COMMIT.
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    // Runs `last` and commits; on PostgreSQL in one round trip with whatever has not been sent
    // yet (for a transaction of a single write: all of it). Returns what `last` gave back.
    Database::Outcome commitWith(const std::optional<Database::Statement> &last);

private:
    Database &m_db;
    std::unique_lock<std::mutex> m_lock;
    bool m_open = false;
};
