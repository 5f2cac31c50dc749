#pragma once

#include "AnswerCache.h"

#include <QJsonObject>
#include <QString>
#include <QVariantList>
#include <optional>

class Database;

// Single rows a kept read is made of, kept on their own with the versions of their own tables:
// when the answer they go into must be read again, a part whose tables did not change is not.
// The dashboard's member counts stay kept while attendance is marked. Outside a kept read
// (GymVersion::ReadScope with the versions read), the row is simply read. Thread-safe.
class KeptRows
{
public:
    explicit KeptRows(qsizetype budgetBytes = 16 * 1024 * 1024);

    // Database::row, kept per gym, statement and values. The tables the statement reads are noted
    // for the answer being made, whether the row was read or found kept.
    std::optional<QJsonObject> row(Database &db, const QString &gymId, const QString &sql, const QVariantList &values);

private:
    AnswerCache m_rows;
};
