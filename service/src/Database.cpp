#include "Database.h"

#include "ApiError.h"
#include "GymVersion.h"
#include "Schema.h"
#include "Transaction.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>
#include <QUrl>
#include <QUuid>
#include <cstdio>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The statement this thread ran last. It is finished before the next one runs, so a statement left
// with rows unread (an error while reading them) never keeps SQLite's read snapshot open.
thread_local QSqlQuery *t_last = nullptr;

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
    // Per connection, the statements prepared through libpq for pipelines: SQL text -> name.
    std::unordered_map<QString, std::unordered_map<QString, QByteArray>> pipelined;
    ~ThreadConnections()
    {
        t_last = nullptr;
        direct.reset();
        statements.clear();
        for (const QString &name : std::as_const(names)) {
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

// A statement's "?" placeholders as PostgreSQL's $1, $2, ... (none of the service's statements
// holds a "?" inside a quoted literal; quoted text is skipped all the same).
QByteArray numberedPlaceholders(const QString &sql)
{
    QString out;
    out.reserve(sql.size() + 8);
    int number = 0;
    bool quoted = false;
    for (const QChar c : sql) {
        if (c == u'\'')
            quoted = !quoted;
        if (c == u'?' && !quoted)
            out += u'$' + QString::number(++number);
        else
            out += c;
    }
    return out.toUtf8();
}

QString jsonText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    return value.toString();
}

} // namespace

Database::Database(const QString &url, const QString &dataDir)
{
    if (url.isEmpty() || url.startsWith(QLatin1String("sqlite:"))) {
        m_engine = Engine::Sqlite;
        m_path = sqliteFileOf(url, dataDir);
        if (m_path.isEmpty())
            throw std::runtime_error("sqlite: needs a file path");
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        // A file made before with a looser mode is made its owner's alone, as new ones are.
        for (const char *suffix : {"", "-wal", "-shm"}) {
            const QString file = m_path + QLatin1String(suffix);
            if (QFile::exists(file))
                QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        }
        return;
    }
    const QUrl parsed(url);
    if (!parsed.isValid() || (parsed.scheme() != QLatin1String("postgresql") && parsed.scheme() != QLatin1String("postgres")))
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

QString Database::sqliteFileOf(const QString &url, const QString &dataDir)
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

void Database::openConnection(QSqlDatabase &db)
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

QSqlQuery &Database::exec(const QString &sql, const QVariantList &values)
{
    const bool strayWrite = GymVersion::noteStatement(sql, t_inTransaction);
    QSqlQuery &q = run(sql, values);
    // A write of a request outside a transaction (none is meant to be) still raises its table's version.
    if (strayWrite)
        GymVersion::raiseWritten(*this);
    return q;
}

QSqlDatabase Database::readyConnection()
{
    QSqlDatabase db;
    try {
        db = connection();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "zentara-service: %s\n", e.what());
        throw ApiError(503, QStringLiteral("Storage unavailable"));
    }
    if (t_last && t_last->isActive())
        t_last->finish();
    t_last = nullptr;
    return db;
}

