#pragma once

#include "store/AdapterRegistry.h"
#include "store/BoxFormat.h"
#include "store/BoxKeyView.h"
#include "store/BoxReader.h"

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QVarLengthArray>
#include <QtEndian>

#include <array>
#include <zlib.h>

// Walks the frames of a box file from offset 0 and stops at the first frame that is not whole
// (too short, bad length, bad checksum). Frames whose checksum is right but whose key or value
// cannot be read throw BoxError: that is not a torn write but data this program cannot use.
//
// Checksums are verified a group of frames at a time: zlib is several times faster on one long
// run than on many short ones. A frame followed by its own CRC-32 always has the CRC-32
// kResidue, so a group of good frames has a CRC-32 fixed by the frames' lengths alone
// (crc32_combine). Where a group's checksum differs, its frames are checked one by one to find
// the first bad one; a group with one bad frame always differs.
class FrameScanner
{
public:
    struct Result
    {
        qint64 goodLength = 0; // bytes taken, i.e. offset of the first bad frame
        qint64 frames = 0;     // frames taken
        bool damaged = false;  // bytes follow the last good frame
    };

    static constexpr uLong kResidue = 0x2144DF1CUL;
    static constexpr qint64 kGroupBytes = 64 * 1024;

    // onFrame(BoxKeyView key, QByteArrayView value, qint64 offset, quint32 length) for each frame
    // taken; value is empty for a deletion frame. Views point into data.
    template <class OnFrame>
    static Result scan(QByteArrayView data, const AdapterRegistry& registry, OnFrame&& onFrame)
    {
        Result result;
        const char* base = data.data();
        const qint64 size = data.size();
        CombineCache combine;
        QVarLengthArray<quint32, 1024> lengths;
        qint64 offset = 0;
        while (offset < size) {
            // The frames whose length fields hold, up to about kGroupBytes.
            lengths.clear();
            qint64 end = offset;
            bool badLength = false;
            uLong expected = 0;
            while (end < size && end - offset < kGroupBytes) {
                const qint64 rest = size - end;
                if (rest < 4) {
                    badLength = true;
                    break;
                }
                const quint32 length = qFromLittleEndian<quint32>(base + end);
                if (length < BoxFormat::kFrameOverhead || qint64(length) > rest) {
                    badLength = true;
                    break;
                }
                expected = lengths.isEmpty() ? kResidue : crc32_combine_op(expected, kResidue, combine.op(length));
                lengths.append(length);
                end += length;
            }

            qsizetype goodFrames = lengths.size();
            if (goodFrames > 0) {
                const uLong actual = crc32(0L, reinterpret_cast<const Bytef*>(base + offset), uInt(end - offset));
                if (actual != expected)
                    goodFrames = firstBadFrame(base + offset, lengths);
            }

            for (qsizetype i = 0; i < goodFrames; ++i) {
                const quint32 length = lengths[i];
                readFrame(base + offset, length, registry, offset, onFrame);
                offset += length;
                ++result.frames;
                result.goodLength = offset;
            }
            if (goodFrames < lengths.size() || badLength) {
                result.damaged = true;
                break;
            }
        }
        return result;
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
    // crc32_combine operators by frame length; most frames of a box have a handful of lengths.
    class CombineCache
    {
    public:
        uLong op(quint32 length)
        {
            Slot& slot = m_slots[length % m_slots.size()];
            if (slot.length != length) {
                slot.length = length;
                slot.op = crc32_combine_gen(z_off_t(length));
            }
            return slot.op;
        }

    private:
        struct Slot
        {
            quint32 length = 0; // 0 is never a frame length
            uLong op = 0;
        };
        std::array<Slot, 64> m_slots{};
    };

    template <class Lengths>
    static qsizetype firstBadFrame(const char* group, const Lengths& lengths)
    {
        qint64 at = 0;
        for (qsizetype i = 0; i < lengths.size(); ++i) {
            const quint32 length = lengths[i];
            const quint32 stored = qFromLittleEndian<quint32>(group + at + length - 4);
            if (crc32(0L, reinterpret_cast<const Bytef*>(group + at), uInt(length - 4)) != stored)
                return i;
            at += length;
        }
        return lengths.size();
    }

    template <class OnFrame>
    static void readFrame(const char* frame, quint32 length, const AdapterRegistry& registry, qint64 offset,
                          OnFrame& onFrame)
    {
        const QByteArrayView body(frame + 4, length - BoxFormat::kFrameOverhead);
        BoxReader reader(body, registry);
        // Texts in a frame of plain ASCII bytes are valid UTF-8 without looking at each one.
        reader.setAsciiOnly(QtPrivate::isAscii(QLatin1StringView(body.data(), body.size())));
        const BoxKeyView key = reader.readKey();
        const QByteArrayView value = reader.rest();
        if (!value.isEmpty())
            reader.skipValue();
        onFrame(key, value, offset, length);
    }
};
