#pragma once

#include <QString>

#include <functional>

class QFile;

// The file operations a box relies on to survive a crash or a full disk, in one place with a
// branch per platform: flushing a file and its folder to the disk, and replacing one file by
// another in a single step. Tests swap the replacement for one that fails.
class BoxFiles
{
public:
    using Replace = std::function<bool(const QString& source, const QString& target, QString* why)>;

    // Renames source over target in one step (target is never missing in between).
    static bool replace(const QString& source, const QString& target, QString* why);
    // Writes the file's data through to the disk.
    static bool syncFile(QFile& file);
    // Makes a rename inside directory durable (no-op where the platform does not need it).
    static void syncDirectory(const QString& directory);

    // Replaces replace() until reset with an empty function; returns the previous seam.
    static Replace setReplaceForTesting(Replace replace);
};
