/*
 * Parses the zentara-service command line and runs one command, returning the exit status. run
 * checks the command against the known list, sets an owner-only umask and dispatches it. backup,
 * restore and check work on the data folder as it stands; serve, gym add, gym key and demo first
 * create and restrict the folder and open Storage, which migrates the database. serve wires
 * ServiceContext, Router and ServiceRoutes into an HttpServer, starts the optional backup schedule
 * and a memory return timer, and blocks in listen until SIGINT or SIGTERM stops the server through
 * g_server. Usage errors exit with 2, other failures with 1.
 */
#include "CommandLine.h"

#include "BackupSchedule.h"
#include "DataBackup.h"
#include "DataCheck.h"
#include "DataRestore.h"
#include "Database.h"
#include "DemoData.h"
#include "DeskKeys.h"
#include "GymAccounts.h"
#include "HttpServer.h"
#include "MemoryReturnTimer.h"
#include "PhotoStore.h"
#include "Router.h"
#include "SecretBox.h"
#include "ServiceContext.h"
#include "ServiceRoutes.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>

namespace {

// Set only while serve is inside listen, so a signal before or after that does nothing.
HttpServer* g_server = nullptr;

void stopOnSignal(int)
{
    if (g_server)
        g_server->stop();
}

// Flushed after each line, so the output shows at once even when stdout is a pipe or a file.
void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// The members are built in declaration order (database, then key file, then photos), and the
// migration runs in the body after all of them, before any command uses the database.
struct Storage
{
    QString dataDir;
    Database db;
    SecretBox secrets;
    PhotoStore photos;

