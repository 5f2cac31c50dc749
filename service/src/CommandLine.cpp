#include "CommandLine.h"

#include "AdminsApi.h"
#include "AttendanceApi.h"
#include "DashboardApi.h"
#include "Database.h"
#include "DemoData.h"
#include "DeskKeys.h"
#include "ExpensesApi.h"
#include "FeesApi.h"
#include "GymAccounts.h"
#include "HttpServer.h"
#include "InventoryApi.h"
#include "MembersApi.h"
#include "MemoryReturnTimer.h"
#include "PendingDuesApi.h"
#include "PhotoStore.h"
#include "Router.h"
#include "SalesApi.h"
#include "SecretBox.h"
#include "ServiceContext.h"
#include "SignInApi.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

#include <QFile>

#include <csignal>
#include <sys/stat.h>
#include <cstdio>
#include <stdexcept>

namespace {

HttpServer *g_server = nullptr;

void stopOnSignal(int)
{
    if (g_server)
        g_server->stop();
}

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

struct Storage
{
    QString dataDir;
    Database db;
    SecretBox secrets;
    PhotoStore photos;

    Storage(const QString &dir, const QString &url)
        : dataDir(dir), db(url, dir), secrets(QDir(dir).filePath(QStringLiteral("secret.key"))), photos(dir)
    {
        db.migrate();
    }
};

int serve(Storage &storage, const QCommandLineParser &parser)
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
    if (cert.isEmpty() != key.isEmpty())
        throw std::invalid_argument("--tls-cert and --tls-key go together");

    ServiceContext context(storage.db, storage.secrets, storage.photos);
    Router router(context);
    SignInApi signIn(context);
    DashboardApi dashboard(context);
    AttendanceApi attendance(context);
    MembersApi members(context);
    FeesApi fees(context);
    PendingDuesApi dues(context);
    AdminsApi admins(context);
    ExpensesApi expenses(context);
    InventoryApi inventory(context);
    SalesApi sales(context);
    signIn.addRoutes(router);
    dashboard.addRoutes(router);
    attendance.addRoutes(router);
    members.addRoutes(router);
    fees.addRoutes(router);
    dues.addRoutes(router);
    admins.addRoutes(router);
    expenses.addRoutes(router);
    inventory.addRoutes(router);
    sales.addRoutes(router);

    QStringList publicNames;
    for (const QString &names : parser.values(QStringLiteral("public-name")))
        publicNames += names.split(QLatin1Char(','), Qt::SkipEmptyParts);
    HttpServer server(router, storage.photos, cert, key, parser.isSet(QStringLiteral("quiet")), publicNames);
    say(QStringLiteral("Data folder: %1").arg(storage.dataDir));
    say(QStringLiteral("Database: %1").arg(storage.db.describe()));
    const MemoryReturnTimer memoryReturn(std::chrono::seconds(10));
    g_server = &server;
    std::signal(SIGINT, stopOnSignal);
    std::signal(SIGTERM, stopOnSignal);
    const bool served = server.listen(host, port);
    g_server = nullptr;
    if (!served) {
        std::fprintf(stderr, "zentara-service: cannot listen on %s\n", qPrintable(listen));
        return 1;
    }
    say(QStringLiteral("zentara-service stopped"));
    return 0;
}

int gymKey(Storage &storage, const QCommandLineParser &parser)
{
    const QString id = parser.value(QStringLiteral("id"));
    if (id.isEmpty())
        throw std::invalid_argument("gym key needs --id ID");
    const QString key = DeskKeys::make(storage.db, id);
    say(QStringLiteral("Desk key of gym %1 (shown this once; only its hash is stored, an earlier key no longer works):")
            .arg(id));
    say(key);
    say(QStringLiteral("Give it to each desk: deskKey=%1 in its settings, or zentara --desk-key %1").arg(key));
    return 0;
}

int gymAdd(Storage &storage, const QCommandLineParser &parser)
{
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
    say(QStringLiteral("Fee schedule: standard %1, premium %2, admission %3")
            .arg(gym.standardFee, gym.premiumFee, gym.admissionFee));
    return 0;
}

} // namespace

int CommandLine::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The Zentara gym web service."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("serve | gym add | gym key | demo"));
    const QString defaultDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                               + QStringLiteral("/zentara-service");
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
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "zentara-service: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::printf("%s", qPrintable(parser.helpText()));
        return 0;
    }
    const QStringList command = parser.positionalArguments();
    const QString what = command.join(QLatin1Char(' '));
    if (what != QLatin1String("serve") && what != QLatin1String("gym add") && what != QLatin1String("gym key")
        && what != QLatin1String("demo")) {
        std::fprintf(stderr, "zentara-service: unknown command '%s' (serve, gym add, gym key or demo)\n",
                     qPrintable(what));
        return 2;
    }
    try {
        // The data holds members' phones and national ID numbers: every folder and file the service
        // makes (database, its journal, photos) is its owner's alone.
        ::umask(077);
        const QString dir = QDir(parser.value(QStringLiteral("data-dir"))).absolutePath();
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
        return DemoData::create(storage.db, storage.secrets, storage.photos);
    } catch (const std::invalid_argument &e) {
        std::fprintf(stderr, "zentara-service: %s\n", e.what());
        return 2;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "zentara-service: %s\n", e.what());
        return 1;
    }
}