QSqlQuery &Database::run(const QString &sql, const QVariantList &values)
{
    QSqlDatabase db = readyConnection();
    if (!t_deferredBegin.isEmpty())
        runTogether(takeDeferredBegin());
    // Statements without values (schema, BEGIN/COMMIT) run directly: PostgreSQL cannot prepare those.
    if (values.isEmpty()) {
        t_connections.direct = std::make_unique<QSqlQuery>(db);
        QSqlQuery &q = *t_connections.direct;
        q.setForwardOnly(true);
        if (!q.exec(sql))
            fail(q, "failed");
        t_last = &q;
        return q;
    }
    std::unique_ptr<QSqlQuery> &slot = t_connections.statements[db.connectionName()][sql];
    if (!slot) {
        auto prepared = std::make_unique<QSqlQuery>(db);
        prepared->setForwardOnly(true);
        if (!prepared->prepare(sql))
            fail(*prepared, "cannot be prepared");
        slot = std::move(prepared);
    }
    QSqlQuery &q = *slot;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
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

QJsonArray Database::rows(const QString &sql, const QVariantList &values)
{
    if (m_engine == Engine::Postgres) {
        // Through libpq, prepared once per connection (and with a transaction's deferred start).
        const bool strayWrite = GymVersion::noteStatement(sql, t_inTransaction);
        const Outcome found = runTogether({{sql, values}}, 0);
        if (strayWrite)
            GymVersion::raiseWritten(*this);
        QJsonArray out;
        for (const QStringList &row : found.rows) {
            QJsonObject o;
            for (qsizetype i = 0; i < row.size() && i < found.columns.size(); ++i)
                o.insert(found.columns.at(i), row.at(i));
            out.append(o);
        }
        return out;
    }
    QSqlQuery &q = exec(sql, values);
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

QStringList Database::columnsOf(const QString &sql, const QVariantList &values)
{
    {
        std::lock_guard lock(m_columnsMutex);
        const auto found = m_columns.constFind(sql);
        if (found != m_columns.constEnd())
            return *found;
    }
    QSqlQuery &q = exec(QStringLiteral("SELECT * FROM (%1) AS listed LIMIT 0").arg(sql), values);
    const QSqlRecord rec = q.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names.append(rec.fieldName(i));
    std::lock_guard lock(m_columnsMutex);
    m_columns.insert(sql, names);
    return names;
}

JsonRows Database::rowsText(const QString &sql, const QVariantList &values, const RevealedColumn &revealed)
{
    const QStringList columns = columnsOf(sql, values);
    const bool hasId = columns.contains(QLatin1String("id"));
    const std::optional<qint64> after = hasId ? GymVersion::ReadScope::rowsAfter() : std::nullopt;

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
    for (const QString &column : columns) {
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
    // The rows after an id may come with a data version, read by the same statement (one moment).
    QVariantList bound;
    const auto &along = GymVersion::ReadScope::versionAlong();
    const bool withVersion = after && along;
    const QString versionRead =
        QStringLiteral("(SELECT COALESCE(MAX(version), 0) FROM gym_versions WHERE gym_id = ? AND name = ?)");
    if (withVersion) {
        text += QStringLiteral(", ") + versionRead;
        bound << along->gymId << along->name;
    }
    text += QStringLiteral(" FROM (%1) AS listed").arg(sql);
    if (!sqlite)
        text += QStringLiteral(" CROSS JOIN LATERAL (SELECT %1) AS j").arg(fields.join(QLatin1String(", ")));
    bound += values;
    if (after) {
        text += QStringLiteral(" WHERE listed.\"id\" > ?");
        bound.append(*after);
    }
    if (withVersion) {
        // The version comes even when no row does, in a last row of its own (skipped below): "nothing
        // new" must be of the same moment as the version, or a clear in between goes unseen. One
        // statement reads one state of the database, on both engines.
        text += QStringLiteral(" UNION ALL SELECT NULL%1, NULL, %2").arg(reveals ? QStringLiteral(", NULL") : QString(), versionRead);
        bound << along->gymId << along->name;
    }

    const int idColumn = reveals ? 2 : 1;
    const QByteArray revealedKey = ",\"" + revealed.name.toUtf8() + "\":";
    JsonRows out;
    out.array = "[";
    qint64 lastId = 0;
    std::optional<qint64> versionSeen;
    // One row: its object's text, then the revealed column, the id and the version, as asked.
    const auto add = [&](const auto &value) {
        if (withVersion) {
            versionSeen = value(idColumn + 1).toLongLong();
            // The row that carries the version alone.
            if (value(idColumn).isEmpty())
                return;
        }
        if (out.count++ > 0)
            out.array += ',';
        QByteArray row = value(0).toUtf8();
        if (reveals) {
            // The object ends with '}': the revealed value goes in as its last member.
            row.chop(1);
            const QByteArray shown =
                QJsonDocument(QJsonArray{revealed.reveal(value(1))}).toJson(QJsonDocument::Compact);
            row += (row.endsWith('{') ? revealedKey.mid(1) : revealedKey) + shown.mid(1, shown.size() - 2) + '}';
        }
        out.array += row;
        if (hasId)
            lastId = std::max(lastId, value(idColumn).toLongLong());
    };
    if (!sqlite) {
        // Through libpq, prepared once per connection.
        GymVersion::noteStatement(text, t_inTransaction);
        const Outcome found = runTogether({{text, bound}}, 0);
        for (const QStringList &row : found.rows)
            add([&row](int column) { return row.value(column); });
    } else {
        QSqlQuery &q = exec(text, bound);
        while (q.next())
            add([&q](int column) { return q.value(column).toString(); });
        if (q.lastError().isValid())
            fail(q, "failed while reading");
    }
    out.array += ']';
    if (hasId)
        GymVersion::ReadScope::noteRows(lastId, after.has_value(), versionSeen);
    return out;
}

std::optional<QJsonObject> Database::row(const QString &sql, const QVariantList &values)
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

qint64 Database::insert(const QString &sql, const QVariantList &values)
{
    // A single write of a request runs in a transaction of its own, which raises the gym's version;
    // on PostgreSQL the whole transaction is one round trip.
    if (!t_inTransaction && GymVersion::writing()) {
        Transaction tx(*this);
        const Outcome outcome = tx.commitWith(Statement{sql, values});
        if (outcome.rows.isEmpty() || outcome.rows.first().isEmpty()) {
            std::fprintf(stderr, "zentara-service: an insert returned no row\n");
            throw ApiError(500, QStringLiteral("Storage error"));
        }
        return outcome.rows.first().first().toLongLong();
    }
    const auto lock = lockSingleWrite();
    QSqlQuery &q = exec(sql, values);
    if (!q.next())
        fail(q, "returned no row");
    const qint64 id = q.value(0).toLongLong();
    // The row comes back before the statement has ended; outside a transaction SQLite commits at
    // its end, and that commit can still fail (a full disk): step it to the end and check.
    finish(q);
    return id;
}

void Database::finish(QSqlQuery &q)
{
    while (q.next()) {
    }
    if (q.lastError().isValid())
        fail(q, "failed at its end");
}

void Database::fail(const QSqlQuery &q, const char *what)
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

Database::Outcome Database::runTogether(const QList<Statement> &given, qsizetype wanted)
{
    // A transaction begun on this thread but not sent yet goes first, in the same round trip.
    QList<Statement> statements = takeDeferredBegin();
    if (wanted >= 0)
        wanted += statements.size();
    statements += given;
    Outcome outcome;
    if (m_engine == Engine::Postgres && pipeline(statements, wanted, outcome))
        return outcome;
    for (qsizetype i = 0; i < statements.size(); ++i) {
        QSqlQuery &q = run(statements.at(i).sql, statements.at(i).values);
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

bool Database::pipeline(const QList<Statement> &statements, qsizetype wanted, Outcome &outcome)
{
    // Values go as text; bytes would need the binary format (none of these statements has any).
    for (const Statement &statement : statements)
        for (const QVariant &value : statement.values)
            if (value.typeId() == QMetaType::QByteArray)
                return false;
    QSqlDatabase db = readyConnection();
    const QVariant handle = db.driver()->handle();
    // Qt's PostgreSQL driver hands out its libpq connection (named after libpq's struct).
    if (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0)
        return false;
    PGconn *conn = *static_cast<PGconn *const *>(handle.constData());
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        return false;
    // The driver leaves the end of a statement read row by row unread; libpq's own PQexec drops
    // such leftovers the same way before it sends the next statement.
    while (PGresult *left = PQgetResult(conn))
        PQclear(left);
    if (!PQenterPipelineMode(conn))
        return false;

    // Each statement is prepared on the connection the first time (its name kept for the next
    // pipelines), so the server neither parses nor plans it again.
    auto &prepared = t_connections.pipelined[db.connectionName()];
    QList<bool> executes; // per command sent: a statement's execution (true) or its preparation
    QStringList preparedNow;
    bool sent = true;
    for (const Statement &statement : statements) {
        auto name = prepared.find(statement.sql);
        if (name == prepared.end()) {
            // Names are never used twice on a connection, also after a failed preparation.
            static thread_local qulonglong lastName = 0;
            const QByteArray fresh = "zentara_" + QByteArray::number(++lastName);
            if (!PQsendPrepare(conn, fresh.constData(), numberedPlaceholders(statement.sql).constData(), 0, nullptr)) {
                sent = false;
                break;
            }
            executes.append(false);
            preparedNow.append(statement.sql);
            name = prepared.emplace(statement.sql, fresh).first;
        }
        QList<QByteArray> texts;
        std::vector<const char *> params;
        texts.reserve(statement.values.size());
        for (const QVariant &value : statement.values) {
            // Every text column is NOT NULL: an empty text is stored as "", never as NULL.
            const bool null = value.typeId() != QMetaType::QString && (!value.isValid() || value.isNull());
            texts.append(null ? QByteArray() : value.toString().toUtf8());
            params.push_back(null ? nullptr : texts.last().constData());
        }
        if (!PQsendQueryPrepared(conn, name->second.constData(), int(params.size()), params.data(), nullptr, nullptr, 0)) {
            sent = false;
            break;
        }
        executes.append(true);
    }
    sent = sent && PQpipelineSync(conn);

    // Each command's results end with a null result; then comes the end of the pipeline. A
    // connection that broke on the way is closed, so that the next statement opens a new one.
    QByteArray failure = sent ? QByteArray() : QByteArray(PQerrorMessage(conn));
    bool synced = false;
    qsizetype command = 0; // the command whose results come next
    qsizetype statement = 0; // the statement whose execution comes next
    bool ended = false;
    while (sent && !synced) {
        PGresult *result = PQgetResult(conn);
        if (!result) {
            if (ended) // two ends in a row: nothing more is coming
                break;
            ended = true;
            if (command < executes.size() && executes.at(command))
                ++statement;
            ++command;
            continue;
        }
        ended = false;
        const ExecStatusType status = PQresultStatus(result);
        const bool execution = command < executes.size() && executes.at(command);
        if (status == PGRES_PIPELINE_SYNC) {
            synced = true;
        } else if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_SINGLE_TUPLE) {
            // Rows may come one result each: the driver's row-by-row mode can outlast its statement.
            if (execution && statement == wanted) {
                if (outcome.columns.isEmpty())
                    for (int c = 0; c < PQnfields(result); ++c)
                        outcome.columns.append(QString::fromUtf8(PQfname(result, c)));
                for (int r = 0; r < PQntuples(result); ++r) {
                    QStringList row;
                    for (int c = 0; c < PQnfields(result); ++c)
                        row.append(QString::fromUtf8(PQgetvalue(result, r, c)));
                    outcome.rows.append(row);
                }
                if (status != PGRES_SINGLE_TUPLE)
                    outcome.affected = QByteArray(PQcmdTuples(result)).toInt();
            }
        } else if (status != PGRES_PIPELINE_ABORTED && failure.isEmpty()) {
            // Commands after a failure are skipped ("aborted"); the failure itself is what counts.
            failure = PQresultErrorMessage(result);
        }
        PQclear(result);
    }
    // A preparation that failed or was skipped left no statement behind: prepare it again next time.
    if (!failure.isEmpty() || !synced)
        for (const QString &sql : std::as_const(preparedNow))
            prepared.erase(sql);
    if (!synced || !PQexitPipelineMode(conn)) {
        if (failure.isEmpty())
            failure = PQerrorMessage(conn);
        db.close();
    }
    if (!failure.isEmpty() || !synced) {
        std::fprintf(stderr, "zentara-service: statements failed: %s\n", failure.trimmed().constData());
        throw ApiError(500, QStringLiteral("Storage error"));
    }
    return true;
}

int Database::change(const QString &sql, const QVariantList &values)
{
    if (!t_inTransaction && GymVersion::writing()) {
        Transaction tx(*this);
        return tx.commitWith(Statement{sql, values}).affected;
    }
    const auto lock = lockSingleWrite();
    return exec(sql, values).numRowsAffected();
}
