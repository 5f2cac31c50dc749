#include "print/SlipLayout.h"

#include <QDebug>

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr const char* dashedRule = "----------------------------------------------";

// The code points WinAnsi places in 0x80..0x9F, where Latin-1 has control codes.
constexpr std::array<std::pair<char32_t, unsigned char>, 27> winAnsiExtras{{
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85},
    {0x2020, 0x86}, {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A},
    {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92},
    {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97},
    {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C},
    {0x017E, 0x9E}, {0x0178, 0x9F},
}};

QByteArray trimmedRight(QByteArray line)
{
    while (!line.isEmpty() && line.back() == ' ')
        line.chop(1);
    return line;
}

} // namespace

SlipLayout::SlipLayout()
{
    m_doc = HPDF_New(&SlipLayout::onError, this);
    if (!m_doc)
        return;
    // Left uncompressed: a slip is about 2 KB, and setting up deflate per document costs ~4 ms.
    HPDF_SetCompressionMode(m_doc, HPDF_COMP_NONE);
    // Base-14 fonts: every PDF reader and printer driver has them, nothing is embedded.
    m_regular = HPDF_GetFont(m_doc, "Helvetica", "WinAnsiEncoding");
    m_bold = HPDF_GetFont(m_doc, "Helvetica-Bold", "WinAnsiEncoding");
    if (m_regular) {
        m_ascent = HPDF_Font_GetAscent(m_regular) / 1000.0;
        m_descent = HPDF_Font_GetDescent(m_regular) / 1000.0;
    }
}

SlipLayout::~SlipLayout()
{
    if (m_doc)
        HPDF_Free(m_doc);
}

void SlipLayout::onError(HPDF_STATUS error, HPDF_STATUS detail, void* self)
{
    // libharu is C: record the failure and let the caller see it, never throw through it.
    if (error == HPDF_STREAM_EOF)
        return; // reading the saved bytes to their end is no failure
    auto* layout = static_cast<SlipLayout*>(self);
    if (layout->m_error == HPDF_OK)
        layout->m_error = error;
    qWarning().noquote() << QStringLiteral("Slip PDF error 0x%1 (detail %2)")
                                .arg(error, 4, 16, QLatin1Char('0')).arg(detail);
}

QByteArray SlipLayout::toWinAnsi(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const char32_t cp : text.toUcs4()) {
        if (cp == '\t') {
            out.append(' ');
        } else if (cp < 0x20 || cp == 0x7F) {
            out.append('?');
        } else if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out.append(static_cast<char>(cp));
        } else {
            const auto it = std::find_if(winAnsiExtras.begin(), winAnsiExtras.end(),
                                         [cp](const auto& entry) { return entry.first == cp; });
            out.append(it != winAnsiExtras.end() ? static_cast<char>(it->second) : '?');
        }
    }
    return out;
}

HPDF_Font SlipLayout::font(Weight weight) const
{
    return weight == Weight::Bold ? m_bold : m_regular;
}

double SlipLayout::textWidth(HPDF_Font font, const QByteArray& text, double size) const
{
    if (!font || text.isEmpty())
        return 0;
    const HPDF_TextWidth tw = HPDF_Font_TextWidth(
        font, reinterpret_cast<const HPDF_BYTE*>(text.constData()), static_cast<HPDF_UINT>(text.size()));
    return tw.width * size / 1000.0;
}

double SlipLayout::lineHeight(double size) const
{
    return (m_ascent - m_descent) * size;
}

