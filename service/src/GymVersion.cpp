#include "GymVersion.h"

#include "ApiError.h"
#include "Database.h"

#include <QSqlError>
#include <cstdio>

namespace {
thread_local const QString *t_writingGym = nullptr;
}

std::optional<qint64> GymVersion::read(Database &db, const QString &gymId)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT data_version FROM gyms WHERE gym_id = ?"), {gymId});
    if (!q.next()) {
        if (q.lastError().isValid()) {
            std::fprintf(stderr, "zentara-service: the data version cannot be read: %s\n",
                         qPrintable(q.lastError().text()));
            throw ApiError(500, QStringLiteral("Storage error"));
        }
        return std::nullopt;
    }
    return q.value(0).toLongLong();
}

void GymVersion::bump(Database &db, const QString &gymId)
{
    db.exec(QStringLiteral("UPDATE gyms SET data_version = data_version + 1 WHERE gym_id = ?"), {gymId});
}

GymVersion::WriteScope::WriteScope(const QString &gymId) : m_previous(t_writingGym)
{
    t_writingGym = &gymId;
}

GymVersion::WriteScope::~WriteScope()
{
    t_writingGym = m_previous;
}

const QString *GymVersion::writingGym()
{
    return t_writingGym;
}
