#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <archive.h>
class QFile;

// A gzip-compressed tar file written through libarchive, under a temporary name until commit():
// the file named is either the whole archive or not there (an earlier file of that name stays
// as it was). Members carry modes 0600 (files) and 0700 (folders). Throws std::runtime_error.
class TarWriter
{
public:
    explicit TarWriter(const QString& target);
    // Without commit() the temporary file is removed.
    ~TarWriter();
    TarWriter(const TarWriter&) = delete;
    TarWriter& operator=(const TarWriter&) = delete;

    void addFolder(const QString& name);
    // The whole of an open file, as large as it is now.
    void addFile(const QString& name, QFile& file);
    void addBytes(const QString& name, const QByteArray& bytes);
    // Ends the archive, writes it to the disk and gives it its name.
    void commit();
    // The size of the committed archive.
    qint64 size() const { return m_written; }

private:
    static la_ssize_t write(struct archive*, void* self, const void* buffer, size_t length);
    void header(const QString& name, bool folder, qint64 size, qint64 modified);
    void data(const char* bytes, qint64 length);
    [[noreturn]] void fail(const char* what);

    QString m_target;
    QSaveFile m_file;
    struct archive* m_archive = nullptr;
    qint64 m_written = 0;
};
