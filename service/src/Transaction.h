#pragma once

#include <memory>
#include <mutex>

class Database;

// One write transaction on this thread's connection. Rolled back unless
// commit() was reached, so a failed request leaves nothing half-written.
// Committing also raises the versions of the gym's tables it wrote (GymVersion).
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Database &m_db;
    std::unique_lock<std::mutex> m_lock;
    bool m_open = false;
};