    Storage(const QString& dir, const QString& url)
        : dataDir(dir)
        , db(url, dir)
        , secrets(QDir(dir).filePath(QStringLiteral("secret.key")))
        , photos(dir)
    {
        db.migrate();
    }
};

// The backups a serving process takes by itself (--backup-dir, --backup-every, --keep), or none.
std::unique_ptr<BackupSchedule> scheduleFor(Storage& storage, const QCommandLineParser& parser)
{
    const QString dir = parser.value(QStringLiteral("backup-dir"));
    const bool every = parser.isSet(QStringLiteral("backup-every"));
    // isSet is true only for options given on the command line, so the default of --keep alone
    // does not ask for a schedule; --keep given alone, or only one of the other two, throws below.
    if (dir.isEmpty() && !every && !parser.isSet(QStringLiteral("keep")))
        return nullptr;
    if (dir.isEmpty() || !every)
        throw std::invalid_argument("--backup-dir and --backup-every go together");
    bool ok = false;
    const double hours = parser.value(QStringLiteral("backup-every")).toDouble(&ok);
    // Accepts more than 0 and up to 24 * 366 = 8784 hours; NaN, infinities and text that is not a
    // number are refused.
    if (!ok || !std::isfinite(hours) || hours <= 0 || hours > 24 * 366)
        throw std::invalid_argument("--backup-every needs a number of hours, for example 24 or 0.5");
    const int keep = parser.value(QStringLiteral("keep")).toInt(&ok);
    if (!ok || keep < 1)
        throw std::invalid_argument("--keep needs a number of backups to keep, 1 or more");
    const QString folder = QDir(dir).absolutePath();
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create the backup folder " + folder.toStdString());
    // Owner read, write and search only, applied to a folder that already existed as well.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Example: 0.5 hours gives 0.5 * 3600 * 1000 = 1800000 ms.
    const auto interval = std::chrono::milliseconds(std::llround(hours * 3600.0 * 1000.0));
    // The schedule runs from here; the caller owns it, and destroying it stops its thread.
    auto schedule = std::make_unique<BackupSchedule>(storage.db, storage.dataDir, folder, interval, keep);
    schedule->start();
    say(QStringLiteral("Backups: every %1 h into %2, keeping the newest %3").arg(hours).arg(folder).arg(keep));
    return schedule;
}

int serve(Storage& storage, const QCommandLineParser& parser)
{
    const QString listen = parser.value(QStringLiteral("listen"));
    const int colon = listen.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    const int port = colon > 0 ? listen.mid(colon + 1).toInt(&ok) : -1;
    if (!ok || port < 0 || port > 65535)
        throw std::invalid_argument("--listen needs HOST:PORT, for example 127.0.0.1:8080");
    const QString host = listen.left(colon);
    const QString cert = parser.value(QStringLiteral("tls-cert"));
    const QString key = parser.value(QStringLiteral("tls-key"));
    // Both or neither: a certificate without its key, or a key without its certificate, is
    // refused.
    if (cert.isEmpty() != key.isEmpty())
        throw std::invalid_argument("--tls-cert and --tls-key go together");

    // Context, router and routes are declared before the server, so they are destroyed after it
    // and outlive every request it serves.
    ServiceContext context(storage.db, storage.secrets, storage.photos);
    Router router(context);
    const ServiceRoutes routes(context, router);

    QStringList publicNames;
    // The option may repeat, and each value may hold several names: "a.example,,b.example" adds
    // a.example and b.example, skipping the empty piece.
    for (const QString& names : parser.values(QStringLiteral("public-name")))
        publicNames += names.split(QLatin1Char(','), Qt::SkipEmptyParts);
    HttpServer server(router, storage.photos, cert, key, parser.isSet(QStringLiteral("quiet")), publicNames);
    say(QStringLiteral("Data folder: %1").arg(storage.dataDir));
    say(QStringLiteral("Database: %1").arg(storage.db.describe()));
    const MemoryReturnTimer memoryReturn(std::chrono::seconds(10));
    // Declared after the server, so the backup thread is stopped before the server, context and
    // storage go away.
    const std::unique_ptr<BackupSchedule> backups = scheduleFor(storage, parser);
    // Set just before the handlers are installed and cleared as soon as listen returns, before the
    // server it points to is destroyed.
    g_server = &server;
    std::signal(SIGINT, stopOnSignal);
    std::signal(SIGTERM, stopOnSignal);
    const bool served = server.listen(host, port);
    g_server = nullptr;
    // listen returning false means the address could not be served; exit status 1.
    if (!served) {
        std::fprintf(stderr, "zentara-service: cannot listen on %s\n", qPrintable(listen));
        return 1;
    }
    say(QStringLiteral("zentara-service stopped"));
    return 0;
}

int gymKey(Storage& storage, const QCommandLineParser& parser)
{
    // --id is required; an empty value is refused as a usage error.
    const QString id = parser.value(QStringLiteral("id"));
    if (id.isEmpty())
        throw std::invalid_argument("gym key needs --id ID");
    const QString key = DeskKeys::make(storage.db, id);
    say(QStringLiteral("Desk key of gym %1 (shown this once; only its hash is stored, an earlier key no longer works):")
            .arg(id));
    // The key goes on a line of its own, so it can be copied or read by a script.
    say(key);
    say(QStringLiteral("Give it to each desk: deskKey=%1 in its settings, or zentara --desk-key %1").arg(key));
    return 0;
}

int gymAdd(Storage& storage, const QCommandLineParser& parser)
{
    // Options not given arrive as empty strings, except the two links, which have defaults;
    // checking the values is left to GymAccounts::create.
    GymAccounts::NewGym gym;
    gym.id = parser.value(QStringLiteral("id"));
    gym.name = parser.value(QStringLiteral("name"));
    gym.owner = parser.value(QStringLiteral("owner"));
    gym.phone = parser.value(QStringLiteral("phone"));
    gym.username = parser.value(QStringLiteral("username"));
    gym.password = parser.value(QStringLiteral("password"));
    gym.adminName = parser.value(QStringLiteral("admin-name"));
    gym.adminUsername = parser.value(QStringLiteral("admin-username"));
    gym.adminPassword = parser.value(QStringLiteral("admin-password"));
    gym.androidLink = parser.value(QStringLiteral("android-link"));
    gym.iosLink = parser.value(QStringLiteral("ios-link"));
    GymAccounts::create(storage.db, storage.secrets, gym);
    say(QStringLiteral("Created gym %1 (%2) in %3").arg(gym.id, gym.name, storage.db.describe()));
    say(QStringLiteral("Gym account user name: %1").arg(gym.username));
    say(QStringLiteral("Super-admin %1, user name: %2").arg(gym.adminName, gym.adminUsername));
    // No fee option exists: the fees shown are whatever gym holds once create has run.
    say(QStringLiteral("Fee schedule: standard %1, premium %2, admission %3")
            .arg(gym.standardFee, gym.premiumFee, gym.admissionFee));
    return 0;
}

int backup(const QString& dir, const QCommandLineParser& parser)
{
    const QString target = parser.value(QStringLiteral("to"));
    if (target.isEmpty())
        throw std::invalid_argument("backup needs --to FILE, for example --to gym-backup.tar.gz");
    // The folder must already exist; unlike serve, this command neither creates it nor migrates
    // the database.
    if (!QFileInfo(dir).isDir())
        throw std::runtime_error("there is no data folder " + dir.toStdString());
    Database db(parser.value(QStringLiteral("database")), dir);
    const DataBackup::Result done = DataBackup::write(db, dir, target);
    qint64 rows = 0;
    // The row total sums the per-table counts of the manifest.
    for (const qint64 n : done.manifest.rows)
        rows += n;
    // Seconds with one decimal: 1234 ms prints as 1.2.
    say(QStringLiteral("Backup written: %1 (%2 bytes, %3 s)")
            .arg(done.file)
            .arg(done.bytes)
            .arg(double(done.milliseconds) / 1000.0, 0, 'f', 1));
    say(QStringLiteral("It holds %1 (schema %2, %3 rows in %4 tables), %5 photos and secret.key, as of %6")
            .arg(db.describe())
            .arg(done.manifest.schemaVersion)
            .arg(rows)
            .arg(done.manifest.rows.size())
            .arg(done.manifest.photos)
            .arg(done.manifest.created.toString(Qt::ISODate)));
    // The count covers all missing photos, but only the first 10 names are listed.
    if (!done.manifest.missingPhotos.isEmpty())
        say(QStringLiteral("Warning: %1 photos named by rows were not in the data folder (zentara-service check "
                           "lists them): %2")
                .arg(done.manifest.missingPhotos.size())
                .arg(done.manifest.missingPhotos.mid(0, 10).join(QLatin1String(", "))));
    return 0;
}

int restore(const QString& dir, const QCommandLineParser& parser)
{
    const QString archive = parser.value(QStringLiteral("from"));
    if (archive.isEmpty())
        throw std::invalid_argument("restore needs --from FILE");
    // --data-dir must be given explicitly; the default folder is never taken as the place to
    // restore into.
    if (!parser.isSet(QStringLiteral("data-dir")))
        throw std::invalid_argument("restore needs --data-dir DIR: the empty or new folder to restore into");
    const QString url = parser.value(QStringLiteral("database"));
    // Only the url is passed on; an empty one leaves the choice of database to DataRestore::run.
    const DataRestore::Result done = DataRestore::run(archive, dir, url);
    say(QStringLiteral("Restored %1 into %2: the %3 database (schema %4, %5 rows in %6 tables, checked), %7 photos "
                       "and secret.key")
            .arg(archive, dir,
                 done.manifest.engine == QLatin1String("sqlite") ? QStringLiteral("SQLite")
                                                                 : QStringLiteral("PostgreSQL"))
            .arg(done.manifest.schemaVersion)
            .arg(done.rows)
            .arg(done.manifest.rows.size())
            .arg(done.manifest.photos));
    // The suggested serve command adds --database only when one was given, described by a fresh
    // Database object opened on it.
    say(QStringLiteral("Backup taken %1. Serve it with: zentara-service serve --data-dir %2%3")
            .arg(done.manifest.created.toString(Qt::ISODate), dir,
                 url.isEmpty() ? QString() : QStringLiteral(" --database ") + Database(url, dir).describe()));
    return 0;
}

int check(const QString& dir, const QCommandLineParser& parser)
{
    int problems = 0;
    for (const DataCheck::Finding& finding : DataCheck::run(dir, parser.value(QStringLiteral("database")))) {
        // "ok" is padded to the width of "PROBLEM " so the findings line up.
        say((finding.problem ? QStringLiteral("PROBLEM ") : QStringLiteral("ok      ")) + finding.text);
        problems += finding.problem ? 1 : 0;
    }
    say(problems == 0 ? QStringLiteral("No problems found in %1").arg(dir)
                      : QStringLiteral("Problems found in %1: %2").arg(dir).arg(problems));
    // Any problem makes the exit status 1, so scripts can test the result.
    return problems == 0 ? 0 : 1;
}

} // namespace

