#pragma once

#include <QString>
#include <optional>

struct archive;
class QIODevice;

// Reads a tar file (plain or gzip-compressed) member by member through libarchive, without writing
// anything itself: the caller decides what a member may be and where its bytes go.
// Throws std::runtime_error for a file that cannot be read as such an archive.
class TarReader
{
public:
    struct Member
    {
        enum class Kind { File, Folder, Link, Other };
        QString path; // as stored, e.g. "photos/ab.png" or "photos/"
        Kind kind = Kind::Other;
        qint64 size = 0;
    };

    explicit TarReader(const QString& file);
    ~TarReader();
    TarReader(const TarReader&) = delete;
    TarReader& operator=(const TarReader&) = delete;

    // The next member, or nothing at the end of the archive.
    std::optional<Member> next();
    // Copies the bytes of the member next() gave last.
    void copyTo(QIODevice& out);

private:
    [[noreturn]] void fail(const char* what);

    QString m_file;
    struct archive* m_archive = nullptr;
};
