#pragma once

#include <QStringList>

// zentara-service serve | gym add | gym key | demo | backup | restore | check, each with --data-dir and --database.
class CommandLine
{
public:
    // Runs the command and returns the process exit status.
    static int run(const QStringList& arguments);
};
