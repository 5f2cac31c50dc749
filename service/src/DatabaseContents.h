#pragma once

#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>

// What a database of the service holds, read through a connection of a data tool (ScopedConnection):
// rows per table, schema version, the photos its rows name. Everything is read in whatever
// transaction the connection is in, so a snapshot's figures are the snapshot's own.
// Each read throws std::runtime_error when it fails.
class DatabaseContents
{
public:
    // A row that names a photo.
    struct PhotoReference
    {
        QString gymId;
        QString holder;   // "member 3", "fee record 12", "due 4"
        QString imageUrl; // "photos/<name>"
    };

    // Rows per table, by table name (all tables of the database, or of PostgreSQL's current schema).
    static QMap<QString, qint64> rowCounts(const QSqlDatabase& db);
    // The schema version written by the service, 0 when none is.
    static int schemaVersion(const QSqlDatabase& db);
    // Every row of members, fee records and dues that names a photo the service stored. (The book of
    // payments keeps the photo a member had when paying, also after the member was deleted or took a
    // new photo: those are gone on purpose and not listed.)
    static QList<PhotoReference> photoReferences(const QSqlDatabase& db);
    // One sealed admin password, or "" when the database holds none (tells whether a key opens them).
    static QString sealedSample(const QSqlDatabase& db);
};
