#pragma once

#include <QtGlobal>

// Byte-level constants of the box files. Multi-byte integers are little-endian.
namespace BoxFormat {
inline constexpr quint8 kIntKey = 0;
inline constexpr quint8 kTextKey = 1;
inline constexpr int kMaxTextKeyBytes = 255;

inline constexpr quint8 kNull = 0;
inline constexpr quint8 kInt = 1; // 8-byte double holding a whole number
inline constexpr quint8 kDouble = 2;
inline constexpr quint8 kBool = 3;
inline constexpr quint8 kText = 4;        // 4-byte byte count, then UTF-8
inline constexpr quint8 kRecordBase = 32; // 32 + adapter type id

inline constexpr int kFrameOverhead = 8; // length field + checksum
inline constexpr int kMaxNesting = 32;   // records inside records; ours never nest
} // namespace BoxFormat
