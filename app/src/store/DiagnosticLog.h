#pragma once

#include <QString>

#include <functional>

// Where the store's diagnostic lines go: standard output unless a tool or test redirects them.
class DiagnosticLog
{
public:
    using Sink = std::function<void(const QString& line)>;

    static void print(const QString& line);
    // Replaces the sink; an empty sink restores standard output. Returns the previous one.
    static Sink setSink(Sink sink);
    static void toStandardOutput(const QString& line);
    static void toStandardError(const QString& line);
};
