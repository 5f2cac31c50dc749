/*
 * Creates and drops PostgreSQL databases for tests by opening a short-lived connection to the
 * server URL's own database for each statement. make() records every name it creates, and the
 * destructor drops each of them with FORCE, so a database still held by a service process's
 * connections is dropped too.
 */
#include "ScratchDatabases.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

ScratchDatabases::ScratchDatabases(QString serverUrl)
    : m_serverUrl(std::move(serverUrl))
{}

ScratchDatabases::~ScratchDatabases()
{
    for (const QString& name : std::as_const(m_made))
        run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
}

bool ScratchDatabases::run(const QString& sql)
{
    const QUrl url(m_serverUrl);
    const QString connection = QStringLiteral("scratch-databases");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setHostName(url.host());
        db.setPort(url.port(5432));
        db.setUserName(url.userName());
        db.setPassword(url.password());
        // The URL path minus its leading '/' is the database to connect to: a path of "/zentara"
        // connects to "zentara".
        db.setDatabaseName(url.path().mid(1));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok)
                qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        } else {
            qWarning("cannot reach %s: %s", qPrintable(url.toString(QUrl::RemovePassword)),
                     qPrintable(db.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

QString ScratchDatabases::make()
{
    if (m_serverUrl.isEmpty())
        return {};
    // A random 32-bit value written as 8 zero-padded hex digits: 0x1a2b gives
    // "zentara_scratch_00001a2b".
    const QString name
        = QStringLiteral("zentara_scratch_%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    if (!run(QStringLiteral("CREATE DATABASE %1").arg(name)))
        return {};
    m_made.append(name);
    QUrl url(m_serverUrl);
    // The returned URL keeps serverUrl's server, user and password; only the database in the path
    // changes.
    url.setPath(QLatin1Char('/') + name);
    return url.toString();
}
