#pragma once

#include <QByteArray>
#include <QByteArrayView>

// gzip (RFC 1952) through zlib, for answers sent with "Content-Encoding: gzip".
class Gzip
{
public:
    // The bytes as one gzip member; throws std::runtime_error if zlib fails.
    static QByteArray compress(const QByteArray& plain);

    // One gzip member can also be made in pieces: raw deflate pieces, each able to refer back to
    // the plain bytes before it (`before`; its last 32 KiB are used), joined and wrapped by
    // member(). Every piece but the last ends with a sync flush, on a byte boundary, so a piece
    // can be appended to pieces made earlier. The CRC-32 of the whole is put together from the
    // pieces' own with crcJoined().
    static QByteArray piece(QByteArrayView plain, QByteArrayView before, bool last);
    static QByteArray member(const QByteArray& pieces, quint32 crc, qsizetype plainSize);
    static quint32 crc(QByteArrayView plain);
    static quint32 crcJoined(quint32 first, quint32 second, qsizetype secondSize);

    // Whether an Accept-Encoding header value admits gzip ("gzip" or "*" without q=0).
    static bool accepted(const QByteArray& acceptEncoding);
};
