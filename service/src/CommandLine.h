#pragma once

#include <QStringList>

// zentara-service serve | gym add | demo, each with --data-dir and --database.
class CommandLine
{
public:
    // Runs the command and returns the process exit status.
    static int run(const QStringList &arguments);
};
