#pragma once

#include "store/AdapterRegistry.h"
#include "store/BoxFormat.h"
#include "store/BoxKeyView.h"
#include "store/BoxReader.h"

#include <QByteArrayView>
#include <QtEndian>

#include <zlib.h>

// Walks the frames of a box file from offset 0 and stops at the first frame that is not whole
// (too short, bad length, bad checksum). Frames whose checksum is right but whose key or value
// cannot be read throw BoxError: that is not a torn write but data this program cannot use.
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
            if (rest < 4) {
                result.damaged = true;
                break;
            }
            const quint32 length = qFromLittleEndian<quint32>(base + offset);
            if (length < BoxFormat::kFrameOverhead || qint64(length) > rest) {
                result.damaged = true;
                break;
            }
            const quint32 stored = qFromLittleEndian<quint32>(base + offset + length - 4);
            const uLong computed = crc32(0L, reinterpret_cast<const Bytef*>(base + offset), uInt(length - 4));
            if (computed != stored) {
                result.damaged = true;
                break;
            }
            BoxReader reader(QByteArrayView(base + offset + 4, length - BoxFormat::kFrameOverhead), registry);
            const BoxKeyView key = reader.readKey();
            const QByteArrayView value = reader.rest();
            if (!value.isEmpty())
                reader.skipValue();
            onFrame(key, value, offset, length);
            offset += length;
            ++result.frames;
            result.goodLength = offset;
        }
        return result;
    }
};
