#pragma once

#include <QByteArray>
#include <QString>

#include <hpdf.h>

#include "print/ShapingFont.h"

#include <map>
#include <memory>
#include <vector>

class EmbeddedFont;

// Lays out a receipt for a 74 mm roll: one page of fixed width whose height follows
// the content. Blocks are stacked from the top; text is set in the PDF standard
// Helvetica fonts and measured with their own metrics, so wrapping and centring
// match what a viewer or printer draws. Text those fonts cannot set (Urdu, Arabic ...)
// is shaped and ordered right to left where its script needs it, and drawn in an embedded
// Noto font; a line of Latin text is set exactly as before. toPdf() sizes the page and
// returns the bytes.
class SlipLayout
{
public:
    enum class Weight { Regular, Bold };

    struct Style
    {
        double size = 10;
        Weight weight = Weight::Regular;
    };

    // A label at the left and a value at the right, the value wrapping in the room left.
    struct Row
    {
        QString label;
        QString value;
        Style labelStyle;
        Style valueStyle;
        double paddingY = 4;      // above and below the row
        double valueGapLeft = 6;  // between the label and the value's widest line
        double valueGapRight = 0; // between the value and the right margin
        // 0: as many lines as the value needs. Otherwise the value is set smaller
        // until it fits in that many lines: it is never cut.
        int maxValueLines = 0;
    };

    static constexpr double pageWidth = 74.0 * 72.0 / 25.4;
    static constexpr double marginX = 10;
    static constexpr double marginY = 9;
    static constexpr double contentWidth = pageWidth - 2 * marginX;
    // The smallest size a capped value is shrunk to; below it the value takes extra lines.
    static constexpr double minShrunkSize = 5;

    SlipLayout();
    ~SlipLayout();
    SlipLayout(const SlipLayout&) = delete;
    SlipLayout& operator=(const SlipLayout&) = delete;

    void addSpace(double points);
    // Centred lines; with maxLines > 0 whatever does not fit in them is dropped.
    void addCentred(const QString& text, Style style, int maxLines = 0);
    // The dashed rule between the parts of a slip.
    void addSeparator();
    void addRow(const Row& row);

    // Height of the page as laid out so far, bottom margin included.
    double pageHeight() const;
    // The finished document; empty if the PDF library failed.
    QByteArray toPdf();

    // Text in the fonts' WinAnsi encoding; characters it lacks become '?'.
    static QByteArray toWinAnsi(const QString& text);

private:
    // A stretch of one line in one font, in drawing order.
    struct Piece
    {
        QByteArray text; // standard font: the encoded text
        HPDF_Font font = nullptr;
        EmbeddedFont* embedded = nullptr; // otherwise: glyphs in this embedded font
        std::vector<ShapingFont::Glyph> glyphs;
        double width = 0;
    };

    // One set line: either plain text in one standard font, or pieces.
    struct Line
    {
        QByteArray text;
        std::vector<Piece> pieces;
        double width = 0;
    };

    struct Run
    {
        QByteArray text;
        HPDF_Font font = nullptr;
        double size = 0;
        double x = 0;
        double top = 0;            // of the line box, from the top of the page
        std::vector<Piece> pieces; // a shaped line: drawn piece by piece instead of text
    };

    HPDF_Font font(Weight weight) const;
    double textWidth(HPDF_Font font, const QByteArray& text, double size) const;
    double lineHeight(double size) const;
    std::vector<QByteArray> wrap(const QByteArray& text, HPDF_Font font, double size, double width) const;
    // The text broken into lines no wider than `width`, set in the style's font.
    std::vector<Line> setLines(const QString& text, Style style, double width);
    std::vector<Piece> shapeLine(const QString& line, Style style);
    EmbeddedFont* embedded(const ShapingFont* font);
    void addLine(const Line& line, Style style, double x, double top);
    void drawPieces(HPDF_Page page, const Run& run, double baseline, HPDF_Font& current, double& currentSize);

    static void onError(HPDF_STATUS error, HPDF_STATUS detail, void* self);

    HPDF_Doc m_doc = nullptr;
    HPDF_Font m_regular = nullptr;
    HPDF_Font m_bold = nullptr;
    HPDF_STATUS m_error = HPDF_OK;
    double m_ascent = 0.718; // of the font size; read from the font when it loads
    double m_descent = -0.207;
    double m_cursor = marginY;
    std::vector<Run> m_runs;
    // Fonts embedded for text the standard fonts lack; null where loading failed.
    std::map<const ShapingFont*, std::unique_ptr<EmbeddedFont>> m_embedded;
};
