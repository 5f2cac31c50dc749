#pragma once

#include "Database.h"
#include "DeskKeys.h"
#include "KeptRows.h"
#include "SignInGuard.h"

#include <QSet>
#include <QString>
#include <mutex>

class SecretBox;
class PhotoStore;
class Transaction;

// What every handler group shares: storage, secrets, photos, and the two
// small services each of them needs (the gym check and notifications).
class ServiceContext
{
public:
    ServiceContext(Database& db, const SecretBox& secrets, const PhotoStore& photos);

    Database& db() { return m_db; }
    const SecretBox& secrets() const { return m_secrets; }
    const PhotoStore& photos() const { return m_photos; }
    // Failed sign-ins per address and gym, and the waits they cause.
    SignInGuard& signIns() { return m_signIns; }
    DeskKeys& deskKeys() { return m_deskKeys; }
    // Parts of kept answers kept on their own (the dashboard's member counts).
    KeptRows& keptRows() { return m_keptRows; }

    // Throws ApiError 404 when no gym has this id.
    void requireGym(const QString& gymId);
    // Adds a notification to the gym's list, stamped with the current date and time.
    void notify(Transaction& tx, const QString& gymId, const QString& title, const QString& message);
    // A list's rows as compact JSON text (Database::rowsText), read as a kept list asks (KeptRead).
    JsonRows listRows(const QString& sql, const QVariantList& values, const Database::RevealedColumn& revealed = {});

private:
    Database& m_db;
    const SecretBox& m_secrets;
    const PhotoStore& m_photos;
    SignInGuard m_signIns;
    DeskKeys m_deskKeys;
    KeptRows m_keptRows;
    std::mutex m_knownMutex;
    // Gyms are never removed, so a gym once found stays known.
    QSet<QString> m_knownGyms;
};
