#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <utility>

class Database;

// Each gym's data versions: one number per table of the gym's data, raised by every
// committed write to that table inside the write's own transaction, so they hold across
// service processes on one database. An answer kept with the versions of the tables it
// read stays right exactly as long as those numbers are unchanged: marking attendance
// does not throw away the member list, adding a member does.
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
        ReadScope();
        ~ReadScope();
        ReadScope(const ReadScope &) = delete;
        ReadScope &operator=(const ReadScope &) = delete;

        // The versions of the tables read, taken from `before` (read before the rows were),
        // or nothing when a statement's tables could not be told.
        std::optional<Dependencies> dependencies(const Versions &before) const;

    private:
        friend class GymVersion;
        QSet<QString> m_read;
        bool m_unknown = false;
        ReadScope *m_previous;
    };

    // Whether a request that may write is being served on this thread.
    static bool writing();
    // Called by Database for every statement it runs: notes the tables read or written.
    // Returns true for a write of a request run outside a transaction, whose versions the
    // caller raises right after it with raiseWritten().
    static bool noteStatement(const QString &sql, bool inTransaction);
    // Transaction start and end: forget what an earlier (rolled back) transaction wrote.
    static void forgetWritten();
    // Raises the versions of the tables written (in name order, so concurrent writers never
    // wait on each other crosswise) and forgets them.
    static void raiseWritten(Database &db);
};
