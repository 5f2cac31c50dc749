/*
 * Writes a gzip-compressed tar through libarchive into a QSaveFile. The constructor opens the
 * temporary file and the archive. libarchive hands compressed bytes to the static write callback,
 * which writes them to the file and keeps the running total in m_written. Each member goes in as a
 * header followed by its data. commit closes the archive, which flushes what remains, and only
 * then commits the save file. Without commit, the destructor frees the archive and cancels the
 * save file.
 */
#include "TarWriter.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <archive.h>
#include <archive_entry.h>
#include <memory>
#include <stdexcept>

TarWriter::TarWriter(const QString& target)
    : m_target(target)
    , m_file(target)
{
    // Never a half archive under the real name, not even where the file system cannot rename.
    m_file.setDirectWriteFallback(false);
    if (!m_file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + target.toStdString() + ": " + m_file.errorString().toStdString());
    // The archive holds the key to the sealed passwords: its owner's alone from the first byte on.
    m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_archive = archive_write_new();
    if (!m_archive
        || archive_write_add_filter_gzip(m_archive) != ARCHIVE_OK
        // Photos (most of the bytes) do not compress; the database does, well enough at the fastest level.
        || archive_write_set_filter_option(m_archive, "gzip", "compression-level", "1") != ARCHIVE_OK
        || archive_write_set_format_pax_restricted(m_archive) != ARCHIVE_OK
        || archive_write_open2(m_archive, this, nullptr, &TarWriter::write, nullptr, nullptr) != ARCHIVE_OK)
        fail("cannot start the archive");
}

TarWriter::~TarWriter()
{
    // m_archive is null after commit, so the archive is not freed twice. cancelWriting discards
    // the temporary file when commit has not run.
    if (m_archive)
        archive_write_free(m_archive);
    m_file.cancelWriting();
}

la_ssize_t TarWriter::write(struct archive* a, void* self, const void* buffer, size_t length)
{
    auto* writer = static_cast<TarWriter*>(self);
    const qint64 done = writer->m_file.write(static_cast<const char*>(buffer), qint64(length));
    // A short write is reported back to libarchive as EIO with the file's error text and a return
    // of -1. The libarchive call under way then fails, and fail() picks up that text.
    if (done != qint64(length)) {
        archive_set_error(a, EIO, "%s", qPrintable(writer->m_file.errorString()));
        return -1;
    }
    // Counts bytes after compression, which is what size() reports.
    writer->m_written += done;
    return done;
}

void TarWriter::fail(const char* what)
{
    // Prefers libarchive's message, and falls back to the file's error when there is no handle or
    // the handle has no message.
    const QString why = m_archive && archive_error_string(m_archive)
        ? QString::fromUtf8(archive_error_string(m_archive))
        : m_file.errorString();
    throw std::runtime_error(std::string(what) + " (" + m_target.toStdString() + "): " + why.toStdString());
}

void TarWriter::header(const QString& name, bool folder, qint64 size, qint64 modified)
{
    // The unique_ptr frees the entry even when fail throws.
    const std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(archive_entry_new(), archive_entry_free);
    archive_entry_set_pathname_utf8(entry.get(), name.toUtf8().constData());
    archive_entry_set_filetype(entry.get(), folder ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(entry.get(), folder ? 0700 : 0600);
    // The header states the member's size, and the data that follows must fill exactly that many
    // bytes.
    archive_entry_set_size(entry.get(), folder ? 0 : size);
    archive_entry_set_mtime(entry.get(), modified, 0);
    if (archive_write_header(m_archive, entry.get()) != ARCHIVE_OK)
        fail("cannot write the archive");
}

void TarWriter::data(const char* bytes, qint64 length)
{
    while (length > 0) {
        // archive_write_data may take fewer bytes than it was given, so the loop advances by the
        // count it returns. Zero or a negative count means failure.
        const la_ssize_t done = archive_write_data(m_archive, bytes, size_t(length));
        if (done <= 0)
            fail("cannot write the archive");
        bytes += done;
        length -= done;
    }
}

void TarWriter::addFolder(const QString& name)
{
    header(name, true, 0, QDateTime::currentSecsSinceEpoch());
}

void TarWriter::addFile(const QString& name, QFile& file)
{
    // The size is taken once and the file is read up to it. Bytes added later are left out. A file
    // that shrinks makes read return 0, which throws.
    const qint64 size = file.size();
    header(name, false, size, QFileInfo(file).lastModified().toSecsSinceEpoch());
    // The buffer is left uninitialized because each read fills the part that is written out.
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    qint64 left = size;
    while (left > 0) {
        const qint64 got = file.read(buffer.data(), std::min<qint64>(left, buffer.size()));
        if (got <= 0)
            throw std::runtime_error("cannot read " + file.fileName().toStdString() + ": "
                                     + file.errorString().toStdString());
        data(buffer.constData(), got);
        left -= got;
    }
}

void TarWriter::addBytes(const QString& name, const QByteArray& bytes)
{
    header(name, false, bytes.size(), QDateTime::currentSecsSinceEpoch());
    data(bytes.constData(), bytes.size());
}

void TarWriter::commit()
{
    // Closing pushes libarchive's last blocks and the gzip trailer through write(), so m_written
    // is final only after this.
    if (archive_write_close(m_archive) != ARCHIVE_OK)
        fail("cannot end the archive");
    archive_write_free(m_archive);
    // Cleared so the destructor does not free the handle again.
    m_archive = nullptr;
    // The rename under the target name happens only here, after every byte is written.
    if (!m_file.commit())
        throw std::runtime_error("cannot write " + m_target.toStdString() + ": " + m_file.errorString().toStdString());
}
