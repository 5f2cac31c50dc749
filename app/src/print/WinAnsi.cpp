/*
 * Maps text to the single-byte encoding of the standard PDF fonts. has() and encode() share
 * byteOf, where a 0 byte means the character is missing. Printable ASCII and 0xA0..0xFF keep their
 * own value, and a small table covers the remaining characters.
 */
#include "print/WinAnsi.h"

#include <QList>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The code points WinAnsi places in 0x80..0x9F, where Latin-1 has control codes.
constexpr std::array<std::pair<char32_t, unsigned char>, 27> winAnsiExtras{{
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86}, {0x2021, 0x87},
    {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91},
    {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98},
    {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
}};

// The byte for a character, 0 when WinAnsi lacks it.
unsigned char byteOf(char32_t cp)
{
    if (cp == '\t')
        return ' ';
    // Control codes, 0x7F and 0x80..0x9F fall through to the table. For example, U+00E9 returns
    // byte 0xE9.
    if ((cp >= 0x20 && cp < 0x7F) || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<unsigned char>(cp);
    // Linear search; the table has 27 entries.
    const auto it = std::find_if(winAnsiExtras.begin(), winAnsiExtras.end(),
                                 [cp](const auto& entry) { return entry.first == cp; });
    return it != winAnsiExtras.end() ? it->second : 0;
}

} // namespace

bool WinAnsi::has(char32_t character)
{
    return byteOf(character) != 0;
}

QByteArray WinAnsi::encode(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    // toUcs4 joins surrogate pairs, so each character yields exactly one byte and the output has
    // one byte per code point.
    for (const char32_t cp : text.toUcs4()) {
        const unsigned char byte = byteOf(cp);
        out.append(byte ? static_cast<char>(byte) : '?');
    }
    return out;
}
