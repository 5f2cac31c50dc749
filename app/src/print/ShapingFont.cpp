#include "print/ShapingFont.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QList>

#include <hb.h>

#include <algorithm>
#include <map>

namespace {

// Debian's Noto fonts (fonts-noto-core), by script. Latin, Greek and Cyrillic letters
// beyond the standard fonts' set come from Noto Sans.
struct FontFiles
{
    const char* regular;
    const char* bold;
};
constexpr FontFiles fontList[] = {
    {"NotoNaskhArabic-Regular.ttf", "NotoNaskhArabic-Bold.ttf"},
    {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf"},
    {"NotoSansHebrew-Regular.ttf", "NotoSansHebrew-Bold.ttf"},
    {"NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Bold.ttf"},
    {"NotoSansBengali-Regular.ttf", "NotoSansBengali-Bold.ttf"},
    {"NotoSansGurmukhi-Regular.ttf", "NotoSansGurmukhi-Bold.ttf"},
    {"NotoSansTamil-Regular.ttf", "NotoSansTamil-Bold.ttf"},
    {"NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf"},
};

// A "fonts" folder beside the program first (where an installer puts them), then the
// system's Noto folders.
QStringList fontFolders()
{
    QStringList folders;
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath() + QStringLiteral("/fonts");
    folders << QStringLiteral("/usr/share/fonts/truetype/noto") << QStringLiteral("/usr/share/fonts/noto")
            << QStringLiteral("/usr/local/share/fonts/noto");
    return folders;
}

QString findFile(const char* name)
{
    for (const QString& folder : fontFolders()) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(name));
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

std::map<QString, std::unique_ptr<ShapingFont>>& loaded()
{
    static std::map<QString, std::unique_ptr<ShapingFont>> fonts;
    return fonts;
}

} // namespace

ShapingFont::ShapingFont(const QString& path)
    : m_path(path)
{
    m_blob = hb_blob_create_from_file_or_fail(QFile::encodeName(path).constData());
    if (!m_blob)
        return;
    m_face = hb_face_create(m_blob, 0);
    m_unitsPerEm = hb_face_get_upem(m_face);
    m_font = hb_font_create(m_face);
    hb_font_set_scale(m_font, static_cast<int>(m_unitsPerEm), static_cast<int>(m_unitsPerEm));
}

ShapingFont::~ShapingFont()
{
    hb_font_destroy(m_font);
    hb_face_destroy(m_face);
    hb_blob_destroy(m_blob);
}

const ShapingFont* ShapingFont::fromFile(const QString& path)
{
    auto& fonts = loaded();
    auto it = fonts.find(path);
    if (it == fonts.end()) {
        std::unique_ptr<ShapingFont> font(new ShapingFont(path));
        if (!font->m_blob || hb_face_get_glyph_count(font->m_face) == 0)
            font.reset();
        it = fonts.emplace(path, std::move(font)).first;
    }
    return it->second.get();
}

const ShapingFont* ShapingFont::covering(char32_t character, bool bold)
{
    static std::map<const char*, QString> paths; // file name -> path found ("" when absent)
    for (const FontFiles& files : fontList) {
        const char* name = bold ? files.bold : files.regular;
        auto it = paths.find(name);
        if (it == paths.end())
            it = paths.emplace(name, findFile(name)).first;
        QString path = it->second;
        if (path.isEmpty() && bold) // no bold cut: the regular one still sets the text
            path = findFile(files.regular);
        if (path.isEmpty())
            continue;
        const ShapingFont* font = fromFile(path);
        if (font && font->covers(character))
            return font;
    }
    return nullptr;
}

bool ShapingFont::covers(char32_t character) const
{
    hb_codepoint_t glyph = 0;
    return m_font && hb_font_get_nominal_glyph(m_font, character, &glyph) && glyph != 0;
}

std::int32_t ShapingFont::glyphAdvance(std::uint32_t glyph) const
{
    return m_font ? hb_font_get_glyph_h_advance(m_font, glyph) : 0;
}

std::vector<ShapingFont::Glyph> ShapingFont::shape(const QString& text, bool rightToLeft) const
{
    std::vector<Glyph> glyphs;
    if (!m_font || text.isEmpty())
        return glyphs;

    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.utf16()), static_cast<int>(text.size()), 0,
                        static_cast<int>(text.size()));
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    // One cluster per character where the font allows, so each glyph maps back to exactly
    // the characters it draws (a ligature to all of its letters).
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
    hb_shape(m_font, buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
    glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        const unsigned start = info[i].cluster;
        unsigned end = static_cast<unsigned>(text.size());
        bool firstOfCluster = true;
        for (unsigned j = 0; j < count; ++j) {
            if (info[j].cluster > start && info[j].cluster < end)
                end = info[j].cluster;
            // The cluster's text goes to the glyph that comes first in reading order.
            if (info[j].cluster == start && (rightToLeft ? j > i : j < i))
                firstOfCluster = false;
        }
        Glyph glyph;
        glyph.id = info[i].codepoint;
        glyph.advance = position[i].x_advance;
        glyph.offsetX = position[i].x_offset;
        glyph.offsetY = position[i].y_offset;
        if (firstOfCluster)
            glyph.text = text.mid(start, end - start);
        // Text readers take a right-to-left run's characters in drawing order and turn the
        // whole run round, so a ligature's letters (lam-lam-heh) are given in that order too.
        if (rightToLeft && glyph.text.size() > 1) {
            QList<uint> letters = glyph.text.toUcs4();
            std::reverse(letters.begin(), letters.end());
            glyph.text = QString::fromUcs4(reinterpret_cast<const char32_t*>(letters.constData()), letters.size());
        }
        glyphs.push_back(std::move(glyph));
    }
    hb_buffer_destroy(buffer);
    return glyphs;
}
