#pragma once

#include <QString>
#include <optional>

class Database;

// Each gym's data version: a number in the gym's row that every committed write of
// that gym raises by one, inside the write's own transaction. Answers kept for a
// version stay right exactly as long as the stored number is unchanged, also when
// the write went through another service process on the same database.
//
// Writes name their gym through WriteScope: the router opens one around every
// request that may write, and Transaction::commit() raises that gym's version.
class GymVersion
{
public:
    // The stored version, or nothing when the gym does not exist. One indexed read.
    static std::optional<qint64> read(Database &db, const QString &gymId);
    // Raises the version; meant to run inside the write's transaction.
    static void bump(Database &db, const QString &gymId);

    // Marks this thread as serving a request that may write to gymId, until destroyed.
    class WriteScope
    {
    public:
        explicit WriteScope(const QString &gymId);
        ~WriteScope();
        WriteScope(const WriteScope &) = delete;
        WriteScope &operator=(const WriteScope &) = delete;

    private:
        const QString *m_previous;
    };

    // The gym of the WriteScope open on this thread, or nullptr.
    static const QString *writingGym();
};
