#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A zentara-service of its own for one test program: a fresh data folder,
// a fresh SQLite file (or the PostgreSQL database named by
// ZENTARA_TEST_DATABASE), served on a free loopback port.
class ServiceProcess
{
public:
    struct Result
    {
        int exitCode = -1;
        QString out;
        QString err;
    };

    ServiceProcess();
    // A second process on the same data folder and database as `first` (several service
    // processes behind one load balancer).
    explicit ServiceProcess(const ServiceProcess& first);
    // A service on a data folder and database made elsewhere (a restored backup).
    ServiceProcess(const QString& dataDir, const QString& database);
    ~ServiceProcess();

    // Runs one command (gym add, demo ...) against this data folder and database.
    Result run(const QStringList& arguments) const;
    // Creates a gym with a unique id derived from base; returns the id.
    QString addGym(const QString& base, const QString& username = QStringLiteral("owner"),
                   const QString& password = QStringLiteral("gym-pass-1"),
                   const QString& adminUsername = QStringLiteral("boss"),
                   const QString& adminPassword = QStringLiteral("boss-pass-1"));
    // An environment variable for the serving process started next (test seams of the service).
    void setEnvironment(const QString& name, const QString& value);
    // Options for "serve" when the serving process starts next (--public-name ...).
    void setServeOptions(const QStringList& options) { m_serveOptions = options; }
    // Files the serving process started next writes cannot grow beyond this many bytes (0: no limit),
    // as if the disk were full.
    void setFileSizeLimit(qint64 bytes) { m_fileSizeLimit = bytes; }
    bool start();
    void stop();

    QString baseUrl() const { return m_baseUrl; }
    QString dataDir() const { return m_dataDir; }
    QString database() const { return m_database; }
    bool usesSqlite() const { return m_database.startsWith(QLatin1String("sqlite:")); }
    // Everything the serving process printed so far.
    QString serverOutput();

private:
    QTemporaryDir m_dir;
    QString m_dataDir;
    QString m_database;
    QProcess m_server;
    qint64 m_fileSizeLimit = 0;
    QStringList m_serveOptions;
    QProcessEnvironment m_env = QProcessEnvironment::systemEnvironment();
    QString m_baseUrl;
    QString m_output;
};
