#include "Gzip.h"

#include <QList>
#include <stdexcept>
#include <zlib.h>

QByteArray Gzip::compress(const QByteArray& plain)
{
    z_stream zs{};
    // 15 window bits + 16: a gzip header and trailer instead of zlib's.
    // The fastest level: half the time of the default for lists (JSON repeats its keys on every
    // row, so it already shrinks to about a thirteenth), and a kept list is compressed again after
    // every change.
    if (deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: cannot start zlib");
    QByteArray out;
    out.resize(qsizetype(deflateBound(&zs, uLong(plain.size()))));
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.constData()));
    zs.avail_in = uInt(plain.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    const int result = deflate(&zs, Z_FINISH);
    const qsizetype written = qsizetype(zs.total_out);
    deflateEnd(&zs);
    if (result != Z_STREAM_END)
        throw std::runtime_error("gzip: zlib could not finish");
    out.truncate(written);
    // The buffer was sized for incompressible bytes; kept answers hold this copy for long.
    out.squeeze();
    return out;
}

QByteArray Gzip::piece(QByteArrayView plain, QByteArrayView before, bool last)
{
    z_stream zs{};
    // -15 window bits: raw deflate, no header or trailer of its own. Level as in compress().
    if (deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: cannot start zlib");
    constexpr qsizetype window = 32 * 1024;
    const QByteArrayView dictionary = before.last(std::min(before.size(), window));
    if (!dictionary.isEmpty()
        && deflateSetDictionary(&zs, reinterpret_cast<const Bytef*>(dictionary.data()), uInt(dictionary.size()))
            != Z_OK) {
        deflateEnd(&zs);
        throw std::runtime_error("gzip: zlib refused the dictionary");
    }
    QByteArray out;
    // deflateBound does not count a sync flush's empty block: a few bytes more.
    out.resize(qsizetype(deflateBound(&zs, uLong(plain.size()))) + 16);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    zs.avail_in = uInt(plain.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    const int result = deflate(&zs, last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool done = last ? result == Z_STREAM_END : result == Z_OK && zs.avail_in == 0 && zs.avail_out > 0;
    const qsizetype written = qsizetype(zs.total_out);
    deflateEnd(&zs);
    if (!done)
        throw std::runtime_error("gzip: zlib could not finish");
    out.truncate(written);
    // As in compress(): a thirteenth of the room asked for is used, and a kept answer holds it.
    out.squeeze();
    return out;
}

QByteArray Gzip::member(const QByteArray& pieces, quint32 crc, qsizetype plainSize)
{
    // RFC 1952: magic, deflate, no flags, no time, no extra flags, OS "Unix"; at the end the
    // CRC-32 and the size modulo 2^32, both little-endian.
    static constexpr char header[] = {'\x1f', '\x8b', 8, 0, 0, 0, 0, 0, 0, 3};
    QByteArray out;
    out.reserve(sizeof header + pieces.size() + 8);
    out.append(header, sizeof header).append(pieces);
    const quint32 size = quint32(plainSize);
    for (const quint32 value : {crc, size})
        for (int shift = 0; shift < 32; shift += 8)
            out.append(char((value >> shift) & 0xff));
    return out;
}

quint32 Gzip::crc(QByteArrayView plain)
{
    const auto* bytes = reinterpret_cast<const Bytef*>(plain.data());
    return quint32(crc32_z(crc32_z(0, nullptr, 0), bytes, size_t(plain.size())));
}

quint32 Gzip::crcJoined(quint32 first, quint32 second, qsizetype secondSize)
{
    return quint32(crc32_combine(uLong(first), uLong(second), z_off_t(secondSize)));
}

bool Gzip::accepted(const QByteArray& acceptEncoding)
{
    bool star = false;
    for (const QByteArray& item : acceptEncoding.split(',')) {
        const QList<QByteArray> parts = item.split(';');
        const QByteArray coding = parts.value(0).trimmed().toLower();
        if (coding != "gzip" && coding != "x-gzip" && coding != "*")
            continue;
        bool allowed = true;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QByteArray param = parts.at(i).trimmed().toLower();
            if (param.startsWith("q=")) {
                bool ok = false;
                const double q = param.mid(2).trimmed().toDouble(&ok);
                allowed = ok && q > 0;
            }
        }
        if (coding == "*")
            star = allowed;
        else
            return allowed; // an explicit gzip entry decides, whatever "*" says
    }
    return star;
}
