#include "print/TextRuns.h"

#include "print/ShapingFont.h"
#include "print/WinAnsi.h"

#include <QChar>
#include <QList>

#include <fribidi.h>

#include <algorithm>

namespace {

bool isNeutral(char32_t cp)
{
    const QChar::Script script = QChar::script(cp);
    return script == QChar::Script_Common || script == QChar::Script_Inherited;
}

} // namespace

bool TextRuns::needsShaping(const QString& line)
{
    for (const char32_t cp : line.toUcs4()) {
        if (!WinAnsi::has(cp) && cp >= 0x20 && ShapingFont::covering(cp, false))
            return true;
    }
    return false;
}

std::vector<TextRuns::Run> TextRuns::visualRuns(const QString& line, bool bold)
{
    const QList<uint> ucs4 = line.toUcs4();
    const std::vector<char32_t> chars(ucs4.begin(), ucs4.end());
    const auto n = chars.size();
    if (n == 0)
        return {};

    // The font of each character: the standard fonts for what they have, else the font
    // of the letter before when it has it, else the first of the list that has it.
    std::vector<const ShapingFont*> font(n, nullptr);
    std::vector<bool> neutral(n, false);
    const ShapingFont* previous = nullptr;
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t cp = chars[i];
        if (WinAnsi::has(cp) || cp < 0x20) {
            neutral[i] = isNeutral(cp);
            if (!neutral[i])
                previous = nullptr;
            continue;
        }
        font[i] = previous && previous->covers(cp) ? previous : ShapingFont::covering(cp, bold);
        previous = font[i];
    }
    // Spaces, digits and punctuation the standard fonts have join the letters before them
    // (or, at the start, after them) when those are set in a font that has them too.
    for (std::size_t i = 0; i < n; ++i) {
        if (!neutral[i])
            continue;
        std::size_t j = i;
        while (j > 0 && neutral[j - 1])
            --j;
        std::size_t k = i;
        while (k < n && neutral[k])
            ++k;
        const ShapingFont* candidate = j > 0 ? font[j - 1] : (k < n ? font[k] : nullptr);
        if (candidate && candidate->covers(chars[i]))
            font[i] = candidate;
    }

    // Embedding levels by the bidirectional algorithm, the paragraph direction from the
    // first strong letter.
    const auto len = static_cast<FriBidiStrIndex>(n);
    std::vector<FriBidiChar> text(chars.begin(), chars.end());
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n, 0);
    fribidi_get_bidi_types(text.data(), len, types.data());
    fribidi_get_bracket_types(text.data(), len, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &direction, levels.data()) == 0)
        std::fill(levels.begin(), levels.end(), FriBidiLevel(0));

    // Runs in reading order: same font, same level.
    struct Piece
    {
        std::size_t start, end;
        FriBidiLevel level;
        const ShapingFont* font;
    };
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < n; ++i) {
        if (!pieces.empty() && pieces.back().font == font[i] && pieces.back().level == levels[i])
            pieces.back().end = i + 1;
        else
            pieces.push_back({i, i + 1, levels[i], font[i]});
    }

    // Reorder: from the highest level down to the lowest odd one, reverse every stretch
    // of runs at that level or above.
    FriBidiLevel highest = 0;
    FriBidiLevel lowestOdd = 255;
    for (const Piece& piece : pieces) {
        highest = std::max(highest, piece.level);
        if (piece.level % 2)
            lowestOdd = std::min(lowestOdd, piece.level);
    }
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (std::size_t i = 0; i < pieces.size();) {
            if (pieces[i].level < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < pieces.size() && pieces[j].level >= level)
                ++j;
            std::reverse(pieces.begin() + static_cast<std::ptrdiff_t>(i),
                         pieces.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }

    std::vector<Run> runs;
    runs.reserve(pieces.size());
    for (const Piece& piece : pieces) {
        Run run;
        run.rightToLeft = piece.level % 2;
        run.font = piece.font;
        std::vector<char32_t> part(chars.begin() + static_cast<std::ptrdiff_t>(piece.start),
                                   chars.begin() + static_cast<std::ptrdiff_t>(piece.end));
        if (!piece.font && run.rightToLeft) {
            // The standard fonts draw left to right: lay the characters out in drawing
            // order, brackets mirrored.
            std::reverse(part.begin(), part.end());
            for (char32_t& cp : part) {
                FriBidiChar mirrored = 0;
                if (fribidi_get_mirror_char(cp, &mirrored))
                    cp = mirrored;
            }
        }
        run.text = QString::fromUcs4(part.data(), static_cast<qsizetype>(part.size()));
        runs.push_back(std::move(run));
    }
    return runs;
}
