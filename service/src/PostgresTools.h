#pragma once

#include "Database.h"

#include <QString>
#include <QStringList>
#include <atomic>

// PostgreSQL's own programs (pg_dump, pg_restore), run as child processes with an argument list,
// never through a shell. The password goes to them in their environment (PGPASSWORD), never on a
// command line that other users could read in the process list.
class PostgresTools
{
public:
    // The program's path; throws std::runtime_error saying how to install it when it is missing.
    static QString find(const QString& program);
    // "--dbname=..." as a libpq connection string of the server and database (no password).
    static QString dbnameArgument(const Database::Server& server);
    // Runs the program to its end; throws std::runtime_error with what it printed when it fails,
    // or when `stop` is set meanwhile (the program is then ended).
    static void run(const QString& program, const QStringList& arguments, const Database::Server& server,
                    const std::atomic<bool>* stop = nullptr);
};
