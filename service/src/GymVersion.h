#pragma once

#include "Database.h"

#include <QHash>
#include <QList>
#include <QSet>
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
// Which tables a statement reads or writes is taken from its SQL text (the statements are
// the service's own). A write whose table cannot be told raises the gym's whole version
// (the empty name), on which every kept answer depends; a read whose table cannot be told
// makes the answer one that is not kept.
class GymVersion
{
public:
    // Table name -> version; "" -> the whole gym's version. Absent tables are at 0.
    using Versions = QHash<QString, qint64>;
    // The versions an answer was read under: "" and each table read.
    using Dependencies = QList<std::pair<QString, qint64>>;

    // All versions of the gym in one indexed read, or nothing when the gym does not exist.
    static std::optional<Versions> read(Database &db, const QString &gymId);
    static bool stillValid(const Dependencies &dependencies, const Versions &current);
    // The versions as one text, the same for the same numbers.
    static QByteArray fingerprint(const Versions &versions);
    // The name of the table's number raised only by writes that change or remove rows.
    static QString changedName(const QString &table);

    // Marks this thread as serving a request that may write to gymId, until destroyed.
    // Transaction::commit() raises the versions of the tables written since the transaction began.
    class WriteScope
    {
    public:
        explicit WriteScope(const QString &gymId);
        ~WriteScope();
        WriteScope(const WriteScope &) = delete;
        WriteScope &operator=(const WriteScope &) = delete;

        const QString &gymId() const { return m_gymId; }

    private:
        friend class GymVersion;
        QString m_gymId;
        QSet<QString> m_written;
        WriteScope *m_previous;
    };

    // Records the tables read on this thread while it lives (a list answer being made).
    class ReadScope
    {
    public:
        // A data version read in the same statement as a list's rows, so both are of one moment.
        struct VersionAlong
        {
            QString gymId;
            QString name;
        };
        // rowsAfter: the list being made is a kept one brought up to date; read only the rows after this
        // id, and with them versionAlong, if given. versionsRead: the gym's versions read before this
        // read's rows (for KeptRows).
        explicit ReadScope(std::optional<qint64> rowsAfter = std::nullopt, const Versions *versionsRead = nullptr,
                           std::optional<VersionAlong> versionAlong = std::nullopt);
        ~ReadScope();
        ReadScope(const ReadScope &) = delete;
        ReadScope &operator=(const ReadScope &) = delete;

        // The versions of the tables read, taken from `before` (read before the rows were),
        // or nothing when a statement's tables could not be told.
        std::optional<Dependencies> dependencies(const Versions &before) const;
        // The highest id of the list rows read (0 for none), and whether only the rows after
        // the asked id were read.
        qint64 lastId() const { return m_lastId; }
        bool readOnlyAfter() const { return m_readOnlyAfter; }
        // versionAlong as read with the rows (nothing when no row was read).
        std::optional<qint64> versionSeen() const { return m_versionSeen; }

        // For Database::rowsText: the id after which this thread's list asks for rows, if any,
        // and what it read.
        static std::optional<qint64> rowsAfter();
        static const std::optional<VersionAlong> &versionAlong();
        static void noteRows(qint64 lastId, bool onlyAfter, std::optional<qint64> versionSeen = std::nullopt);
        // The versions read before the rows of the read this thread is making, if it was given them.
        static const Versions *versionsRead();

    private:
        friend class GymVersion;
        QSet<QString> m_read;
        bool m_unknown = false;
        std::optional<qint64> m_rowsAfter;
        const Versions *m_versionsRead;
        std::optional<VersionAlong> m_versionAlong;
        std::optional<qint64> m_versionSeen;
        qint64 m_lastId = 0;
        bool m_readOnlyAfter = false;
        ReadScope *m_previous;
    };

    // Whether a request that may write is being served on this thread, and for which gym.
    static bool writing();
    static QString writingGym();
    // Called by Database for every statement it runs: notes the tables read or written.
    // Returns true for a write of a request run outside a transaction, whose versions the
    // caller raises right after it with raiseWritten().
    static bool noteStatement(const QString &sql, bool inTransaction);
    // Transaction start and end: forget what an earlier (rolled back) transaction wrote.
    static void forgetWritten();
    // Raises the versions of the tables written (in name order, so concurrent writers never
    // wait on each other crosswise) and forgets them.
    static void raiseWritten(Database &db);
    // The statements that raise them, for the caller to run (Transaction::commit, with its COMMIT).
    static QList<Database::Statement> raiseStatements();
};
