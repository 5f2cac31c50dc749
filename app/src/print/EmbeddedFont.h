#pragma once

#include "print/ShapingFont.h"

#include <QByteArray>
#include <QString>

#include <hpdf.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

// A TrueType font embedded (as a subset) in one slip document, drawn glyph by glyph.
// libharu's UTF-8 TrueType font maps code points to glyphs, which cannot reach the joined
// and ligated forms that shaping picks. So each glyph drawn gets a code of its own, and
// before the document is saved the font's code-to-glyph map, its widths and its
// ToUnicode map (code -> the characters the glyph stands for) are written for exactly
// those codes; the glyphs drawn (and the parts they are built from) are kept in the subset.
class EmbeddedFont
{
public:
    // Null when libharu cannot load the file; the document's error state is then reset.
    // The document must use UTF encodings (HPDF_UseUTFEncodings).
    static std::unique_ptr<EmbeddedFont> load(HPDF_Doc doc, const ShapingFont& font);

    HPDF_Font handle() const { return m_handle; }
    const ShapingFont& shaping() const { return m_shaping; }

    // The text string that draws this glyph with handle(), in libharu's UTF-8 form.
    QByteArray code(const ShapingFont::Glyph& glyph);

    // Writes the maps; call once, after the last glyph is drawn and before saving.
    bool finish(HPDF_Doc doc);

private:
    EmbeddedFont(HPDF_Font handle, const ShapingFont& shaping);

    HPDF_Font m_handle;
    const ShapingFont& m_shaping;
    // Glyph and text per code, codes from firstCode on.
    std::vector<std::pair<std::uint32_t, QString>> m_codes;
    std::map<std::pair<std::uint32_t, QString>, unsigned> m_codeOf;
};
