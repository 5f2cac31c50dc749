#include "Database.h"

#include "ApiError.h"
#include "PostgresPipeline.h"
#include "Schema.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>
#include <QUrl>
#include <QUuid>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The statement this thread ran last. It is finished before the next one runs, so a statement left
// with rows unread (an error while reading them) never keeps SQLite's read snapshot open.
thread_local QSqlQuery* t_last = nullptr;

// Closes the connections a pool thread opened when that thread ends.
struct ThreadConnections
{
    QStringList names;
    // This thread's statements with values, per connection and SQL text: prepared once and run
    // again with new values (PostgreSQL: one round trip instead of prepare, run and release).
    // Held by pointer so that a statement keeps its place while others are added.
    std::unordered_map<QString, std::unordered_map<QString, std::unique_ptr<QSqlQuery>>> statements;
    // The last statement run without values.
    std::unique_ptr<QSqlQuery> direct;
    // Per connection, the statements prepared through libpq for pipelines.
    std::unordered_map<QString, PostgresPipeline::Prepared> pipelined;
    ~ThreadConnections()
    {
        t_last = nullptr;
        direct.reset();
        statements.clear();
        for (const QString& name : std::as_const(names)) {
            {
                QSqlDatabase db = QSqlDatabase::database(name, false);
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        }
    }
};

thread_local ThreadConnections t_connections;
thread_local bool t_inTransaction = false;
// The statements that begin this thread's transaction on PostgreSQL, not sent yet: they go out
// together with the transaction's first statement.
thread_local QList<Database::Statement> t_deferredBegin;

Database::StatementObserver g_observer;

QString jsonText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    return value.toString();
}

} // namespace

Database::Database(const QString& url, const QString& dataDir)
{
    if (url.isEmpty() || url.startsWith(QLatin1String("sqlite:"))) {
        m_engine = Engine::Sqlite;
        m_path = sqliteFileOf(url, dataDir);
        if (m_path.isEmpty())
            throw std::runtime_error("sqlite: needs a file path");
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        // A file made before with a looser mode is made its owner's alone, as new ones are.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const QString file = m_path + QLatin1String(suffix);
            if (QFile::exists(file))
                QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        }
        return;
    }
    const QUrl parsed(url);
    if (!parsed.isValid()
        || (parsed.scheme() != QLatin1String("postgresql") && parsed.scheme() != QLatin1String("postgres")))
        throw std::runtime_error("database URL must be sqlite:PATH or postgresql://USER@HOST:PORT/DB");
    m_engine = Engine::Postgres;
    m_host = parsed.host().isEmpty() ? QStringLiteral("127.0.0.1") : parsed.host();
    m_port = parsed.port(5432);
    m_user = parsed.userName();
    m_password = parsed.password();
    m_name = parsed.path().mid(1);
    if (m_name.isEmpty())
        throw std::runtime_error("postgresql URL needs a database name");
}

Database::~Database() = default;

QString Database::sqliteFileOf(const QString& url, const QString& dataDir)
{
    if (url.isEmpty())
        return QDir(dataDir).filePath(QStringLiteral("zentara.sqlite"));
    return url.startsWith(QLatin1String("sqlite:")) ? url.mid(7) : QString();
}

QString Database::describe() const
{
    if (m_engine == Engine::Sqlite)
        return QStringLiteral("sqlite:") + m_path;
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(m_user, m_host).arg(m_port).arg(m_name);
}

QString Database::connectionName() const
{
    return QStringLiteral("zentara-%1-%2")
        .arg(reinterpret_cast<quintptr>(this))
        .arg(reinterpret_cast<quintptr>(QThread::currentThreadId()));
}

void Database::openConnection(QSqlDatabase& db)
{
    if (m_engine == Engine::Sqlite) {
        db.setDatabaseName(m_path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        db.setHostName(m_host);
        db.setPort(m_port);
        db.setUserName(m_user);
        db.setPassword(m_password);
        db.setDatabaseName(m_name);
    }
    if (!db.open())
        throw std::runtime_error("cannot open the database " + describe().toStdString() + ": "
                                 + db.lastError().text().toStdString());
    if (m_engine == Engine::Sqlite) {
        QSqlQuery q(db);
        // WAL lets readers go on while one writer works.
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        // A page limit makes the file behave like a full disk; the tests of failed writes use it.
        static const int maxPages = qEnvironmentVariableIntValue("ZENTARA_SQLITE_MAX_PAGE_COUNT");
        if (maxPages > 0)
            q.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(maxPages));
    }
}