std::vector<QByteArray> SlipLayout::wrap(const QByteArray& text, HPDF_Font font, double size,
                                         double width) const
{
    std::vector<QByteArray> lines;
    const auto fits = [&](const QByteArray& s) { return textWidth(font, trimmedRight(s), size) <= width; };

    for (const QByteArray& paragraph : text.split('\n')) {
        QByteArray line;
        for (const QByteArray& word : paragraph.split(' ')) {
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
                qsizetype n = 1;
                while (n < rest.size() && fits(rest.left(n + 1)))
                    ++n;
                lines.push_back(rest.left(n));
                rest = rest.mid(n);
            }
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

void SlipLayout::addCentred(const QString& text, Style style, int maxLines)
{
    HPDF_Font f = font(style.weight);
    std::vector<QByteArray> lines = wrap(toWinAnsi(text), f, style.size, contentWidth);
    if (maxLines > 0 && lines.size() > static_cast<size_t>(maxLines))
        lines.resize(static_cast<size_t>(maxLines));
    for (const QByteArray& line : lines) {
        const double x = (pageWidth - textWidth(f, line, style.size)) / 2;
        m_runs.push_back({line, f, style.size, x, m_cursor});
        m_cursor += lineHeight(style.size);
    }
}

void SlipLayout::addSeparator()
{
    addCentred(QString::fromLatin1(dashedRule), {12, Weight::Regular}, 1);
}

void SlipLayout::addRow(const Row& row)
{
    HPDF_Font labelFont = font(row.labelStyle.weight);
    HPDF_Font valueFont = font(row.valueStyle.weight);

    const std::vector<QByteArray> labelLines =
        wrap(toWinAnsi(row.label), labelFont, row.labelStyle.size, contentWidth);
    double labelWidth = 0;
    for (const QByteArray& line : labelLines)
        labelWidth = std::max(labelWidth, textWidth(labelFont, line, row.labelStyle.size));

    // Leave the value at least a third of the line even beside an overlong label.
    const double valueWidth = std::max(contentWidth / 3,
                                       contentWidth - labelWidth - row.valueGapLeft - row.valueGapRight);
    const QByteArray value = toWinAnsi(row.value);
    double valueSize = row.valueStyle.size;
    std::vector<QByteArray> valueLines = wrap(value, valueFont, valueSize, valueWidth);
    if (row.maxValueLines > 0) {
        while (valueLines.size() > static_cast<size_t>(row.maxValueLines) && valueSize > minShrunkSize) {
            valueSize = std::max(minShrunkSize, valueSize - 0.5);
            valueLines = wrap(value, valueFont, valueSize, valueWidth);
        }
    }

    const double top = m_cursor + row.paddingY;
    double y = top;
    for (const QByteArray& line : labelLines) {
        m_runs.push_back({line, labelFont, row.labelStyle.size, marginX, y});
        y += lineHeight(row.labelStyle.size);
    }
    const double labelBottom = y;

    const double right = pageWidth - marginX - row.valueGapRight;
    y = top;
    for (const QByteArray& line : valueLines) {
        m_runs.push_back({line, valueFont, valueSize, right - textWidth(valueFont, line, valueSize), y});
        y += lineHeight(valueSize);
    }
    m_cursor = std::max(labelBottom, y) + row.paddingY;
}

double SlipLayout::pageHeight() const
{
    return m_cursor + marginY;
}

QByteArray SlipLayout::toPdf()
{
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
        if (run.text.isEmpty())
            continue;
        if (run.font != current || run.size != currentSize) {
            HPDF_Page_SetFontAndSize(page, run.font, static_cast<HPDF_REAL>(run.size));
            current = run.font;
            currentSize = run.size;
        }
        // PDF places text by its baseline, measured from the bottom of the page.
        const double baseline = height - run.top - m_ascent * run.size;
        HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(run.x), static_cast<HPDF_REAL>(baseline),
                          run.text.constData());
    }
    HPDF_Page_EndText(page);

    if (m_error != HPDF_OK || HPDF_SaveToStream(m_doc) != HPDF_OK)
        return {};

    QByteArray bytes;
    bytes.resize(static_cast<qsizetype>(HPDF_GetStreamSize(m_doc)));
    HPDF_UINT32 total = 0;
    while (total < static_cast<HPDF_UINT32>(bytes.size())) {
        HPDF_UINT32 chunk = static_cast<HPDF_UINT32>(bytes.size()) - total;
        const HPDF_STATUS status =
            HPDF_ReadFromStream(m_doc, reinterpret_cast<HPDF_BYTE*>(bytes.data()) + total, &chunk);
        total += chunk;
        if (status == HPDF_STREAM_EOF || chunk == 0)
            break;
        if (status != HPDF_OK)
            return {};
    }
    bytes.resize(total);
    HPDF_ResetStream(m_doc);
    return bytes;
}
