/*
 * Caches single database rows per gym, statement text and bound values, each stored with the
 * versions of the tables it reads. Outside a KeptRead the cache is skipped and the row is read
 * directly.
 */
#include "KeptRows.h"

#include "Database.h"
#include "KeptRead.h"

#include <QJsonDocument>

KeptRows::KeptRows(qsizetype budgetBytes)
    : m_rows(budgetBytes)
{}

std::optional<QJsonObject> KeptRows::row(Database& db, const QString& gymId, Tables reads, const QString& sql,
                                         const QVariantList& values)
{
    const GymVersion::Versions* versions = KeptRead::versions();
    if (!versions)
        return db.row(sql, values);
    // Each value's text follows a unit separator, so the same statement with different values gets
    // a different key.
    QByteArray key = sql.toUtf8();
    for (const QVariant& value : values)
        key += '\x1f' + value.toString().toUtf8();

    if (const AnswerCache::Answer kept = m_rows.find(gymId, key, *versions)) {
        // A missing row is kept as status 404 with no body, so a repeated miss is answered from
        // the cache too.
        if (kept->status() != 200)
            return std::nullopt;
        return QJsonDocument::fromJson(kept->json()).object();
    }
    const std::optional<QJsonObject> found = db.row(sql, values);
    m_rows.store(gymId, key, GymVersion::dependencies(reads, *versions),
                 std::make_shared<const AnswerBytes>(
                     found ? 200 : 404, found ? QJsonDocument(*found).toJson(QJsonDocument::Compact) : QByteArray()));
    return found;
}