QSqlDatabase Database::connection()
{
    const QString name = connectionName();
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            return db;
        // Statements prepared on the connection that was lost are gone with it.
        t_last = nullptr;
        t_connections.statements.erase(name);
        t_connections.pipelined.erase(name);
        openConnection(db);
        return db;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(
        m_engine == Engine::Sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name);
    t_connections.names.append(name);
    openConnection(db);
    return db;
}

void Database::migrate()
{
    QSqlDatabase db = connection();
    QSqlQuery lock(db);
    if (m_engine == Engine::Postgres) {
        // Several service processes may start at once against one database.
        if (!lock.exec(QStringLiteral("SELECT pg_advisory_lock(727001)")))
            throw std::runtime_error("cannot lock the schema: " + lock.lastError().text().toStdString());
    }
    try {
        Schema::apply(*this);
    } catch (...) {
        if (m_engine == Engine::Postgres)
            lock.exec(QStringLiteral("SELECT pg_advisory_unlock(727001)"));
        throw;
    }
    if (m_engine == Engine::Postgres)
        lock.exec(QStringLiteral("SELECT pg_advisory_unlock(727001)"));
}

QSqlDatabase Database::readyConnection()
{
    QSqlDatabase db;
    try {
        db = connection();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zentara-service: %s\n", e.what());
        throw ApiError(503, QStringLiteral("Storage unavailable"));
    }
    if (t_last && t_last->isActive())
        t_last->finish();
    t_last = nullptr;
    return db;
}

QSqlQuery& Database::exec(const QString& sql, const QVariantList& values)
{
    QSqlDatabase db = readyConnection();
    if (!t_deferredBegin.isEmpty())
        runTogether(takeDeferredBegin());
    if (g_observer)
        g_observer({sql, values});
    // Statements without values (schema, BEGIN/COMMIT) run directly: PostgreSQL cannot prepare those.
    if (values.isEmpty()) {
        t_connections.direct = std::make_unique<QSqlQuery>(db);
        QSqlQuery& q = *t_connections.direct;
        q.setForwardOnly(true);
        if (!q.exec(sql))
            fail(q, "failed");
        t_last = &q;
        return q;
    }
    std::unique_ptr<QSqlQuery>& slot = t_connections.statements[db.connectionName()][sql];
    if (!slot) {
        auto prepared = std::make_unique<QSqlQuery>(db);
        prepared->setForwardOnly(true);
        if (!prepared->prepare(sql))
            fail(*prepared, "cannot be prepared");
        slot = std::move(prepared);
    }
    QSqlQuery& q = *slot;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant& v = values.at(i);
        // Every text column is NOT NULL: an empty parameter is stored as "", never as NULL.
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            q.bindValue(int(i), QStringLiteral(""));
        else
            q.bindValue(int(i), v);
    }
    if (!q.exec())
        fail(q, "failed");
    t_last = &q;
    return q;
}

QJsonArray Database::rows(const QString& sql, const QVariantList& values)
{
    if (m_engine == Engine::Postgres) {
        // Through libpq, prepared once per connection (and with a transaction's deferred start).
        const Outcome found = runTogether({{sql, values}}, 0);
        QJsonArray out;
        for (const QStringList& row : found.rows) {
            QJsonObject o;
            for (qsizetype i = 0; i < row.size() && i < found.columns.size(); ++i)
                o.insert(found.columns.at(i), row.at(i));
            out.append(o);
        }
        return out;
    }
    QSqlQuery& q = exec(sql, values);
    QJsonArray out;
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    QStringList keys;
    keys.reserve(n);
    for (int i = 0; i < n; ++i)
        keys.append(rec.fieldName(i));
    while (q.next()) {
        QJsonObject o;
        for (int i = 0; i < n; ++i)
            o.insert(keys.at(i), jsonText(q.value(i)));
        out.append(o);
    }
    // A failure while the rows are read is an error, not a shorter list.
    if (q.lastError().isValid())
        fail(q, "failed while reading");
    return out;
}

