#pragma once

#include <QtGlobal>

#include <libdeflate.h>

// The CRC-32 of box frames: the standard reflected CRC-32 (polynomial 0xEDB88320, as zlib
// computes it). libdeflate's carry-less-multiply version costs about as much per byte on a
// 240-byte frame as on a long run, where zlib's costs several times more on short frames; every
// frame is checked on its own at opening.
namespace FrameChecksum {
inline quint32 of(const char* data, qsizetype size)
{
    return quint32(libdeflate_crc32(0, data, size_t(size)));
}
} // namespace FrameChecksum
