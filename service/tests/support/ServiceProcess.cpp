/*
 * Runs the zentara-service binary for tests. run() executes one-off commands and waits for them to
 * end, while start() launches "serve" on a free loopback port and learns its address from the
 * process's output. Every command and the server get the same --data-dir and --database, so gyms
 * added by run() are seen by the server. The environment, serve options and file size limit set
 * beforehand apply to the next start(), and the destructor stops the server.
 */
#include "ServiceProcess.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <sys/resource.h>

ServiceProcess::ServiceProcess()
    : m_dataDir(m_dir.path())
{
    // With ZENTARA_TEST_DATABASE set, every ServiceProcess made this way shares that database;
    // otherwise each gets an SQLite file in its own temporary folder.
    const QString shared = qEnvironmentVariable("ZENTARA_TEST_DATABASE");
    m_database
        = shared.isEmpty() ? QStringLiteral("sqlite:") + m_dir.filePath(QStringLiteral("zentara.sqlite")) : shared;
}

// Shares first's data folder and database, but has its own temporary folder, environment, serve
// options and file size limit, none copied from first.
ServiceProcess::ServiceProcess(const ServiceProcess& first)
    : m_dataDir(first.dataDir())
    , m_database(first.database())
{}

ServiceProcess::ServiceProcess(const QString& dataDir, const QString& database)
    : m_dataDir(dataDir)
    , m_database(database)
{}

ServiceProcess::~ServiceProcess()
{
    stop();
}

ServiceProcess::Result ServiceProcess::run(const QStringList& arguments) const
{
    QProcess p;
    p.start(QStringLiteral(ZENTARA_SERVICE_BIN),
            arguments + QStringList{QStringLiteral("--data-dir"), m_dataDir, QStringLiteral("--database"), m_database});
    // Waits up to 120 s; a crash or a kill reports exit code -1 rather than the exit code of an
    // abnormal exit.
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QString ServiceProcess::addGym(const QString& base, const QString& username, const QString& password,
                               const QString& adminUsername, const QString& adminPassword)
{
    // Unique ids keep test programs apart when they share one PostgreSQL database.
    const QString id = base + QLatin1Char('-') + QString::number(QRandomGenerator::global()->generate(), 16);
    // The id is "<base>-<hex>", for example "gymA-3f9c2a1b", and the gym, owner and admin names
    // are built from base too.
    const Result r = run({QStringLiteral("gym"),
                          QStringLiteral("add"),
                          QStringLiteral("--id"),
                          id,
                          QStringLiteral("--name"),
                          base + QStringLiteral(" Fitness"),
                          QStringLiteral("--owner"),
                          QStringLiteral("Owner of ") + base,
                          QStringLiteral("--phone"),
                          QStringLiteral("0300 1234567"),
                          QStringLiteral("--username"),
                          username,
                          QStringLiteral("--password"),
                          password,
                          QStringLiteral("--admin-name"),
                          QStringLiteral("Head of ") + base,
                          QStringLiteral("--admin-username"),
                          adminUsername,
                          QStringLiteral("--admin-password"),
                          adminPassword});
    if (r.exitCode != 0)
        qWarning("gym add failed: %s %s", qPrintable(r.out), qPrintable(r.err));
    // An empty id tells callers such as ServiceFixture::setUp that the command failed.
    return r.exitCode == 0 ? id : QString();
}

void ServiceProcess::setEnvironment(const QString& name, const QString& value)
{
    m_env.insert(name, value);
}

bool ServiceProcess::start()
{
    // Cleared first so that a failed start cannot leave the address or output of the previous run
    // behind.
    m_baseUrl.clear();
    m_output.clear();
    // Merged channels let the listening line be found whether the service prints it on standard
    // output or standard error.
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.setProcessEnvironment(m_env);
    // The limit is copied into the lambda, which runs in the child between fork and exec, so only
    // the service process is limited, never the test program.
    const qint64 limit = m_fileSizeLimit;
    m_server.setChildProcessModifier([limit] {
        if (limit > 0) {
            const rlimit size{rlim_t(limit), rlim_t(limit)};
            setrlimit(RLIMIT_FSIZE, &size);
        }
    });
    // Port 0 lets the system choose a free port; the chosen one is read back from the output
    // below.
    m_server.start(QStringLiteral(ZENTARA_SERVICE_BIN),
                   QStringList{QStringLiteral("serve"), QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"),
                               QStringLiteral("--data-dir"), m_dataDir, QStringLiteral("--database"), m_database}
                       + m_serveOptions);
    if (!m_server.waitForStarted(10000))
        return false;
    static const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
    // Up to 300 waits of 100 ms, about 30 s in all; the loop ends early once nothing arrives and
    // the process is no longer running.
    for (int i = 0; i < 300 && m_baseUrl.isEmpty(); ++i) {
        if (!m_server.waitForReadyRead(100) && m_server.state() != QProcess::Running)
            break;
        // Output accumulates across reads, so a listening line split over two reads still matches.
        m_output += QString::fromUtf8(m_server.readAll());
        const auto match = listening.match(m_output);
        if (match.hasMatch())
            m_baseUrl = match.captured(1);
    }
    if (m_baseUrl.isEmpty())
        qWarning("service did not start: %s", qPrintable(m_output));
    return !m_baseUrl.isEmpty();
}

void ServiceProcess::stop()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    // A polite termination first, giving the service up to 10 s to end; only then a kill.
    m_server.terminate();
    if (!m_server.waitForFinished(10000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

QString ServiceProcess::serverOutput()
{
    // Gives the server 50 ms to print more, then returns everything read so far, including the
    // startup lines start() collected.
    m_server.waitForReadyRead(50);
    m_output += QString::fromUtf8(m_server.readAll());
    return m_output;
}
