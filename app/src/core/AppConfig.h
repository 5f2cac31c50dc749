#pragma once

#include <QString>
#include <QStringList>

// The program's settings: an INI file in the platform's config folder, overridden by the command line.
//   baseUrl             the service's origin, no trailing slash (default http://127.0.0.1:8080)
//   dataDir             where the box files lie (default: the documents folder)
//   deskKey             the gym's desk key, sent with every request when set (default: none)
//   contactPersonName, contactPhone, contactEmail   the contact page
//   phoneCountryCode    the gym's country calling code, put in front of members' numbers written the
//                       national way ("0300 1234567") in due reminders (default 92)
struct AppConfig
{
    QString baseUrl;
    QString dataDir;
    QString deskKey;
    QString contactPersonName;
    QString contactPhone;
    QString contactEmail;
    QString phoneCountryCode = QStringLiteral("92");
    QString settingsFile; // where the values above were read from

    // Reads the settings file and then `--base-url URL`, `--data-dir DIR` and `--desk-key KEY` from `arguments`
    // (arguments().at(0) is the program). Unknown arguments are left alone.
    static AppConfig load(const QStringList& arguments);

    // The configuration in force for this run (set once by the program at start).
    static const AppConfig& current();
    static void setCurrent(const AppConfig& config);
};
