#pragma once

#include <QHash>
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
    Database(const QString& url, const QString& dataDir);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Engine engine() const { return m_engine; }
    // The URL without its password, for messages.
    QString describe() const;
    // The SQLite file a URL names ("" or "sqlite:PATH"; the data folder's zentara.sqlite by default),
    // or "" for a URL of another engine. Touches nothing.
    static QString sqliteFileOf(const QString& url, const QString& dataDir);
    // The SQLite file, for tools that open it on their own (backup, check).
    QString sqliteFile() const { return m_path; }
    // The PostgreSQL server and database, for tools that connect on their own (backup, restore).
    struct Server
    {
        QString host;
        int port = 5432;
        QString user;
        QString password;
        QString name;
    };
    Server server() const { return {m_host, m_port, m_user, m_password, m_name}; }

    // Opens this thread's connection, or throws std::runtime_error.
    QSqlDatabase connection();
    // Creates the tables or brings an older schema up to date.
    void migrate();

    // Runs one statement; a failure throws ApiError 500 (the values are never logged).
    // The query stays this thread's (it is run again by the next exec of the same SQL): read its
    // rows before running that statement again.
    QSqlQuery& exec(const QString& sql, const QVariantList& values = {});
    // Every row as a JSON object whose values are all strings ("" for NULL).
    QJsonArray rows(const QString& sql, const QVariantList& values = {});
    // A column whose stored text is not what the answer shows (a password sealed at rest): the
    // service works out the value from the stored text and writes it into each row itself.
    struct RevealedColumn
    {
        QString name;
        std::function<QString(const QString& stored)> reveal;
    };
    struct Statement
    {
        QString sql;
        QVariantList values;
    };
    // Which of a list's rows to read: with `after`, only the rows whose "id" is greater (when the
    // rows have an "id" column); `along`, a statement giving one number (a scalar subquery without
    // its parentheses), is then read by the same statement as those rows, so both are of one moment.
    struct ListWindow
    {
        std::optional<qint64> after;
        std::optional<Statement> along;
    };
    struct ListRows
    {
        JsonRows rows;
        qint64 lastId = 0;           // the highest id among the rows read (0 for none, or without an "id" column)
        bool onlyAfter = false;      // whether only the rows after window.after were read
        std::optional<qint64> along; // window.along as read with the rows (nothing when none was read)
    };
    // The same rows as compact JSON text, each object written by the database itself in column
    // order, every value a string ("" for NULL).
    ListRows rowsText(const QString& sql, const QVariantList& values, const RevealedColumn& revealed = {},
                      const ListWindow& window = {});
    std::optional<QJsonObject> row(const QString& sql, const QVariantList& values = {});
    // For "INSERT ... RETURNING id".
    qint64 insert(const QString& sql, const QVariantList& values = {});
    // Number of rows a change touched.
    int change(const QString& sql, const QVariantList& values = {});

    // Statements run in order, on PostgreSQL sent together in one round trip (a transaction's start
    // and end with its last statements). The first failure throws ApiError 500 and the statements
    // after it do not run. What the statement at index `wanted` gave back (rows as text, rows
    // touched) is returned.
    struct Outcome
    {
        QStringList columns;
        QList<QStringList> rows; // "" for NULL
        int affected = 0;
    };
    Outcome runTogether(const QList<Statement>& statements, qsizetype wanted = -1);

    // A transaction's first statements on PostgreSQL (BEGIN, the gym's lock) wait here until this
    // thread runs the transaction's first statement, and go out with it.
    static void deferBegin(QList<Statement> statements);
    // Those statements, when not sent yet (then the transaction has not begun).
    static QList<Statement> takeDeferredBegin();

    // SQLite allows one writer at a time; writers queue here in order instead of
    // retrying in SQLite's busy handler, which starves them under load.
    std::mutex& writeMutex() { return m_writeMutex; }
    // Marks this thread as inside a Transaction (which holds the write mutex itself).
    static void setInTransaction(bool inside);

    // Test seam: shown every statement run, on any thread, until set back to nothing. Set while
    // no statement runs.
    using StatementObserver = std::function<void(const Statement& statement)>;
    static void observeStatements(StatementObserver observer);

private:
    // This thread's connection with the statement run last finished; 503 when it cannot be opened.
    QSqlDatabase readyConnection();
    // Steps a statement to its end and throws when that end failed.
    static void finish(QSqlQuery& q);
    // Logs the statement's error (never its values) and throws ApiError 500.
    [[noreturn]] static void fail(const QSqlQuery& q, const char* what);
    QString connectionName() const;
    // Locks the write mutex for a single write statement on SQLite outside a Transaction.
    std::unique_lock<std::mutex> lockSingleWrite();
    void openConnection(QSqlDatabase& db);
    // The column names of a SELECT, learned once per SQL text.
    QStringList columnsOf(const QString& sql, const QVariantList& values);

    Engine m_engine = Engine::Sqlite;
    QString m_path;
    QString m_host;
    int m_port = 5432;
    QString m_user;
    QString m_password;
    QString m_name;
    std::mutex m_writeMutex;
    std::mutex m_columnsMutex;
    QHash<QString, QStringList> m_columns;
};
