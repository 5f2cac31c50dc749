#include "Transaction.h"

#include "GymVersion.h"

Transaction::Transaction(Database &db) : m_db(db)
{
    if (db.engine() == Database::Engine::Sqlite) {
        m_lock = std::unique_lock<std::mutex>(db.writeMutex());
        db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        // One write at a time per gym, as on SQLite: rows a gym adds get their ids in commit order.
        QList<Database::Statement> begin{{QStringLiteral("BEGIN"), {}}};
        const QString gymId = GymVersion::writingGym();
        if (!gymId.isEmpty())
            begin.append({QStringLiteral("SELECT gym_id FROM gyms WHERE gym_id = ? FOR UPDATE"), {gymId}});
        Database::deferBegin(std::move(begin));
    }
    m_open = true;
    Database::setInTransaction(true);
    GymVersion::forgetWritten();
}

Transaction::~Transaction()
{
    Database::setInTransaction(false);
    if (!m_open)
        return;
    GymVersion::forgetWritten();
    // Not begun on the server yet: there is nothing to roll back.
    if (!Database::takeDeferredBegin().isEmpty())
        return;
    try {
        m_db.exec(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // The connection is gone; the server dropped the transaction with it.
    }
}

void Transaction::commit()
{
    commitWith(std::nullopt);
}

Database::Outcome Transaction::commitWith(const std::optional<Database::Statement> &last)
{
    QList<Database::Statement> statements = Database::takeDeferredBegin();
    qsizetype wanted = -1;
    if (last) {
        GymVersion::noteStatement(last->sql, true);
        wanted = statements.size();
        statements.append(*last);
    }
    // Answers kept for the old versions of the tables written stop being served once this commits.
    statements += GymVersion::raiseStatements();
    statements.append({QStringLiteral("COMMIT"), {}});
    const Database::Outcome outcome = m_db.runTogether(statements, wanted);
    m_open = false;
    return outcome;
}
