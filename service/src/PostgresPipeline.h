#pragma once

#include "Database.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <unordered_map>

// Statements sent to PostgreSQL together, in one round trip, through libpq's pipeline mode on the
// connection Qt's PostgreSQL driver holds. Each statement is prepared on the connection the first
// time it is sent and run by name after that.
class PostgresPipeline
{
public:
    // The statements prepared on one connection: SQL text -> statement name.
    using Prepared = std::unordered_map<QString, QByteArray>;

    // Runs the statements in order on db's connection; what the statement at index `wanted` gave
    // back goes into `outcome`. False when the connection cannot take a pipeline now (then nothing
    // was sent). The first failure throws ApiError 500 and the statements after it do not run; a
    // connection that broke on the way is closed, so that the next statement opens a new one.
    static bool run(QSqlDatabase& db, Prepared& prepared, const QList<Database::Statement>& statements,
                    qsizetype wanted, Database::Outcome& outcome);
};
