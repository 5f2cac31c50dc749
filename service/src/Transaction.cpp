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
        // One write at a time per gym, as on SQLite: rows a gym adds get their ids in commit order.
        // The gym's row is locked in the same round trip as the transaction begins.
        QList<Database::Statement> start{{QStringLiteral("BEGIN"), {}}};
        const QString gymId = GymVersion::writingGym();
        if (!gymId.isEmpty())
            start.append({QStringLiteral("SELECT gym_id FROM gyms WHERE gym_id = ? FOR UPDATE"), {gymId}});
        try {
            db.runTogether(start);
        } catch (...) {
            try {
                db.exec(QStringLiteral("ROLLBACK"));
            } catch (...) {
            }
            throw;
        }
        m_open = true;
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
    // Answers kept for the old versions of the tables written stop being served once this commits;
    // the versions and the commit go in one round trip.
    QList<Database::Statement> end = GymVersion::raiseStatements();
    end.append({QStringLiteral("COMMIT"), {}});
    m_db.runTogether(end);
    m_open = false;
}
