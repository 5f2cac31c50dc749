/*
 * Opens a Qt SQL connection, SQLite or PostgreSQL, under a name no other connection uses, and
 * closes and removes it when the object goes. db() looks the connection up by that name, and exec
 * runs plain statements on it and throws when they fail.
 */
#include "ScopedConnection.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

namespace {

QString freshName()
{
    // Atomic, so tool connections made on different threads never share a name; the first one is
    // zentara-tool-1.
    static QAtomicInteger<quint64> next = 0;
    return QStringLiteral("zentara-tool-%1").arg(++next);
}

} // namespace

ScopedConnection::ScopedConnection(const QString& sqliteFile, bool readOnly)
    : m_name(freshName())
{
    // Checked first because the SQLite driver creates a missing file, which would hand the tool an
    // empty database.
    if (!QFileInfo(sqliteFile).isFile())
        throw std::runtime_error("there is no database file " + sqliteFile.toStdString());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(sqliteFile);
    // A locked database is waited on for up to 10 seconds before a statement fails.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000")
                         + (readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
    open(db, QStringLiteral("sqlite:") + sqliteFile);
}

ScopedConnection::ScopedConnection(const Database::Server& server)
    : m_name(freshName())
    , m_sqlite(false)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
    db.setHostName(server.host);
    db.setPort(server.port);
    db.setUserName(server.user);
    db.setPassword(server.password);
    db.setDatabaseName(server.name);
    open(db,
         QStringLiteral("postgresql://%1@%2:%3/%4").arg(server.user, server.host).arg(server.port).arg(server.name));
}

void ScopedConnection::open(QSqlDatabase& db, const QString& describe)
{
    if (!db.open()) {
        const QString why = db.lastError().text();
        // The handle is emptied before removeDatabase, because Qt does not remove a connection
        // cleanly while a copy of it is alive. The destructor scopes its copy for the same reason.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw std::runtime_error("cannot open the database " + describe.toStdString() + ": " + why.toStdString());
    }
}

ScopedConnection::~ScopedConnection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

void ScopedConnection::exec(const QString& sql, const char* what) const
{
    QSqlQuery q(db());
    if (!q.exec(sql))
        throw std::runtime_error(std::string(what) + ": " + q.lastError().text().toStdString());
}
