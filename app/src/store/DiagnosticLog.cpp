/*
 * Routes each diagnostic line to a replaceable sink kept in a function-local static, falling back
 * to standard output when none is set. setSink swaps the sink and hands back the old one, so a
 * tool can restore it later.
 */
#include "store/DiagnosticLog.h"

#include <cstdio>

namespace {
DiagnosticLog::Sink& currentSink()
{
    static DiagnosticLog::Sink sink;
    return sink;
}

void writeLine(std::FILE* stream, const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    // Flushed after every line, so nothing printed stays waiting in the stream's buffer.
    std::fflush(stream);
}
} // namespace

void DiagnosticLog::print(const QString& line)
{
    const Sink& sink = currentSink();
    if (sink)
        sink(line);
    else
        toStandardOutput(line);
}

DiagnosticLog::Sink DiagnosticLog::setSink(Sink sink)
{
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void DiagnosticLog::toStandardOutput(const QString& line)
{
    writeLine(stdout, line);
}

void DiagnosticLog::toStandardError(const QString& line)
{
    writeLine(stderr, line);
}
