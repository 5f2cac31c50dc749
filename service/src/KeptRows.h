#pragma once

#include "AnswerCache.h"
#include "Tables.h"

#include <QJsonObject>
#include <QString>
#include <QVariantList>
#include <optional>

class Database;

// Single rows a kept read is made of, kept on their own with the versions of their own tables:
// when the answer they go into must be read again, a part whose tables did not change is not.
// The dashboard's member counts stay kept while attendance is marked. Outside a kept read
// (KeptRead), the row is simply read. Thread-safe.
class KeptRows
{
public:
    explicit KeptRows(qsizetype budgetBytes = 16 * 1024 * 1024);

    // Database::row of a statement that reads only the tables named, kept per gym, statement and
    // values. The answer it goes into names those tables among the ones it reads.
    std::optional<QJsonObject> row(Database& db, const QString& gymId, Tables reads, const QString& sql,
                                   const QVariantList& values);

private:
    AnswerCache m_rows;
};
