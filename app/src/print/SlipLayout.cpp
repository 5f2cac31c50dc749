/*
 * Lays out one slip page: text is set into lines and recorded as positioned runs while m_cursor
 * moves down from the top, and toPdf draws them all onto a single page exactly as tall as the
 * content. Text goes to the standard Helvetica fonts in WinAnsi unless TextRuns says it needs
 * shaping. Such text is split into runs, shaped by ShapingFont and drawn glyph by glyph through
 * one EmbeddedFont per font, made on first use. libharu reports errors to onError, which keeps the
 * first in m_error, and toPdf returns empty bytes while any is set.
 */
#include "print/SlipLayout.h"

#include "print/EmbeddedFont.h"
#include "print/TextRuns.h"
#include "print/WinAnsi.h"

#include <QDebug>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <utility>

namespace {

// Set at 12 points and cut to one line by addSeparator.
constexpr const char* dashedRule = "----------------------------------------------";

// Works on both QByteArray and QString. Only trailing spaces go, so a line's measured width never
// counts the space left before a break.
template <typename Text>
Text trimmedRight(Text line)
{
    while (!line.isEmpty() && line.back() == ' ')
        line.chop(1);
    return line;
}

// Where a word too wide for a line may be broken: between characters as the reader sees
// them (a letter with its marks stays whole).
qsizetype nextBreak(const QString& word, qsizetype from)
{
    // A negative position means no boundary is left, and then the whole rest of the word is taken.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    finder.setPosition(from);
    const qsizetype next = finder.toNextBoundary();
    return next < 0 ? word.size() : next;
}

} // namespace

SlipLayout::SlipLayout()
{
    // Passing this as user data makes every libharu error land in this object's m_error.
    m_doc = HPDF_New(&SlipLayout::onError, this);
    if (!m_doc)
        return;
    // Left uncompressed: a slip is about 2 KB, and setting up deflate per document costs ~4 ms.
    HPDF_SetCompressionMode(m_doc, HPDF_COMP_NONE);
    // Base-14 fonts: every PDF reader and printer driver has them, nothing is embedded.
    m_regular = HPDF_GetFont(m_doc, "Helvetica", "WinAnsiEncoding");
    m_bold = HPDF_GetFont(m_doc, "Helvetica-Bold", "WinAnsiEncoding");
    // libharu gives the metrics in thousandths of an em. These Helvetica values set the line
    // height and baseline of every line, shaped ones included.
    if (m_regular) {
        m_ascent = HPDF_Font_GetAscent(m_regular) / 1000.0;
        m_descent = HPDF_Font_GetDescent(m_regular) / 1000.0;
    }
}

SlipLayout::~SlipLayout()
{
    // Cleared first so no EmbeddedFont outlives the document its font handle belongs to.
    m_embedded.clear();
    if (m_doc)
        HPDF_Free(m_doc);
}

void SlipLayout::onError(HPDF_STATUS error, HPDF_STATUS detail, void* self)
{
    // libharu is C: record the failure and let the caller see it, never throw through it.
    if (error == HPDF_STREAM_EOF)
        return; // reading the saved bytes to their end is no failure
    auto* layout = static_cast<SlipLayout*>(self);
    // Only the first error is kept, and toPdf refuses to produce bytes while it is set.
    if (layout->m_error == HPDF_OK)
        layout->m_error = error;
    qWarning().noquote()
        << QStringLiteral("Slip PDF error 0x%1 (detail %2)").arg(error, 4, 16, QLatin1Char('0')).arg(detail);
}

QByteArray SlipLayout::toWinAnsi(const QString& text)
{
    return WinAnsi::encode(text);
}

HPDF_Font SlipLayout::font(Weight weight) const
{
    return weight == Weight::Bold ? m_bold : m_regular;
}

double SlipLayout::textWidth(HPDF_Font font, const QByteArray& text, double size) const
{
    if (!font || text.isEmpty())
        return 0;
    const HPDF_TextWidth tw = HPDF_Font_TextWidth(font, reinterpret_cast<const HPDF_BYTE*>(text.constData()),
                                                  static_cast<HPDF_UINT>(text.size()));
    // Widths come in thousandths of an em: a width of 500 at 10 points is 5 points.
    return tw.width * size / 1000.0;
}

