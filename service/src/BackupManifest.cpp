/*
 * Writes the backup manifest as indented JSON and reads it back. toJson and fromJson use the same
 * key names, so a manifest written here reads back into the same fields. On reading, fromJson
 * refuses any text whose format name, format version, or engine and database-member pair it does
 * not accept.
 */
#include "BackupManifest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

QByteArray BackupManifest::toJson() const
{
    QJsonObject tables;
    // The QMap is walked in key order, and QJsonObject keeps its keys sorted as well, so the table
    // counts come out alphabetically.
    for (auto it = rows.begin(); it != rows.end(); ++it)
        tables.insert(it.key(), it.value());
    QJsonObject o{{QStringLiteral("format"), QLatin1String(formatName)},
                  {QStringLiteral("format_version"), format},
                  {QStringLiteral("engine"), engine},
                  {QStringLiteral("database_file"), databaseFile},
                  {QStringLiteral("schema_version"), schemaVersion},
                  {QStringLiteral("created"), created.toUTC().toString(Qt::ISODate)},
                  {QStringLiteral("rows"), tables},
                  {QStringLiteral("photos"), photos}};
    // The key is left out when no photo was missing; fromJson reads an absent array as an empty
    // list.
    if (!missingPhotos.isEmpty())
        o.insert(QStringLiteral("missing_photos"), QJsonArray::fromStringList(missingPhotos));
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

BackupManifest BackupManifest::fromJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    const QJsonObject o = doc.object();
    // A parse error leaves doc without an object, so a broken text and a foreign JSON object both
    // end here with the same message.
    if (!doc.isObject() || o.value(QStringLiteral("format")).toString() != QLatin1String(formatName))
        throw std::runtime_error("manifest.json is not the manifest of a zentara-service backup");
    BackupManifest m;
    m.format = o.value(QStringLiteral("format_version")).toInt();
    // A missing or non-numeric format_version reads as 0 and is refused here as well.
    if (m.format < 1 || m.format > currentFormat)
        throw std::runtime_error("the backup is of format " + std::to_string(m.format)
                                 + ", which a newer zentara-service wrote; restore it with that version");
    m.engine = o.value(QStringLiteral("engine")).toString();
    m.databaseFile = o.value(QStringLiteral("database_file")).toString();
    // The engine must match its member name: "sqlite" paired with "database.pgdump" passes neither
    // test and is refused.
    const bool sqlite = m.engine == QLatin1String("sqlite") && m.databaseFile == QLatin1String("zentara.sqlite");
    const bool postgres = m.engine == QLatin1String("postgresql") && m.databaseFile == QLatin1String("database.pgdump");
    if (!sqlite && !postgres)
        throw std::runtime_error("manifest.json names no database this service can restore");
    m.schemaVersion = o.value(QStringLiteral("schema_version")).toInt();
    // An unreadable created text gives an invalid QDateTime rather than an error, just as a
    // missing schema_version reads as 0.
    m.created = QDateTime::fromString(o.value(QStringLiteral("created")).toString(), Qt::ISODate);
    const QJsonObject tables = o.value(QStringLiteral("rows")).toObject();
    // Counts go through toInteger, so a missing or non-numeric count reads as 0.
    for (auto it = tables.begin(); it != tables.end(); ++it)
        m.rows.insert(it.key(), it.value().toInteger());
    m.photos = o.value(QStringLiteral("photos")).toInteger();
    for (const QJsonValue& v : o.value(QStringLiteral("missing_photos")).toArray())
        m.missingPhotos.append(v.toString());
    return m;
}
