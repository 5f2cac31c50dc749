/*
 * Builds box-file bytes by hand so that tests can check the store's output byte for byte, or give
 * it files it did not write. Integers are written little-endian through u32. Keys and values each
 * begin with a kind or type byte, and a record value holds field index/value pairs. frame wraps a
 * key and value with a total length and a zlib CRC-32. readFile and writeFile move these bytes to
 * and from the test folder.
 */
#pragma once

// Hand-built box bytes for the store tests: keys, values and whole frames with their checksum.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <cstring>
#include <zlib.h>

namespace FrameBytes {

// Little-endian, so 1 becomes the bytes 01 00 00 00.
inline QByteArray u32(quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

inline QByteArray intKey(quint32 k)
{
    return QByteArray(1, '\0') + u32(k);
}

inline QByteArray textKey(const QByteArray& utf8)
{
    // The length is a single byte, so only UTF-8 keys of up to 255 bytes fit.
    return QByteArray(1, '\1') + char(utf8.size()) + utf8;
}

inline QByteArray nullValue()
{
    return QByteArray(1, '\0');
}

inline QByteArray intValue(double v)
{
    quint64 bits;
    // Copies the double's bit pattern under type byte 1, so intValue(7) stores the bits of 7.0,
    // not a 4-byte integer.
    std::memcpy(&bits, &v, 8);
    char b[8];
    qToLittleEndian(bits, b);
    return QByteArray(1, '\1') + QByteArray(b, 8);
}

inline QByteArray textValue(const QByteArray& utf8)
{
    return QByteArray(1, '\4') + u32(quint32(utf8.size())) + utf8;
}

// A record value: type byte 32 + typeId, field count, then the given (index + value) pairs.
inline QByteArray record(quint8 typeId, quint8 count, const QByteArray& pairs)
{
    return QByteArray(1, char(32 + typeId)) + char(count) + pairs;
}

inline QByteArray field(quint8 index, const QByteArray& value)
{
    return QByteArray(1, char(index)) + value;
}

// length, key, value, CRC-32 of what precedes it.
inline QByteArray frame(const QByteArray& key, const QByteArray& value = {})
{
    // The length counts its own 4 bytes and the trailing checksum; for example, textKey("1") with
    // nullValue() gives 4 + 3 + 1 + 4 = 12.
    QByteArray f = u32(quint32(4 + key.size() + value.size() + 4)) + key + value;
    // The checksum covers length, key and value, starting from CRC 0.
    return f + u32(quint32(crc32(0L, reinterpret_cast<const Bytef*>(f.constData()), uInt(f.size()))));
}

inline QByteArray adminRecord(const QByteArray& id, const QByteArray& username)
{
    return record(0, 5,
                  field(0, textValue(id)) + field(1, textValue("7")) + field(2, textValue("Name " + id))
                      + field(3, textValue("0")) + field(4, textValue(username)));
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A missing or unopenable file reads as empty, so tests can compare it with an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // True only when the file opened and every byte was written; Truncate drops any older, longer
    // content.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace FrameBytes
