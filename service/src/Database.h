#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include "JsonRows.h"
#include <QVariantList>
#include <functional>
#include <mutex>
#include <optional>

// The service's storage through Qt SQL: a SQLite file ("sqlite:PATH") or a
// PostgreSQL database ("postgresql://USER[:PASSWORD]@HOST:PORT/DB").
// Each thread of the HTTP pool gets its own connection; every statement is
// prepared with bound values only.
class Database
{
public:
    enum class Engine { Sqlite, Postgres };

    // Throws std::runtime_error for a URL it cannot use.
    Database(const QString &url, const QString &dataDir);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    Engine engine() const { return m_engine; }
    // The URL without its password, for messages.
    QString describe() const;

    // Opens this thread's connection, or throws std::runtime_error.
    QSqlDatabase connection();
    // Creates the tables or brings an older schema up to date.
    void migrate();

    // Runs one statement; a failure throws ApiError 500 (the values are never logged).
    // The query stays this thread's (it is run again by the next exec of the same SQL): read its
    // rows before running that statement again.
    QSqlQuery &exec(const QString &sql, const QVariantList &values = {});
    // Every row as a JSON object whose values are all strings ("" for NULL).
    QJsonArray rows(const QString &sql, const QVariantList &values = {});
    // The same rows as JSON text; transform may change each row's values (not its keys) before it is written.
    JsonRows rowsText(const QString &sql, const QVariantList &values,
                      const std::function<void(QJsonObject &)> &transform = {});
    std::optional<QJsonObject> row(const QString &sql, const QVariantList &values = {});
    // For "INSERT ... RETURNING id". insert and change, called outside a Transaction while a
    // request writes to a gym (GymVersion::WriteScope), run in a transaction of their own.
    qint64 insert(const QString &sql, const QVariantList &values = {});
    // Number of rows a change touched.
    int change(const QString &sql, const QVariantList &values = {});

    // SQLite allows one writer at a time; writers queue here in order instead of
    // retrying in SQLite's busy handler, which starves them under load.
    std::mutex &writeMutex() { return m_writeMutex; }
    // Marks this thread as inside a Transaction (which holds the write mutex itself).
    static void setInTransaction(bool inside);

private:
    // exec without noting the statement's tables for the data versions.
    QSqlQuery &run(const QString &sql, const QVariantList &values);
    // Steps a statement to its end and throws when that end failed.
    static void finish(QSqlQuery &q);
    // Logs the statement's error (never its values) and throws ApiError 500.
    [[noreturn]] static void fail(const QSqlQuery &q, const char *what);
    QString connectionName() const;
    // Locks the write mutex for a single write statement on SQLite outside a Transaction.
    std::unique_lock<std::mutex> lockSingleWrite();
    void openConnection(QSqlDatabase &db);

    Engine m_engine = Engine::Sqlite;
    QString m_path;
    QString m_host;
    int m_port = 5432;
    QString m_user;
    QString m_password;
    QString m_name;
    std::mutex m_writeMutex;
};
