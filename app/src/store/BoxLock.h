#pragma once

#include <QString>

// Exclusive lock on a box's lock file, held by this process until release().
// The one place with platform calls: flock on POSIX, LockFileEx on Windows.
class BoxLock
{
public:
    enum class Outcome { Acquired, HeldElsewhere, Failed };

    BoxLock() = default;
    ~BoxLock();
    BoxLock(const BoxLock&) = delete;
    BoxLock& operator=(const BoxLock&) = delete;

    // Creates or empties the file and locks it without waiting.
    Outcome acquire(const QString& path, QString* error = nullptr);
    // Unlocks, closes and deletes the lock file.
    void release();
    bool isHeld() const;

private:
    QString m_path;
#ifdef Q_OS_WIN
    void* m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};
