/*
 * Finds PostgreSQL's client programs and runs them. find searches the executable path, and
 * dbnameArgument builds a libpq connection string with every value quoted. run starts the program
 * with the password and a connect timeout in its environment. It gives the program no input,
 * discards its output and collects its error text. While the program runs, run polls for its end
 * or the stop flag.
 */
#include "PostgresTools.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <stdexcept>

namespace {

// A value of a libpq connection string: quoted, with backslashes and quotes escaped.
QString quoted(const QString& value)
{
    // Backslashes are doubled before quotes are escaped; the other order would double the
    // backslash added for each quote. For example it's becomes 'it\'s'.
    QString out = value;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

} // namespace

QString PostgresTools::find(const QString& program)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        throw std::runtime_error(program.toStdString()
                                 + " is not installed; it comes with PostgreSQL's client programs "
                                   "(Debian: apt-get install postgresql-client)");
    return path;
}

QString PostgresTools::dbnameArgument(const Database::Server& server)
{
    // The port is quoted too, as port='5432'; quoting a number is harmless in a connection string.
    return QStringLiteral("--dbname=host=%1 port=%2 user=%3 dbname=%4")
        .arg(quoted(server.host), quoted(QString::number(server.port)), quoted(server.user), quoted(server.name));
}

void PostgresTools::run(const QString& program, const QStringList& arguments, const Database::Server& server,
                        const std::atomic<bool>* stop)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without a password, any PGPASSWORD already in the environment stays as inherited.
    if (!server.password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), server.password);
    // libpq gives up on an unreachable server after 15 seconds instead of hanging the run.
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("15"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // With no input the program cannot wait on a prompt; only the error channel is kept for the
    // failure message.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(30000))
        throw std::runtime_error("cannot start " + program.toStdString() + ": " + process.errorString().toStdString());
    QByteArray errors;
    // Polls every 200 ms to check the stop flag and drain the error text, so a full pipe cannot
    // stall the program.
    while (!process.waitForFinished(200)) {
        errors += process.readAllStandardError();
        // waitForFinished also returns false once the process has already ended, so this break
        // ends the loop.
        if (process.state() == QProcess::NotRunning)
            break;
        if (stop && stop->load()) {
            process.kill();
            process.waitForFinished(10000);
            throw std::runtime_error(program.toStdString() + " was stopped");
        }
    }
    errors += process.readAllStandardError();
    // A crash counts as a failure as well as a nonzero exit code.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString text = QString::fromLocal8Bit(errors).trimmed();
        throw std::runtime_error(QFileInfo(program).fileName().toStdString() + " failed"
                                 + (text.isEmpty() ? std::string() : ": " + text.toStdString()));
    }
}
