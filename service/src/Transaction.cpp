#include "Transaction.h"

#include "Database.h"
#include "GymVersion.h"

Transaction::Transaction(Database &db) : m_db(db)
{
    if (db.engine() == Database::Engine::Sqlite) {
        m_lock = std::unique_lock<std::mutex>(db.writeMutex());
        db.exec(QStringLiteral("BEGIN IMMEDIATE"));
        m_open = true;
    } else {
        db.exec(QStringLiteral("BEGIN"));
        m_open = true;
        // One write at a time per gym, as on SQLite: rows a gym adds get their ids in commit order.
        const QString gymId = GymVersion::writingGym();
        if (!gymId.isEmpty()) {
            try {
                db.exec(QStringLiteral("SELECT gym_id FROM gyms WHERE gym_id = ? FOR UPDATE"), {gymId});
            } catch (...) {
                try {
                    db.exec(QStringLiteral("ROLLBACK"));
                } catch (...) {
                }
                throw;
            }
        }
    }
    Database::setInTransaction(true);
    GymVersion::forgetWritten();
}

Transaction::~Transaction()
{
    Database::setInTransaction(false);
    if (!m_open)
        return;
    GymVersion::forgetWritten();
    try {
        m_db.exec(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // The connection is gone; the server dropped the transaction with it.
    }
}

void Transaction::commit()
{
    // Answers kept for the old versions of the tables written stop being served once this commits.
    GymVersion::raiseWritten(m_db);
    m_db.exec(QStringLiteral("COMMIT"));
    m_open = false;
}
