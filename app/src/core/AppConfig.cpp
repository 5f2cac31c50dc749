/*
 * Builds the run's configuration from a user-scope INI settings file and then applies three
 * command-line overrides. The configuration in force lives in a function-local static that
 * setCurrent replaces. Until that happens, current() has only the default origin and data folder,
 * with the country code from its member initializer and other fields empty.
 */
#include "core/AppConfig.h"

#include <QCommandLineParser>
#include <QSettings>
#include <QStandardPaths>

namespace {

AppConfig& currentConfig()
{
    // Initialised once, on the first call to current() or setCurrent().
    static AppConfig config = [] {
        AppConfig c;
        c.baseUrl = QStringLiteral("http://127.0.0.1:8080");
        c.dataDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return c;
    }();
    return config;
}

QString withoutTrailingSlash(QString url)
{
    // Every trailing slash is removed, not just one: "a//" becomes "a".
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

} // namespace

AppConfig AppConfig::load(const QStringList& arguments)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Zentara"),
                       QStringLiteral("zentara"));
    AppConfig config;
    // Records the path QSettings chose, whether or not a file already lies there.
    config.settingsFile = settings.fileName();
    config.baseUrl = settings.value(QStringLiteral("baseUrl"), QStringLiteral("http://127.0.0.1:8080")).toString();
    config.dataDir
        = settings.value(QStringLiteral("dataDir"), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
              .toString();
    // No default: with neither file value nor option, the desk key stays empty.
    config.deskKey = settings.value(QStringLiteral("deskKey")).toString();
    config.contactPersonName
        = settings.value(QStringLiteral("contactPersonName"), QStringLiteral("Zentara Support")).toString();
    config.contactPhone = settings.value(QStringLiteral("contactPhone"), QStringLiteral("+92 300 0000000")).toString();
    config.contactEmail
        = settings.value(QStringLiteral("contactEmail"), QStringLiteral("support@zentara.app")).toString();
    config.phoneCountryCode = settings.value(QStringLiteral("phoneCountryCode"), QStringLiteral("92")).toString();

    QCommandLineParser parser;
    parser.addOption({QStringLiteral("base-url"), QStringLiteral("The service's origin."), QStringLiteral("URL")});
    parser.addOption({QStringLiteral("data-dir"), QStringLiteral("Folder of the box files."), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("desk-key"), QStringLiteral("The gym's desk key."), QStringLiteral("KEY")});
    // parse, unlike process, neither prints nor exits, and its result is not checked.
    parser.parse(arguments);
    // A command-line value replaces the file's, even when it is empty.
    if (parser.isSet(QStringLiteral("desk-key")))
        config.deskKey = parser.value(QStringLiteral("desk-key"));
    if (parser.isSet(QStringLiteral("base-url")))
        config.baseUrl = parser.value(QStringLiteral("base-url"));
    if (parser.isSet(QStringLiteral("data-dir")))
        config.dataDir = parser.value(QStringLiteral("data-dir"));
    // Applied after the overrides, so an origin from either source ends without a slash.
    config.baseUrl = withoutTrailingSlash(config.baseUrl);
    return config;
}

const AppConfig& AppConfig::current()
{
    return currentConfig();
}

void AppConfig::setCurrent(const AppConfig& config)
{
    currentConfig() = config;
}