int CommandLine::run(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The Zentara gym web service."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("serve | gym add | gym key | demo | backup | restore | check"));
    const QString defaultDir
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/zentara-service");
    parser.addOptions({
        {QStringLiteral("data-dir"), QStringLiteral("Data folder (photos, key file, SQLite file)."),
         QStringLiteral("DIR"), defaultDir},
        {QStringLiteral("database"), QStringLiteral("sqlite:PATH or postgresql://USER@HOST:PORT/DB."),
         QStringLiteral("URL")},
        {QStringLiteral("listen"), QStringLiteral("Address to serve on (port 0: any free port)."),
         QStringLiteral("HOST:PORT"), QStringLiteral("127.0.0.1:8080")},
        {QStringLiteral("tls-cert"), QStringLiteral("TLS certificate (PEM)."), QStringLiteral("FILE")},
        {QStringLiteral("tls-key"), QStringLiteral("TLS private key (PEM)."), QStringLiteral("FILE")},
        {QStringLiteral("quiet"), QStringLiteral("No line per request.")},
        {QStringLiteral("public-name"),
         QStringLiteral("A host name clients reach the service by (besides the listen address and localhost); "
                        "repeat it or separate names by commas."),
         QStringLiteral("NAME")},
        {QStringLiteral("backup-dir"), QStringLiteral("serve: folder for the backups it takes by itself."),
         QStringLiteral("DIR")},
        {QStringLiteral("backup-every"), QStringLiteral("serve: hours between two backups (fractions allowed)."),
         QStringLiteral("HOURS")},
        {QStringLiteral("keep"), QStringLiteral("serve: how many of its backups to keep (the newest)."),
         QStringLiteral("N"), QStringLiteral("7")},
        {QStringLiteral("to"), QStringLiteral("backup: the archive to write."), QStringLiteral("FILE")},
        {QStringLiteral("from"), QStringLiteral("restore: the archive to restore."), QStringLiteral("FILE")},
        {QStringLiteral("id"), QStringLiteral("Gym id."), QStringLiteral("ID")},
        {QStringLiteral("name"), QStringLiteral("Gym name."), QStringLiteral("NAME")},
        {QStringLiteral("owner"), QStringLiteral("Owner's name."), QStringLiteral("NAME")},
        {QStringLiteral("phone"), QStringLiteral("Owner's phone."), QStringLiteral("PHONE")},
        {QStringLiteral("username"), QStringLiteral("Gym account user name."), QStringLiteral("USER")},
        {QStringLiteral("password"), QStringLiteral("Gym account password."), QStringLiteral("PASS")},
        {QStringLiteral("admin-name"), QStringLiteral("Super-admin's name."), QStringLiteral("NAME")},
        {QStringLiteral("admin-username"), QStringLiteral("Super-admin's user name."), QStringLiteral("USER")},
        {QStringLiteral("admin-password"), QStringLiteral("Super-admin's password."), QStringLiteral("PASS")},
        {QStringLiteral("android-link"), QStringLiteral("Member app link for Android."), QStringLiteral("URL"),
         QStringLiteral("https://zentara.app/member-app/android")},
        {QStringLiteral("ios-link"), QStringLiteral("Member app link for iOS."), QStringLiteral("URL"),
         QStringLiteral("https://zentara.app/member-app/ios")},
    });
    // A parse error, such as an unknown option or a missing value, exits with 2.
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "zentara-service: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::printf("%s", qPrintable(parser.helpText()));
        return 0;
    }
    const QStringList command = parser.positionalArguments();
    // The positional words are joined with spaces, so "gym add" is two arguments; any extra word
    // makes the command unknown.
    const QString what = command.join(QLatin1Char(' '));
    const QStringList known{QStringLiteral("serve"), QStringLiteral("gym add"), QStringLiteral("gym key"),
                            QStringLiteral("demo"),  QStringLiteral("backup"),  QStringLiteral("restore"),
                            QStringLiteral("check")};
    if (!known.contains(what)) {
        std::fprintf(
            stderr, "zentara-service: unknown command '%s' (serve, gym add, gym key, demo, backup, restore or check)\n",
            qPrintable(what));
        return 2;
    }
    try {
        // The data holds members' phones and national ID numbers: every folder and file the service
        // makes (database, its journal, photos, backups) is its owner's alone.
        ::umask(077);
        const QString dir = QDir(parser.value(QStringLiteral("data-dir"))).absolutePath();
        // These read or fill a data folder as it is: none of them creates, migrates or closes one first.
        if (what == QLatin1String("backup"))
            return backup(dir, parser);
        if (what == QLatin1String("restore"))
            return restore(dir, parser);
        if (what == QLatin1String("check"))
            return check(dir, parser);
        // Only the commands that reach here create the data folder.
        if (!QDir().mkpath(dir))
            throw std::runtime_error("cannot create the data folder " + dir.toStdString());
        // A folder made before, or by hand, is closed too; what lies in it is then out of others' reach.
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Storage storage(dir, parser.value(QStringLiteral("database")));
        if (what == QLatin1String("serve"))
            return serve(storage, parser);
        if (what == QLatin1String("gym add"))
            return gymAdd(storage, parser);
        if (what == QLatin1String("gym key"))
            return gymKey(storage, parser);
        // Demo is the only known command left; what DemoData::create returns is the exit status.
        return DemoData::create(storage.db, storage.secrets, storage.photos);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "zentara-service: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zentara-service: %s\n", e.what());
        return 1;
    }
}
