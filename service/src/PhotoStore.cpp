/*
 * Stores uploaded member photos. save checks size and leading bytes, then writes the file under a
 * random name. isStoreUrl and fileFor accept only names of the form save makes, so remove and
 * fileFor touch nothing else in or outside the folder. The constructor restricts permissions on
 * the folder and on photos already in it.
 */
#include "PhotoStore.h"

#include "ApiError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <sodium.h>

namespace {

const QRegularExpression& namePattern()
{
    // Matches exactly what save produces: 32 lowercase hex digits (16 random bytes through toHex),
    // a dot and one of four extensions; the anchors let no path separator through.
    static const QRegularExpression re(QStringLiteral(R"(^[0-9a-f]{32}\.(jpg|png|gif|webp)$)"));
    return re;
}

// Decides the type from the file's leading signature bytes, not from anything the client states;
// an empty result means the type is refused.
QString sniffExtension(const QByteArray& b)
{
    if (b.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("jpg");
    if (b.startsWith("\x89PNG\r\n\x1A\n"))
        return QStringLiteral("png");
    if (b.startsWith("GIF87a") || b.startsWith("GIF89a"))
        return QStringLiteral("gif");
    // WebP is "RIFF", four length bytes, then "WEBP" at offset 8, so at least 12 bytes are needed.
    if (b.size() >= 12 && b.startsWith("RIFF") && b.mid(8, 4) == "WEBP")
        return QStringLiteral("webp");
    return {};
}

} // namespace

PhotoStore::PhotoStore(const QString& dataDir)
    : m_dir(QDir(dataDir).filePath(QStringLiteral("photos")))
{
    QDir().mkpath(m_dir);
    // Photos show members' faces: a folder or photos made before (or by hand, or restored from a
    // copy) are closed to their owner too, as everything the service makes now is.
    QFile::setPermissions(m_dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QFileDevice::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    QDirIterator photos(m_dir, QDir::Files | QDir::Hidden | QDir::System);
    while (photos.hasNext()) {
        const QString path = photos.next();
        // Only regular, non-symlinked files with any permission beyond read and write are reset;
        // already restricted files are left alone.
        if (photos.fileInfo().isFile() && !photos.fileInfo().isSymLink()
            && (photos.fileInfo().permissions() & ~(ownerOnly | QFile::ReadUser | QFile::WriteUser)))
            QFile::setPermissions(path, ownerOnly);
    }
}

QString PhotoStore::save(const QByteArray& bytes) const
{
    // Size is checked before the type, so an oversized upload gets 413 even when it is not an
    // image.
    if (bytes.size() > maxBytes)
        throw ApiError(413, QStringLiteral("Photo is larger than 5 MB"));
    const QString ext = sniffExtension(bytes);
    if (ext.isEmpty())
        throw ApiError(400, QStringLiteral("Photo must be a JPEG, PNG, GIF or WebP image"));
    unsigned char random[16];
    randombytes_buf(random, sizeof random);
    // For example 16 bytes give 32 hex characters; with ".png" the name is 36 characters and
    // matches namePattern.
    const QString name = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(random), sizeof random).toHex())
        + QLatin1Char('.') + ext;
    // QSaveFile writes to a temporary file and renames it only on commit, so a failed write leaves
    // no partial photo.
    QSaveFile file(QDir(m_dir).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ApiError(500, QStringLiteral("Photo could not be stored"));
    return QStringLiteral("photos/") + name;
}

bool PhotoStore::isStoreUrl(const QString& imageUrl)
{
    // mid(7) drops the seven characters of "photos/" before matching the name.
    return imageUrl.startsWith(QLatin1String("photos/")) && namePattern().match(imageUrl.mid(7)).hasMatch();
}

void PhotoStore::remove(const QString& imageUrl) const
{
    if (!isStoreUrl(imageUrl))
        return;
    // A failed removal is ignored.
    QFile::remove(QDir(m_dir).filePath(imageUrl.mid(7)));
}

std::optional<QString> PhotoStore::fileFor(const QString& name) const
{
    if (!namePattern().match(name).hasMatch())
        return std::nullopt;
    const QString path = QDir(m_dir).filePath(name);
    if (!QFile::exists(path))
        return std::nullopt;
    return path;
}

QString PhotoStore::contentTypeFor(const QString& name)
{
    if (name.endsWith(QLatin1String(".png")))
        return QStringLiteral("image/png");
    if (name.endsWith(QLatin1String(".gif")))
        return QStringLiteral("image/gif");
    if (name.endsWith(QLatin1String(".webp")))
        return QStringLiteral("image/webp");
    // ".jpg" and any other ending fall through to JPEG.
    return QStringLiteral("image/jpeg");
}
