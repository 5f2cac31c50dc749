/*
 * Wraps a libarchive read handle for one file. The constructor opens the file with gzip and tar
 * support. next() moves to each member's header, and copyTo streams that member's data, so copyTo
 * belongs to the member the last next() returned. Each libarchive failure becomes a
 * std::runtime_error carrying the file name and libarchive's message.
 */
#include "TarReader.h"

#include <QFile>
#include <QIODevice>
#include <archive.h>
#include <archive_entry.h>
#include <stdexcept>

TarReader::TarReader(const QString& file)
    : m_file(file)
{
    m_archive = archive_read_new();
    if (!m_archive || archive_read_support_filter_gzip(m_archive) != ARCHIVE_OK
        || archive_read_support_format_tar(m_archive) != ARCHIVE_OK)
        fail("cannot read archives");
    // Reads in 64 KiB blocks. QFile::encodeName gives the path in the file system's encoding.
    if (archive_read_open_filename(m_archive, QFile::encodeName(file).constData(), 64 * 1024) != ARCHIVE_OK)
        fail("cannot open the archive");
}

TarReader::~TarReader()
{
    archive_read_free(m_archive);
}

void TarReader::fail(const char* what)
{
    // archive_read_new can return null. fail then has no handle to ask, and reports out of memory.
    const char* why = m_archive ? archive_error_string(m_archive) : nullptr;
    throw std::runtime_error(std::string(what) + " " + m_file.toStdString() + ": " + (why ? why : "out of memory"));
}

std::optional<TarReader::Member> TarReader::next()
{
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(m_archive, &entry);
    if (status == ARCHIVE_EOF)
        return std::nullopt;
    // A warning still yields a usable header, so only worse statuses fail.
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN)
        fail("cannot read the archive");
    Member member;
    const char* utf8 = archive_entry_pathname_utf8(entry);
    // Prefers the UTF-8 path and falls back to the raw path in the local encoding.
    member.path = utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(archive_entry_pathname(entry));
    member.size = archive_entry_size(entry);
    // Links are tested first, so a hard link is never taken for a file. Any entry that is not a
    // file, folder or link stays Other.
    if (archive_entry_hardlink(entry) || archive_entry_symlink(entry))
        member.kind = Member::Kind::Link;
    else if (archive_entry_filetype(entry) == AE_IFREG)
        member.kind = Member::Kind::File;
    else if (archive_entry_filetype(entry) == AE_IFDIR)
        member.kind = Member::Kind::Folder;
    return member;
}

void TarReader::copyTo(QIODevice& out)
{
    const void* block = nullptr;
    size_t length = 0;
    la_int64_t offset = 0;
    la_int64_t at = 0;
    for (;;) {
        const int status = archive_read_data_block(m_archive, &block, &length, &offset);
        if (status == ARCHIVE_EOF)
            return;
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN)
            fail("cannot read the archive");
        // A sparse member's holes are zeros.
        if (offset > at) {
            // Example: a block at offset 8192 after 4096 bytes have been written gets 4096 zero
            // bytes written first, so each byte of the output sits at its position in the member.
            const QByteArray zeros(qsizetype(offset - at), '\0');
            if (out.write(zeros) != zeros.size())
                throw std::runtime_error("cannot write: " + out.errorString().toStdString());
        }
        if (out.write(static_cast<const char*>(block), qint64(length)) != qint64(length))
            throw std::runtime_error("cannot write: " + out.errorString().toStdString());
        // at marks the end of what has been written, for the next hole check.
        at = offset + la_int64_t(length);
    }
}