double SlipLayout::lineHeight(double size) const
{
    // With an ascent of 0.7 and a descent of -0.2, a 10 point line is 9 points tall.
    return (m_ascent - m_descent) * size;
}

std::vector<QByteArray> SlipLayout::wrap(const QByteArray& text, HPDF_Font font, double size, double width) const
{
    std::vector<QByteArray> lines;
    const auto fits = [&](const QByteArray& s) { return textWidth(font, trimmedRight(s), size) <= width; };

    // Each paragraph gives at least one line, so empty text still gives one empty line that takes
    // height.
    for (const QByteArray& paragraph : text.split('\n')) {
        QByteArray line;
        for (const QByteArray& word : paragraph.split(' ')) {
            // Lines fill greedily word by word. Doubled spaces give empty words, which keep their
            // extra space inside a line.
            const QByteArray candidate = line.isEmpty() ? word : line + ' ' + word;
            if (fits(candidate)) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                lines.push_back(trimmedRight(line));
            // A word wider than the line is broken between characters, at least one per line.
            QByteArray rest = word;
            while (!fits(rest)) {
                // n starts at one, so even a single character wider than the line goes out alone
                // and the loop always advances. WinAnsi uses one byte per character, so breaking
                // between bytes is breaking between characters.
                qsizetype n = 1;
                while (n < rest.size() && fits(rest.left(n + 1)))
                    ++n;
                lines.push_back(rest.left(n));
                rest = rest.mid(n);
            }
            // What is left of a broken word starts the next line and may still take following
            // words.
            line = rest;
        }
        lines.push_back(trimmedRight(line));
    }
    return lines;
}

void SlipLayout::addSpace(double points)
{
    m_cursor += points;
}

std::vector<SlipLayout::Line> SlipLayout::setLines(const QString& text, Style style, double width)
{
    HPDF_Font f = font(style.weight);
    std::vector<Line> lines;
    // Text needing no shaping is wrapped as WinAnsi bytes and stored in Line's text. Shaped lines
    // keep text empty and carry pieces instead.
    if (!TextRuns::needsShaping(text)) {
        for (QByteArray& line : wrap(toWinAnsi(text), f, style.size, width)) {
            const double lineWidth = textWidth(f, line, style.size);
            lines.push_back({std::move(line), {}, lineWidth});
        }
        return lines;
    }

    // The same breaking as for plain text, measured on shaped lines.
    const auto set = [&](const QString& line) {
        Line out;
        out.pieces = shapeLine(trimmedRight(line), style);
        for (const Piece& piece : out.pieces)
            out.width += piece.width;
        return out;
    };
    // Every fit test shapes the whole candidate line anew, because a shaped line's width comes
    // from shaping it and not from adding up its words.
    const auto fits = [&](const QString& line) { return set(line).width <= width; };
    for (const QString& paragraph : text.split(u'\n')) {
        QString line;
        for (const QString& word : paragraph.split(u' ')) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (fits(candidate)) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                lines.push_back(set(line));
            // A word wider than the line is broken between characters, at least one per line.
            QString rest = word;
            while (!fits(rest)) {
                // Breaks fall on grapheme boundaries and n starts at the first one, so at least
                // one whole character with its marks goes on each line.
                qsizetype n = nextBreak(rest, 0);
                for (qsizetype next = nextBreak(rest, n); n < rest.size() && fits(rest.left(next));
                     next = nextBreak(rest, n))
                    n = next;
                lines.push_back(set(rest.left(n)));
                rest = rest.mid(n);
            }
            line = rest;
        }
        lines.push_back(set(line));
    }
    return lines;
}

