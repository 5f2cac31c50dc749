#pragma once

#include "Database.h"
#include "Tables.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

// Each gym's data versions: one number per table of the gym's data, raised by every
// committed write to that table inside the write's own transaction, so they hold across
// service processes on one database. An answer kept with the versions of the tables it
// read stays right exactly as long as those numbers are unchanged: marking attendance
// does not throw away the member list, adding a member does.
//
// Each table also has a second number, under changedName(table), raised only by writes that
// change or remove rows, not by those that only add rows. A list of one table's rows in id
// order, kept with the highest id it holds, is brought up to date after rows were only added
// by reading the rows after that id: ids grow in commit order within a gym, as a gym's writes
// run one at a time (SQLite has one writer; on PostgreSQL each write locks its gym's row first).
//
// The tables are named where the statements are written: a read route names the tables it
// reads (Router), each write of a Transaction the table it writes (TableWrite). The gym's whole
// version (the empty name), on which every kept answer depends, is read with the others.
class GymVersion
{
public:
    // Table name -> version; "" -> the whole gym's version. Absent tables are at 0.
    using Versions = QHash<QString, qint64>;
    // The versions an answer was read under: "" and each table read.
    using Dependencies = QList<std::pair<QString, qint64>>;

    // All versions of the gym in one indexed read, or nothing when the gym does not exist.
    static std::optional<Versions> read(Database& db, const QString& gymId);
    static bool stillValid(const Dependencies& dependencies, const Versions& current);
    // The versions of the gym as a whole and of the tables read, as they are in `current`.
    static Dependencies dependencies(Tables read, const Versions& current);
    // The versions as one text, the same for the same numbers.
    static QByteArray fingerprint(const Versions& versions);
    // The name of the table's number raised only by writes that change or remove rows.
    static QString changedName(const QString& table);
    // One version of the gym as it is stored now, as a statement that gives one number.
    static Database::Statement current(const QString& gymId, const QString& name);
    // The statements that raise the versions of the tables written (in name order, so concurrent
    // writers never wait on each other crosswise): `added` only had rows added, `changed` had rows
    // changed or removed (a table may be in both).
    static QList<Database::Statement> raise(const QString& gymId, Tables added, Tables changed);
};
