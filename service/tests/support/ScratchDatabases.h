#pragma once

#include <QString>
#include <QStringList>

// Fresh, empty PostgreSQL databases on the server of a given database URL (a test program's own
// database, or one to restore into), dropped again when this goes.
class ScratchDatabases
{
public:
    // serverUrl: postgresql://USER@HOST:PORT/DB of a database on the server ("": none are made).
    explicit ScratchDatabases(QString serverUrl);
    ~ScratchDatabases();
    ScratchDatabases(const ScratchDatabases&) = delete;
    ScratchDatabases& operator=(const ScratchDatabases&) = delete;

    bool available() const { return !m_serverUrl.isEmpty(); }
    // The URL of a new empty database, or "" (with a warning) when it cannot be made.
    QString make();

private:
    bool run(const QString& sql);

    QString m_serverUrl;
    QStringList m_made;
};
