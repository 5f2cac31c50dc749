#pragma once

#include "store/AdapterRegistry.h"
#include "store/BoxFormat.h"
#include "store/BoxKeyView.h"
#include "store/BoxReader.h"
#include "store/FrameChecksum.h"

#include <QByteArrayView>
#include <QtEndian>

#include <cstring>

// Walks the frames of a box file from offset 0 and stops at the first frame that is not whole
// (too short, bad length, or its own CRC-32 differs from the one it carries). Frames whose
// checksum is right but whose key or value cannot be read throw BoxError: that is not a torn
// write but data this program cannot use.
//
// Each frame is checked against its own checksum, never a group against a combined one: errors
// in two frames can cancel in a combined CRC-32. The frame is parsed right after its checksum,
// while its bytes are still in the nearest cache.
class FrameScanner
{
public:
    struct Result
    {
        qint64 goodLength = 0; // bytes taken, i.e. offset of the first bad frame
        qint64 frames = 0;     // frames taken
        bool damaged = false;  // bytes follow the last good frame
    };

    // onFrame(BoxKeyView key, QByteArrayView value, qint64 offset, quint32 length) for each frame
    // taken; value is empty for a deletion frame. Views point into data.
    template <class OnFrame>
    static Result scan(QByteArrayView data, const AdapterRegistry& registry, OnFrame&& onFrame)
    {
        Result result;
        const char* base = data.data();
        const qint64 size = data.size();
        qint64 offset = 0;
        while (offset < size) {
            const qint64 rest = size - offset;
            if (rest < 4)
                break;
            const quint32 length = qFromLittleEndian<quint32>(base + offset);
            if (length < BoxFormat::kFrameOverhead || qint64(length) > rest)
                break;
            if (!checksumHolds(base + offset, length))
                break;
            readFrame(base + offset, length, registry, offset, onFrame);
            offset += length;
            ++result.frames;
        }
        result.goodLength = offset;
        result.damaged = offset < size;
        return result;
    }

    // Whether the frame's last four bytes are the CRC-32 of the bytes before them.
    static bool checksumHolds(const char* frame, quint32 length)
    {
        const quint32 stored = qFromLittleEndian<quint32>(frame + length - 4);
        return FrameChecksum::of(frame, length - 4) == stored;
    }

    // A guess of the number of frames in data from the lengths of the first few, to size the index.
    static qint64 estimateFrames(QByteArrayView data)
    {
        qint64 at = 0;
        int counted = 0;
        while (counted < 64 && data.size() - at >= 4) {
            const quint32 length = qFromLittleEndian<quint32>(data.data() + at);
            if (length < BoxFormat::kFrameOverhead || qint64(length) > data.size() - at)
                break;
            at += length;
            ++counted;
        }
        return counted == 0 ? 0 : data.size() / std::max<qint64>(1, at / counted);
    }

private:
    template <class OnFrame>
    static void readFrame(const char* frame, quint32 length, const AdapterRegistry& registry, qint64 offset,
                          OnFrame& onFrame)
    {
        const QByteArrayView body(frame + 4, length - BoxFormat::kFrameOverhead);
        // Texts in a frame of plain ASCII bytes are valid UTF-8 without looking at each one.
        const bool ascii = isAscii(body);
        BoxKeyView key;
        QByteArrayView value;
        if (!ascii || !BoxReader::walkPlainFrame(body, registry, key, value)) {
            BoxReader reader(body, registry);
            reader.setAsciiOnly(ascii);
            key = reader.readKey();
            value = reader.rest();
            if (!value.isEmpty())
                reader.skipValue();
        }
        onFrame(key, value, offset, length);
    }

    // Whether no byte has its high bit set: eight bytes at a time, with no branch until the end,
    // since a frame's body is short and nearly always ASCII.
    static bool isAscii(QByteArrayView bytes)
    {
        const char* p = bytes.data();
        const qsizetype n = bytes.size();
        if (n < 8) {
            quint8 any = 0;
            for (qsizetype i = 0; i < n; ++i)
                any |= quint8(p[i]);
            return any < 0x80;
        }
        quint64 a = 0, b = 0, c = 0, d = 0;
        qsizetype i = 0;
        for (; i + 32 <= n; i += 32) {
            a |= load64(p + i);
            b |= load64(p + i + 8);
            c |= load64(p + i + 16);
            d |= load64(p + i + 24);
        }
        for (; i + 8 <= n; i += 8)
            a |= load64(p + i);
        b |= load64(p + n - 8); // the last bytes, read again in part
        return ((a | b | c | d) & 0x8080808080808080ull) == 0;
    }
    static quint64 load64(const char* p)
    {
        quint64 v;
        std::memcpy(&v, p, 8);
        return v;
    }
};
