#include "store/BoxFiles.h"

#include <QFile>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {
BoxFiles::Replace& seam()
{
    static BoxFiles::Replace replace;
    return replace;
}
} // namespace

bool BoxFiles::replace(const QString& source, const QString& target, QString* why)
{
    if (seam())
        return seam()(source, target, why);
    // rename(2) on POSIX, MoveFileExW with MOVEFILE_REPLACE_EXISTING on Windows: the target is
    // replaced in one step. Never delete the target first: a failure in between loses both.
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(source.toStdWString()), std::filesystem::path(target.toStdWString()),
                            ec);
    if (ec && why)
        *why = QString::fromStdString(ec.message());
    return !ec;
}

bool BoxFiles::syncFile(QFile& file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle);
#else
    return ::fsync(file.handle()) == 0;
#endif
}

void BoxFiles::syncDirectory(const QString& directory)
{
#ifdef Q_OS_WIN
    Q_UNUSED(directory); // NTFS makes the rename durable with the file's own metadata
#else
    const int fd = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

BoxFiles::Replace BoxFiles::setReplaceForTesting(Replace replace)
{
    Replace previous = std::move(seam());
    seam() = std::move(replace);
    return previous;
}
