/*
 * Holds what the handler groups share and adds the gym check, notifications and list reads on top
 * of the database. requireGym remembers gym ids it has found under a mutex, so only the first
 * check of a gym costs a query. notify writes inside the caller's transaction.
 */
#include "ServiceContext.h"

#include "ApiError.h"
#include "KeptRead.h"
#include "Transaction.h"
#include "WireDate.h"

ServiceContext::ServiceContext(Database& db, const SecretBox& secrets, const PhotoStore& photos)
    : m_db(db)
    , m_secrets(secrets)
    , m_photos(photos)
    , m_deskKeys(db)
{}

// The mutex is released during the query. Two threads checking the same new gym may both query it,
// and inserting the id twice into the set changes nothing.
void ServiceContext::requireGym(const QString& gymId)
{
    {
        std::lock_guard lock(m_knownMutex);
        if (m_knownGyms.contains(gymId))
            return;
    }
    if (!m_db.row(QStringLiteral("SELECT gym_id FROM gyms WHERE gym_id = ?"), {gymId}))
        throw ApiError(404, QStringLiteral("Gym not found"));
    std::lock_guard lock(m_knownMutex);
    m_knownGyms.insert(gymId);
}

void ServiceContext::notify(Transaction& tx, const QString& gymId, const QString& title, const QString& message)
{
    // Marked as an add-only write, so kept notification lists are brought up to date with the new
    // row instead of being read whole.
    tx.exec(TableWrite::adds(Table::Notifications),
            QStringLiteral("INSERT INTO notifications (gym_id, title, message, date_time) VALUES (?, ?, ?, ?)"),
            {gymId, title, message, WireDate::dateTime(QDateTime::currentDateTime())});
}

JsonRows ServiceContext::listRows(const QString& sql, const QVariantList& values,
                                  const Database::RevealedColumn& revealed)
{
    return KeptRead::rows(m_db, sql, values, revealed);
}
