#pragma once

#include "Database.h"
#include "GymVersion.h"

#include <optional>

// The kept answer the router is making on this thread, while it lives: the gym's versions it is
// read under and, for a kept list brought up to date, which of the list's rows to read. Handlers
// read their lists through rows(), which reads only those rows and notes what it read; parts kept
// on their own (KeptRows) take the versions from here.
class KeptRead
{
public:
    explicit KeptRead(const GymVersion::Versions& versions, Database::ListWindow window = {});
    ~KeptRead();
    KeptRead(const KeptRead&) = delete;
    KeptRead& operator=(const KeptRead&) = delete;

    // The highest id of the list rows read (0 for none), and whether only the rows after the
    // window's id were read.
    qint64 lastId() const { return m_read.lastId; }
    bool readOnlyAfter() const { return m_read.onlyAfter; }
    // The window's value read with the rows (nothing when no row was read).
    std::optional<qint64> alongSeen() const { return m_read.along; }

    // Database::rowsText within the window of the kept read this thread is making, if any.
    static JsonRows rows(Database& db, const QString& sql, const QVariantList& values,
                         const Database::RevealedColumn& revealed = {});
    // The versions the kept read this thread is making is read under, or nullptr outside one.
    static const GymVersion::Versions* versions();

private:
    const GymVersion::Versions& m_versions;
    Database::ListWindow m_window;
    Database::ListRows m_read;
    KeptRead* m_previous;
};