std::vector<SlipLayout::Piece> SlipLayout::shapeLine(const QString& line, Style style)
{
    std::vector<Piece> pieces;
    // Runs come in drawing order, left to right. Each piece's width is in points at this style's
    // size.
    for (const TextRuns::Run& run : TextRuns::visualRuns(line, style.weight == Weight::Bold)) {
        Piece piece;
        EmbeddedFont* target = run.font ? embedded(run.font) : nullptr;
        if (target) {
            piece.embedded = target;
            piece.glyphs = run.font->shape(run.text, run.rightToLeft);
            double units = 0;
            for (const ShapingFont::Glyph& glyph : piece.glyphs)
                units += glyph.advance;
            // Advances are in font units: 2048 units in a font of 2048 units per em at 10 points
            // is 10 points.
            piece.width = units * style.size / run.font->unitsPerEm();
        } else {
            // The standard fonts; what they lack shows as '?', as it always did.
            piece.font = font(style.weight);
            piece.text = toWinAnsi(run.text);
            piece.width = textWidth(piece.font, piece.text, style.size);
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

EmbeddedFont* SlipLayout::embedded(const ShapingFont* font)
{
    // A null entry is cached too, so a font that failed to embed is not tried again.
    auto it = m_embedded.find(font);
    if (it != m_embedded.end())
        return it->second.get();
    if (!m_doc)
        return nullptr;
    if (m_embedded.empty()) {
        // Only documents with such text: Latin slips keep their bytes. The embedded font
        // is worth compressing, unlike the few lines of a Latin slip.
        HPDF_UseUTFEncodings(m_doc);
        HPDF_SetCompressionMode(m_doc, HPDF_COMP_ALL);
    }
    // A font libharu cannot read leaves the text to the standard fonts, not a failed slip.
    const HPDF_STATUS before = m_error;
    std::unique_ptr<EmbeddedFont> loaded = EmbeddedFont::load(m_doc, *font);
    if (!loaded) {
        // This drops only the error onError recorded during the failed load; an earlier error
        // stays.
        m_error = before;
        qWarning().noquote() << QStringLiteral("Slip font %1 could not be embedded").arg(font->path());
    }
    return m_embedded.emplace(font, std::move(loaded)).first->second.get();
}

// The run keeps its top at the cursor's value when set. toPdf draws pieces when there are any and
// text otherwise.
void SlipLayout::addLine(const Line& line, Style style, double x, double top)
{
    Run run;
    run.text = line.text;
    run.font = font(style.weight);
    run.size = style.size;
    run.x = x;
    run.top = top;
    run.pieces = line.pieces;
    m_runs.push_back(std::move(run));
}

void SlipLayout::addCentred(const QString& text, Style style, int maxLines)
{
    std::vector<Line> lines = setLines(text, style, contentWidth);
    // A maxLines of zero or less sets no limit. Lines past the limit are dropped without any mark.
    if (maxLines > 0 && lines.size() > static_cast<size_t>(maxLines))
        lines.resize(static_cast<size_t>(maxLines));
    for (const Line& line : lines) {
        // Lines are centred on the whole page width, not on the content width between the margins.
        addLine(line, style, (pageWidth - line.width) / 2, m_cursor);
        m_cursor += lineHeight(style.size);
    }
}

void SlipLayout::addSeparator()
{
    addCentred(QString::fromLatin1(dashedRule), {12, Weight::Regular}, 1);
}

void SlipLayout::addRow(const Row& row)
{
    // The label takes as much width as it needs and the value column gets what is left.
    const std::vector<Line> labelLines = setLines(row.label, row.labelStyle, contentWidth);
    double labelWidth = 0;
    for (const Line& line : labelLines)
        labelWidth = std::max(labelWidth, line.width);

    // Leave the value at least a third of the line even beside an overlong label.
    const double valueWidth
        = std::max(contentWidth / 3, contentWidth - labelWidth - row.valueGapLeft - row.valueGapRight);
    Style valueStyle = row.valueStyle;
    std::vector<Line> valueLines = setLines(row.value, valueStyle, valueWidth);
    if (row.maxValueLines > 0) {
        // The font shrinks in half-point steps, 10 to 9.5 to 9 and so on, until the value fits
        // maxValueLines or reaches minShrunkSize. At that size every line is kept, even past the
        // limit.
        while (valueLines.size() > static_cast<size_t>(row.maxValueLines) && valueStyle.size > minShrunkSize) {
            valueStyle.size = std::max(minShrunkSize, valueStyle.size - 0.5);
            valueLines = setLines(row.value, valueStyle, valueWidth);
        }
    }

    // Label and value start at the same top. The cursor then moves below the taller of the two,
    // plus padding.
    const double top = m_cursor + row.paddingY;
    double y = top;
    for (const Line& line : labelLines) {
        addLine(line, row.labelStyle, marginX, y);
        y += lineHeight(row.labelStyle.size);
    }
    const double labelBottom = y;

    const double right = pageWidth - marginX - row.valueGapRight;
    y = top;
    for (const Line& line : valueLines) {
        // Each value line is right-aligned against the edge set by valueGapRight.
        addLine(line, valueStyle, right - line.width, y);
        y += lineHeight(valueStyle.size);
    }
    m_cursor = std::max(labelBottom, y) + row.paddingY;
}

// current and currentSize belong to toPdf's loop, so the font is set again only when it changes
// from one piece or run to the next.
void SlipLayout::drawPieces(HPDF_Page page, const Run& run, double baseline, HPDF_Font& current, double& currentSize)
{
    double x = run.x;
    for (const Piece& piece : run.pieces) {
        HPDF_Font f = piece.embedded ? piece.embedded->handle() : piece.font;
        if (f != current || run.size != currentSize) {
            HPDF_Page_SetFontAndSize(page, f, static_cast<HPDF_REAL>(run.size));
            current = f;
            currentSize = run.size;
        }
        if (!piece.embedded) {
            if (!piece.text.isEmpty())
                HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(baseline),
                                  piece.text.constData());
            x += piece.width;
            continue;
        }
        // Each glyph at its shaped place: joined letters, marks above and below.
        const double scale = run.size / piece.embedded->shaping().unitsPerEm();
        for (const ShapingFont::Glyph& glyph : piece.glyphs) {
            const QByteArray code = piece.embedded->code(glyph);
            // A glyph with no code draws nothing but still moves x by its advance.
            if (!code.isEmpty())
                HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(x + glyph.offsetX * scale),
                                  static_cast<HPDF_REAL>(baseline + glyph.offsetY * scale), code.constData());
            x += glyph.advance * scale;
        }
    }
}

double SlipLayout::pageHeight() const
{
    // The page grows with the content: its height is the cursor's last value plus the bottom
    // margin.
    return m_cursor + marginY;
}

QByteArray SlipLayout::toPdf()
{
    // No bytes when either standard font is missing or any libharu error has been recorded.
    if (!m_doc || !m_regular || !m_bold || m_error != HPDF_OK)
        return {};

    HPDF_Page page = HPDF_AddPage(m_doc);
    if (!page)
        return {};
    const double height = pageHeight();
    HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(pageWidth));
    HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(height));

    HPDF_Page_BeginText(page);
    HPDF_Font current = nullptr;
    double currentSize = 0;
    for (const Run& run : m_runs) {
        if (!run.pieces.empty()) {
            // The baseline is worked out as for plain runs below.
            drawPieces(page, run, height - run.top - m_ascent * run.size, current, currentSize);
            continue;
        }
        if (run.text.isEmpty())
            continue;
        if (run.font != current || run.size != currentSize) {
            HPDF_Page_SetFontAndSize(page, run.font, static_cast<HPDF_REAL>(run.size));
            current = run.font;
            currentSize = run.size;
        }
        // PDF places text by its baseline, measured from the bottom of the page.
        const double baseline = height - run.top - m_ascent * run.size;
        HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(run.x), static_cast<HPDF_REAL>(baseline), run.text.constData());
    }
    HPDF_Page_EndText(page);

    // Maps are written only after every glyph has been drawn, because drawPieces gives out the
    // codes. Null entries are fonts that failed to load.
    for (auto& [shaping, font] : m_embedded) {
        if (font && !font->finish(m_doc))
            return {};
    }
    if (m_error != HPDF_OK || HPDF_SaveToStream(m_doc) != HPDF_OK)
        return {};

    QByteArray bytes;
    bytes.resize(static_cast<qsizetype>(HPDF_GetStreamSize(m_doc)));
    HPDF_UINT32 total = 0;
    // Reading is done in chunks until the known size is filled. EOF ends the loop and is no error,
    // because onError ignores it.
    while (total < static_cast<HPDF_UINT32>(bytes.size())) {
        HPDF_UINT32 chunk = static_cast<HPDF_UINT32>(bytes.size()) - total;
        const HPDF_STATUS status
            = HPDF_ReadFromStream(m_doc, reinterpret_cast<HPDF_BYTE*>(bytes.data()) + total, &chunk);
        total += chunk;
        if (status == HPDF_STREAM_EOF || chunk == 0)
            break;
        if (status != HPDF_OK)
            return {};
    }
    // Shrinks to the bytes actually read, in case the stream ended early.
    bytes.resize(total);
    // The stream is rewound after reading.
    HPDF_ResetStream(m_doc);
    return bytes;
}
