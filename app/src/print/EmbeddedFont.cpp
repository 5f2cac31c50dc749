/*
 * Embeds a TrueType font in a libharu document and gives each distinct shaped glyph, a glyph id
 * together with its source text, its own character code in order from 0x100. Text already shaped
 * with HarfBuzz can then be drawn as those codes. finish rewrites the font's objects for the codes
 * given out: the CIDToGIDMap from code to glyph, the ToUnicode CMap from code back to text, the
 * width array, and the glyphs kept in the embedded font. Every glyph drawn must pass through code
 * before finish, which covers only the codes handed out by then.
 */
#include "print/EmbeddedFont.h"

#include <QFile>

#include <hb-subset.h>
#include <hpdf_font.h>
#include <hpdf_fontdef.h>
#include <hpdf_objects.h>

namespace {

// Codes start above the C0/C1 control range so libharu's UTF-8 reading passes them
// through untouched, and stay below the surrogates.
constexpr unsigned firstCode = 0x100;
// 0xD7FF - 0x100 + 1 = 55040 codes fit; once they are used up, code returns empty bytes.
constexpr unsigned lastCode = 0xD7FF;

// Code i is written as 0x100 + i in four upper-case hex digits, and its text as UTF-16 units in
// hex. Index 2 with text "fi" gives "<0102> <00660069>". Entries with empty text are skipped, so
// those codes map to no text.
QByteArray cmapProgram(const std::vector<std::pair<std::uint32_t, QString>>& codes)
{
    QByteArray out;
    out += "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
           "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
           "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
           "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<QByteArray> entries;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const QString& text = codes[i].second;
        if (text.isEmpty())
            continue;
        QByteArray entry = '<'
            + QByteArray::number(static_cast<unsigned>(firstCode + i), 16).toUpper().rightJustified(4, '0') + "> <";
        for (const QChar c : text)
            entry += QByteArray::number(c.unicode(), 16).toUpper().rightJustified(4, '0');
        entries.push_back(entry + ">\n");
    }
    // At most 100 entries per block.
    for (std::size_t i = 0; i < entries.size(); i += 100) {
        // 250 entries give blocks of 100, 100 and 50.
        const std::size_t n = std::min<std::size_t>(100, entries.size() - i);
        out += QByteArray::number(static_cast<qulonglong>(n)) + " beginbfchar\n";
        for (std::size_t j = i; j < i + n; ++j)
            out += entries[j];
        out += "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

bool replaceStream(HPDF_Dict dict, const QByteArray& bytes)
{
    // Freeing the stream's data first makes the new bytes replace the old content instead of
    // following it.
    if (!dict || !dict->stream)
        return false;
    HPDF_MemStream_FreeData(dict->stream);
    return HPDF_Stream_Write(dict->stream, reinterpret_cast<const HPDF_BYTE*>(bytes.constData()),
                             static_cast<HPDF_UINT>(bytes.size()))
        == HPDF_OK;
}

} // namespace

EmbeddedFont::EmbeddedFont(HPDF_Font handle, const ShapingFont& shaping)
    : m_handle(handle)
    , m_shaping(shaping)
{}

std::unique_ptr<EmbeddedFont> EmbeddedFont::load(HPDF_Doc doc, const ShapingFont& font)
{
    const QByteArray path = QFile::encodeName(font.path());
    // HPDF_TRUE embeds the font file. The returned name fetches the font with UTF-8 encoding,
    // which is why code returns UTF-8 bytes.
    const char* name = HPDF_LoadTTFontFromFile(doc, path.constData(), HPDF_TRUE);
    HPDF_Font handle = name ? HPDF_GetFont(doc, name, "UTF-8") : nullptr;
    if (!handle) {
        // Clears the error libharu recorded and returns null to the caller.
        HPDF_ResetError(doc);
        return {};
    }
    return std::unique_ptr<EmbeddedFont>(new EmbeddedFont(handle, font));
}

QByteArray EmbeddedFont::code(const ShapingFont::Glyph& glyph)
{
    // The same glyph id with different text gets a code of its own, so each keeps its own
    // ToUnicode text; a repeated pair reuses its code.
    const auto key = std::make_pair(glyph.id, glyph.text);
    auto it = m_codeOf.find(key);
    if (it == m_codeOf.end()) {
        if (firstCode + m_codes.size() > lastCode)
            return {};
        m_codes.push_back(key);
        // The first new pair gets 0x100 and the second 0x101: index i of m_codes always holds code
        // 0x100 + i.
        it = m_codeOf.emplace(key, static_cast<unsigned>(firstCode + m_codes.size() - 1)).first;
    }
    // Codes from 0x100 to 0x7FF become two UTF-8 bytes, and higher ones three; 0x100 gives C4 80.
    return QString(QChar(static_cast<char16_t>(it->second))).toUtf8();
}

bool EmbeddedFont::finish(HPDF_Doc doc)
{
    auto* attr = static_cast<HPDF_FontAttr>(m_handle->attr);
    HPDF_Dict descendant = attr ? attr->descendant_font : nullptr;
    if (!descendant || !attr->fontdef)
        return false;

    // Code -> glyph, two bytes per code from 0 on.
    QByteArray map(static_cast<qsizetype>(2 * (firstCode + m_codes.size())), '\0');
    for (std::size_t i = 0; i < m_codes.size(); ++i) {
        const std::uint32_t glyph = m_codes[i].first;
        map[static_cast<qsizetype>(2 * (firstCode + i))] = static_cast<char>(glyph >> 8);
        map[static_cast<qsizetype>(2 * (firstCode + i) + 1)] = static_cast<char>(glyph & 0xFF);
    }
    auto* glyphMap = static_cast<HPDF_Dict>(HPDF_Dict_GetItem(descendant, "CIDToGIDMap", HPDF_OCLASS_DICT));
    auto* toUnicode = static_cast<HPDF_Dict>(HPDF_Dict_GetItem(m_handle, "ToUnicode", HPDF_OCLASS_DICT));
    if (!replaceStream(glyphMap, map) || !replaceStream(toUnicode, cmapProgram(m_codes)))
        return false;
    // Names the CMap on the stream's dictionary the same as the program defines it.
    HPDF_Dict_AddName(toUnicode, "CMapName", "Adobe-Identity-UCS");

    // Widths in thousandths of the font size, for the codes drawn.
    HPDF_Array widths = HPDF_Array_New(doc->mmgr);
    HPDF_Array run = HPDF_Array_New(doc->mmgr);
    if (!widths || !run)
        return false;
    // The single-run form of W: [256 [w0 w1 ...]], one width per code in code order.
    HPDF_Array_AddNumber(widths, static_cast<HPDF_INT32>(firstCode));
    HPDF_Array_Add(widths, run);
    // A 2048-unit em gives a scale of 1000/2048, so an advance of 1024 becomes 500.
    const double scale = 1000.0 / m_shaping.unitsPerEm();
    for (const auto& [glyph, text] : m_codes)
        HPDF_Array_AddNumber(run, static_cast<HPDF_INT32>(qRound(m_shaping.glyphAdvance(glyph) * scale)));
    if (HPDF_Dict_Add(descendant, "W", widths) != HPDF_OK)
        return false;

    // Keep the glyphs drawn in the embedded subset, with the glyphs composite ones are
    // built from (HarfBuzz's subset plan works that closure out).
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    if (!input)
        return false;
    for (const auto& [glyph, text] : m_codes)
        hb_set_add(hb_subset_input_glyph_set(input), glyph);
    // With the layout-feature set cleared, no features pull in extra glyphs. Retained glyph ids
    // keep the ids in the CIDToGIDMap valid.
    hb_set_clear(hb_subset_input_set(input, HB_SUBSET_SETS_LAYOUT_FEATURE_TAG));
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
    hb_subset_plan_t* plan = hb_subset_plan_create_or_fail(m_shaping.face(), input);
    hb_subset_input_destroy(input);
    if (!plan)
        return false;
    const hb_map_t* kept = hb_subset_plan_old_to_new_glyph_mapping(plan);
    auto* fontData = static_cast<HPDF_TTFontDefAttr>(attr->fontdef->attr);
    // Each glyph id the plan keeps is flagged in libharu's glyph table; flags already set on other
    // glyphs are left as they were.
    for (unsigned glyph = 0; glyph < fontData->num_glyphs; ++glyph) {
        if (hb_map_has(kept, glyph))
            fontData->glyph_tbl.flgs[glyph] = 1;
    }
    hb_subset_plan_destroy(plan);
    return true;
}