QStringList Database::columnsOf(const QString& sql, const QVariantList& values)
{
    {
        std::lock_guard lock(m_columnsMutex);
        const auto found = m_columns.constFind(sql);
        if (found != m_columns.constEnd())
            return *found;
    }
    QSqlQuery& q = exec(QStringLiteral("SELECT * FROM (%1) AS listed LIMIT 0").arg(sql), values);
    const QSqlRecord rec = q.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names.append(rec.fieldName(i));
    std::lock_guard lock(m_columnsMutex);
    m_columns.insert(sql, names);
    return names;
}

Database::ListRows Database::rowsText(const QString& sql, const QVariantList& values, const RevealedColumn& revealed,
                                      const ListWindow& window)
{
    const QStringList columns = columnsOf(sql, values);
    const bool hasId = columns.contains(QLatin1String("id"));
    const std::optional<qint64> after = hasId ? window.after : std::nullopt;

    // Each row's object is written by the database, every value as text ("" for NULL), in column
    // order; the revealed column and the id come as columns of their own after it.
    //   SQLite:     SELECT json_object('k', IFNULL(CAST(listed."k" AS TEXT), ''), ...) [, secret] [, id]
    //               FROM (sql) AS listed
    //   PostgreSQL: SELECT row_to_json(j)::text [, secret] [, id] FROM (sql) AS listed
    //               CROSS JOIN LATERAL (SELECT COALESCE(CAST(listed."k" AS TEXT), '') AS "k", ...) AS j
    // (row_to_json writes compact text, as json_object does; json_build_object would not).
    const bool sqlite = m_engine == Engine::Sqlite;
    const bool reveals = !revealed.name.isEmpty() && columns.contains(revealed.name);
    QStringList fields;
    for (const QString& column : columns) {
        if (column == revealed.name)
            continue;
        fields.append(sqlite ? QStringLiteral("'%1', IFNULL(CAST(listed.\"%1\" AS TEXT), '')").arg(column)
                             : QStringLiteral("COALESCE(CAST(listed.\"%1\" AS TEXT), '') AS \"%1\"").arg(column));
    }
    QString text = sqlite ? QStringLiteral("SELECT json_object(%1)").arg(fields.join(QLatin1String(", ")))
                          : QStringLiteral("SELECT row_to_json(j)::text");
    if (reveals)
        text += QStringLiteral(", listed.\"%1\"").arg(revealed.name);
    if (hasId)
        text += QStringLiteral(", listed.\"id\"");
    // The rows after an id may come with a value read by the same statement (one moment).
    QVariantList bound;
    const std::optional<Statement>& along = window.along;
    const bool withAlong = after && along;
    if (withAlong) {
        text += QStringLiteral(", (%1)").arg(along->sql);
        bound += along->values;
    }
    text += QStringLiteral(" FROM (%1) AS listed").arg(sql);
    if (!sqlite)
        text += QStringLiteral(" CROSS JOIN LATERAL (SELECT %1) AS j").arg(fields.join(QLatin1String(", ")));
    bound += values;
    if (after) {
        text += QStringLiteral(" WHERE listed.\"id\" > ?");
        bound.append(*after);
    }
    if (withAlong) {
        // The value comes even when no row does, in a last row of its own (skipped below): "nothing
        // new" must be of the same moment as the value. One statement reads one state of the
        // database, on both engines.
        text += QStringLiteral(" UNION ALL SELECT NULL%1, NULL, (%2)")
                    .arg(reveals ? QStringLiteral(", NULL") : QString(), along->sql);
        bound += along->values;
    }

    const int idColumn = reveals ? 2 : 1;
    const QByteArray revealedKey = ",\"" + revealed.name.toUtf8() + "\":";
    ListRows read;
    JsonRows& out = read.rows;
    out.array = "[";
    // One row: its object's text, then the revealed column, the id and the value along, as asked.
    const auto add = [&](const auto& value) {
        if (withAlong) {
            read.along = value(idColumn + 1).toLongLong();
            // The row that carries the value alone.
            if (value(idColumn).isEmpty())
                return;
        }
        if (out.count++ > 0)
            out.array += ',';
        QByteArray row = value(0).toUtf8();
        if (reveals) {
            // The object ends with '}': the revealed value goes in as its last member.
            row.chop(1);
            const QByteArray shown
                = QJsonDocument(QJsonArray{revealed.reveal(value(1))}).toJson(QJsonDocument::Compact);
            row += (row.endsWith('{') ? revealedKey.mid(1) : revealedKey) + shown.mid(1, shown.size() - 2) + '}';
        }
        out.array += row;
        if (hasId)
            read.lastId = std::max(read.lastId, value(idColumn).toLongLong());
    };
    if (!sqlite) {
        // Through libpq, prepared once per connection.
        const Outcome found = runTogether({{text, bound}}, 0);
        for (const QStringList& row : found.rows)
            add([&row](int column) { return row.value(column); });
    } else {
        QSqlQuery& q = exec(text, bound);
        while (q.next())
            add([&q](int column) { return q.value(column).toString(); });
        if (q.lastError().isValid())
            fail(q, "failed while reading");
    }
    out.array += ']';
    read.onlyAfter = after.has_value();
    return read;
}

