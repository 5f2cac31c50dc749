#include "store/BoxLock.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

BoxLock::~BoxLock()
{
    release();
}

#ifdef Q_OS_WIN

BoxLock::Outcome BoxLock::acquire(const QString& path, QString* error)
{
    release();
    const std::wstring native = path.toStdWString();
    HANDLE h = CreateFileW(native.c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        if (error)
            *error = QStringLiteral("cannot open %1 (Windows error %2)").arg(path).arg(GetLastError());
        return Outcome::Failed;
    }
    OVERLAPPED overlapped{};
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &overlapped)) {
        const DWORD code = GetLastError();
        CloseHandle(h);
        if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING)
            return Outcome::HeldElsewhere;
        if (error)
            *error = QStringLiteral("cannot lock %1 (Windows error %2)").arg(path).arg(code);
        return Outcome::Failed;
    }
    SetEndOfFile(h); // emptied, now that it is ours
    m_handle = h;
    m_path = path;
    return Outcome::Acquired;
}

void BoxLock::release()
{
    if (!m_handle)
        return;
    HANDLE h = static_cast<HANDLE>(m_handle);
    OVERLAPPED overlapped{};
    UnlockFileEx(h, 0, MAXDWORD, MAXDWORD, &overlapped);
    CloseHandle(h);
    m_handle = nullptr;
    DeleteFileW(m_path.toStdWString().c_str());
    m_path.clear();
}

bool BoxLock::isHeld() const
{
    return m_handle != nullptr;
}

#else

BoxLock::Outcome BoxLock::acquire(const QString& path, QString* error)
{
    release();
    const QByteArray native = QFile::encodeName(path);
    // A holder that releases deletes the file; if that happened between our open and our lock,
    // we hold a lock on a file nobody else will see, so try again on the new one.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (error)
                *error = QStringLiteral("cannot open %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            return Outcome::Failed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int code = errno;
            ::close(fd);
            if (code == EWOULDBLOCK)
                return Outcome::HeldElsewhere;
            if (error)
                *error = QStringLiteral("cannot lock %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(code)));
            return Outcome::Failed;
        }
        struct stat held
        {};
        struct stat named
        {};
        if (::fstat(fd, &held) == 0 && ::stat(native.constData(), &named) == 0 && held.st_ino == named.st_ino
            && held.st_dev == named.st_dev) {
            if (::ftruncate(fd, 0) != 0) {
                // An unemptied lock file holds nothing we read; the lock itself is what counts.
            }
            m_fd = fd;
            m_path = path;
            return Outcome::Acquired;
        }
        ::close(fd);
    }
    if (error)
        *error = QStringLiteral("cannot lock %1: it keeps being replaced").arg(path);
    return Outcome::Failed;
}

void BoxLock::release()
{
    if (m_fd < 0)
        return;
    // Delete while still locked, so nobody locks the old file after we let go.
    ::unlink(QFile::encodeName(m_path).constData());
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

bool BoxLock::isHeld() const
{
    return m_fd >= 0;
}

#endif
