#pragma once

#include "Database.h"

#include <QSqlDatabase>
#include <QString>

// A database connection of its own for the data tools (backup, restore, check), apart from the
// per-thread connections of the service's requests; closed and removed when it goes.
class ScopedConnection
{
public:
    // A SQLite file, never created: a missing file throws std::runtime_error.
    ScopedConnection(const QString& sqliteFile, bool readOnly);
    // A PostgreSQL database; throws std::runtime_error when it cannot be reached.
    explicit ScopedConnection(const Database::Server& server);
    ~ScopedConnection();
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    bool isSqlite() const { return m_sqlite; }
    // Runs a statement without values and throws std::runtime_error (with `what`) when it fails.
    void exec(const QString& sql, const char* what) const;

private:
    void open(QSqlDatabase& db, const QString& describe);

    QString m_name;
    bool m_sqlite = true;
};
