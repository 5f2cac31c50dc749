#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

// A TrueType font read by HarfBuzz, for the slip text the standard PDF fonts cannot set
// (Arabic, Urdu, Hebrew, Devanagari ...). It shapes a run of text into positioned glyphs
// (joined letters, ligatures, marks) and tells which text each glyph stands for, so the
// PDF can carry the text back out. Fonts are read once per process and kept.
class ShapingFont
{
public:
    struct Glyph
    {
        std::uint32_t id = 0;
        // In font units.
        std::int32_t advance = 0;
        std::int32_t offsetX = 0;
        std::int32_t offsetY = 0;
        // The characters this glyph stands for; empty for the further glyphs of one character.
        QString text;
    };

    ~ShapingFont();
    ShapingFont(const ShapingFont&) = delete;
    ShapingFont& operator=(const ShapingFont&) = delete;

    // The first font of the slip's font list that has a glyph for the character, in the
    // weight asked for when the font comes in that weight; null when none has it.
    static const ShapingFont* covering(char32_t character, bool bold);

    // The font in the given file; null when it cannot be read.
    static const ShapingFont* fromFile(const QString& path);

    bool covers(char32_t character) const;
    // Glyphs of one run in the order they are drawn, left to right (so a right-to-left
    // run comes out reversed).
    std::vector<Glyph> shape(const QString& text, bool rightToLeft) const;
    std::int32_t glyphAdvance(std::uint32_t glyph) const;

    QString path() const { return m_path; }
    unsigned unitsPerEm() const { return m_unitsPerEm; }
    hb_face_t* face() const { return m_face; }

private:
    explicit ShapingFont(const QString& path);

    QString m_path;
    hb_blob_t* m_blob = nullptr;
    hb_face_t* m_face = nullptr;
    hb_font_t* m_font = nullptr;
    unsigned m_unitsPerEm = 1000;
};
