#include "KeptRows.h"

#include "Database.h"

#include <QJsonDocument>

KeptRows::KeptRows(qsizetype budgetBytes) : m_rows(budgetBytes) {}

std::optional<QJsonObject> KeptRows::row(Database &db, const QString &gymId, const QString &sql,
                                         const QVariantList &values)
{
    const GymVersion::Versions *versions = GymVersion::ReadScope::versionsRead();
    if (!versions)
        return db.row(sql, values);
    QByteArray key = sql.toUtf8();
    for (const QVariant &value : values)
        key += '\x1f' + value.toString().toUtf8();

    if (const AnswerCache::Answer kept = m_rows.find(gymId, key, *versions)) {
        // The answer being made depends on this row's tables as if it had read them.
        GymVersion::noteStatement(sql, false);
        if (kept->status() != 200)
            return std::nullopt;
        return QJsonDocument::fromJson(kept->json()).object();
    }
    std::optional<QJsonObject> found;
    std::optional<GymVersion::Dependencies> dependencies;
    {
        const GymVersion::ReadScope part(std::nullopt, versions);
        found = db.row(sql, values);
        dependencies = part.dependencies(*versions);
    }
    GymVersion::noteStatement(sql, false);
    if (dependencies)
        m_rows.store(gymId, key, std::move(*dependencies),
                     std::make_shared<const AnswerBytes>(
                         found ? 200 : 404, found ? QJsonDocument(*found).toJson(QJsonDocument::Compact) : QByteArray()));
    return found;
}
