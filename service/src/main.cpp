#include "CommandLine.h"

#include <QCoreApplication>

#include <csignal>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char* argv[])
{
    // A file size limit (ulimit -f) makes a write fail like a full disk does: the request
    // answers 500 and the service goes on, instead of the signal ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
#if defined(__GLIBC__)
    // Kept list answers are hundreds of KB to MBs, and each one brought up to date is a new buffer
    // of that size. With glibc's defaults such buffers come fresh from the kernel and go back to it
    // when freed, so every list answer page-faults its way through zeroed memory. Keep freed memory
    // in the process for the next answer instead.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    // Each arena keeps its own free memory: with one per thread (glibc's default, up to eight per
    // core) the memory kept that way grows with the worker pool. A few arenas are shared by all.
    mallopt(M_ARENA_MAX, 4);
#endif
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zentara-service"));
    return CommandLine::run(QCoreApplication::arguments());
}
