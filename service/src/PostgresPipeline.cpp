#include "PostgresPipeline.h"

#include "ApiError.h"

#include <QSqlDriver>
#include <cstdio>
#include <libpq-fe.h>
#include <vector>

namespace {

// A statement's "?" placeholders as PostgreSQL's $1, $2, ... (none of the service's statements
// holds a "?" inside a quoted literal; quoted text is skipped all the same).
QByteArray numberedPlaceholders(const QString& sql)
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

} // namespace

bool PostgresPipeline::run(QSqlDatabase& db, Prepared& prepared, const QList<Database::Statement>& statements,
                           qsizetype wanted, Database::Outcome& outcome)
{
    // Values go as text; bytes would need the binary format (none of these statements has any).
    for (const Database::Statement& statement : statements)
        for (const QVariant& value : statement.values)
            if (value.typeId() == QMetaType::QByteArray)
                return false;
    const QVariant handle = db.driver()->handle();
    // Qt's PostgreSQL driver hands out its libpq connection (named after libpq's struct).
    if (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0)
        return false;
    PGconn* conn = *static_cast<PGconn* const*>(handle.constData());
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        return false;
    // The driver leaves the end of a statement read row by row unread; libpq's own PQexec drops
    // such leftovers the same way before it sends the next statement.
    while (PGresult* left = PQgetResult(conn))
        PQclear(left);
    if (!PQenterPipelineMode(conn))
        return false;

    // Each statement is prepared on the connection the first time (its name kept for the next
    // pipelines), so the server neither parses nor plans it again.
    QList<bool> executes; // per command sent: a statement's execution (true) or its preparation
    QStringList preparedNow;
    bool sent = true;
    for (const Database::Statement& statement : statements) {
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
        std::vector<const char*> params;
        texts.reserve(statement.values.size());
        for (const QVariant& value : statement.values) {
            // Every text column is NOT NULL: an empty text is stored as "", never as NULL.
            const bool null = value.typeId() != QMetaType::QString && (!value.isValid() || value.isNull());
            texts.append(null ? QByteArray() : value.toString().toUtf8());
            params.push_back(null ? nullptr : texts.last().constData());
        }
        if (!PQsendQueryPrepared(conn, name->second.constData(), int(params.size()), params.data(), nullptr, nullptr,
                                 0)) {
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
    qsizetype command = 0;   // the command whose results come next
    qsizetype statement = 0; // the statement whose execution comes next
    bool ended = false;
    while (sent && !synced) {
        PGresult* result = PQgetResult(conn);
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
        for (const QString& sql : std::as_const(preparedNow))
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