std::optional<QJsonObject> Database::row(const QString& sql, const QVariantList& values)
{
    const QJsonArray all = rows(sql, values);
    if (all.isEmpty())
        return std::nullopt;
    return all.first().toObject();
}

void Database::setInTransaction(bool inside)
{
    t_inTransaction = inside;
}

std::unique_lock<std::mutex> Database::lockSingleWrite()
{
    if (m_engine != Engine::Sqlite || t_inTransaction)
        return {};
    return std::unique_lock<std::mutex>(m_writeMutex);
}

qint64 Database::insert(const QString& sql, const QVariantList& values)
{
    const auto lock = lockSingleWrite();
    QSqlQuery& q = exec(sql, values);
    if (!q.next())
        fail(q, "returned no row");
    const qint64 id = q.value(0).toLongLong();
    // The row comes back before the statement has ended; outside a transaction SQLite commits at
    // its end, and that commit can still fail (a full disk): step it to the end and check.
    finish(q);
    return id;
}

void Database::finish(QSqlQuery& q)
{
    while (q.next()) {
    }
    if (q.lastError().isValid())
        fail(q, "failed at its end");
}

void Database::fail(const QSqlQuery& q, const char* what)
{
    std::fprintf(stderr, "zentara-service: statement %s: %s\n", what, qPrintable(q.lastError().text()));
    throw ApiError(500, QStringLiteral("Storage error"));
}

void Database::deferBegin(QList<Statement> statements)
{
    t_deferredBegin = std::move(statements);
}

QList<Database::Statement> Database::takeDeferredBegin()
{
    return std::exchange(t_deferredBegin, {});
}

Database::Outcome Database::runTogether(const QList<Statement>& given, qsizetype wanted)
{
    // A transaction begun on this thread but not sent yet goes first, in the same round trip.
    QList<Statement> statements = takeDeferredBegin();
    if (wanted >= 0)
        wanted += statements.size();
    statements += given;
    Outcome outcome;
    if (m_engine == Engine::Postgres) {
        QSqlDatabase db = readyConnection();
        if (PostgresPipeline::run(db, t_connections.pipelined[db.connectionName()], statements, wanted, outcome)) {
            if (g_observer)
                for (const Statement& statement : std::as_const(statements))
                    g_observer(statement);
            return outcome;
        }
    }
    for (qsizetype i = 0; i < statements.size(); ++i) {
        QSqlQuery& q = exec(statements.at(i).sql, statements.at(i).values);
        if (i == wanted) {
            const QSqlRecord record = q.record();
            for (int c = 0; c < record.count(); ++c)
                outcome.columns.append(record.fieldName(c));
            while (q.next()) {
                QStringList row;
                for (int c = 0; c < record.count(); ++c)
                    row.append(jsonText(q.value(c)));
                outcome.rows.append(row);
            }
            outcome.affected = q.numRowsAffected();
        }
        finish(q);
    }
    return outcome;
}

int Database::change(const QString& sql, const QVariantList& values)
{
    const auto lock = lockSingleWrite();
    return exec(sql, values).numRowsAffected();
}

void Database::observeStatements(StatementObserver observer)
{
    g_observer = std::move(observer);
}
