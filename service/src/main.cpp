#include "CommandLine.h"

#include <QCoreApplication>

#include <csignal>

int main(int argc, char *argv[])
{
    // A file size limit (ulimit -f) makes a write fail like a full disk does: the request
    // answers 500 and the service goes on, instead of the signal ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zentara-service"));
    return CommandLine::run(QCoreApplication::arguments());
}
