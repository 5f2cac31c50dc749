/*
 * Checks the PDF slips the builder makes by reading them back through PdfProbe: the text lines in
 * order, which fonts are used and embedded, the page size, and where each line sits against the
 * layout's margins and fixed gaps. Helpers in the anonymous namespace turn word boxes or read-back
 * lines into row values, so a label's value can be compared however a reader splits or joins it.
 * Most data functions start from the SlipSamples values with one field changed and either store
 * the built PDF or a kind and gym name that buildKind turns into one. Positions are in points
 * measured from the top of the page and are compared within a shared tolerance.
 */
#include "PdfProbe.h"

#include "SlipSamples.h"
#include "print/SlipBuilder.h"
#include "print/SlipLayout.h"

#include <QTest>

// QFETCH needs the type registered with the meta-type system before a whole FeeSlipData can travel
// as a QTest data column, as in admissionSlipDiffersOnlyInTitle.
Q_DECLARE_METATYPE(FeeSlipData)

namespace {

// The separator rule as the builder prints it, 46 hyphens. separators() finds rules only by exact
// equality with this text.
const QString dashes = QString(46, u'-');
// A 74 mm roll in points: 74 × 72 / 25.4 ≈ 209.76, which is the width pageIsOneRollWidthPortrait
// expects within 0.01.
constexpr double pageWidth = 74.0 * 72.0 / 25.4;
// The horizontal middle of the page, about 104.88 points. A centred line must have its box
// midpoint within tolerance of it.
constexpr double centre = pageWidth / 2;
// Allowed difference in points for the position checks. Page sizes use 0.01 instead, and the Urdu
// value's right edge uses 0.5.
constexpr double tolerance = 0.05;

// Builds one slip of the named kind from the samples, and any kind other than fee or admission
// gives a sale slip. A null gymName keeps the sample name, while an empty but non-null one
// replaces it in both headers.
QByteArray buildKind(const QString& kind, const QString& gymName = {})
{
    FeeSlipData fee = feeData();
    SaleSlipData sale = saleData();
    if (!gymName.isNull()) {
        fee.header.gymName = gymName;
        sale.header.gymName = gymName;
    }
    if (kind == QLatin1String("fee"))
        return SlipBuilder::feeSlip(fee);
    if (kind == QLatin1String("admission"))
        return SlipBuilder::admissionFeeSlip(fee);
    return SlipBuilder::saleSlip(sale);
}

// Drops all whitespace so that text can be compared whatever the line breaks, since a reader may
// split a value at any break and add or lose spaces between lines.
QString withoutSpaces(QString s)
{
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

// The value lines of a label/value row: the words right of the label, down to the next
// label, grouped by line. Works on words: a reader may join a label and its value into one line.
QStringList valueLines(const QByteArray& pdf, const QString& label, const QString& nextLabel)
{
    // The word boxes as PdfProbe::words lists them. Both the label search and the value collection
    // walk this one list.
    const QList<PdfProbe::Line> words = PdfProbe::words(pdf);
    // Finds a multi-word label as consecutive words with the same texts and the same top, and
    // returns one box from the first word's left to the last word's right. A miss gives all
    // coordinates as -1.
    const auto locate = [&](const QString& text) {
        const QStringList parts = text.split(u' ');
        // The bound i + parts.size() <= words.size() keeps words[i + j] in range for the last
        // possible start.
        for (qsizetype i = 0; i + parts.size() <= words.size(); ++i) {
            bool match = true;
            for (qsizetype j = 0; j < parts.size() && match; ++j)
                match = words[i + j].text == parts[j] && qAbs(words[i + j].yMin - words[i].yMin) < tolerance;
            if (match)
                return PdfProbe::Line{text, words[i].xMin, words[i].yMin, words[i + parts.size() - 1].xMax,
                                      words[i].yMax};
        }
        return PdfProbe::Line{text, -1, -1, -1, -1};
    };
    const PdfProbe::Line first = locate(label);
    const PdfProbe::Line next = locate(nextLabel);
    // A missing label gives a single marker line rather than an empty list, so the caller's count
    // and text comparisons fail with a readable value.
    if (first.yMin < 0 || next.yMin < 0)
        return {QStringLiteral("<labels not found>")};
    QStringList out;
    double lineTop = -1;
    for (const PdfProbe::Line& word : words) {
        // A word belongs to the value when its top lies from the label's top down to just above
        // the next label, and it starts right of the label's last word. Everything else, including
        // the label column, is skipped.
        if (word.yMin < first.yMin - tolerance || word.yMin >= next.yMin - tolerance || word.xMin <= first.xMax)
            continue;
        // A word whose top is within tolerance of the current line's top extends that line, and a
        // new top starts a new line. For example, tops of 100, 100 and 109.25 give two lines, with
        // the first two words joined by a space.
        if (out.isEmpty() || qAbs(word.yMin - lineTop) > tolerance) {
            out << word.text;
            lineTop = word.yMin;
        } else {
            out.last() += u' ' + word.text;
        }
    }
    return out;
}

// A line as a reader shows it. pdftotext wraps right-to-left text in embedding marks
// (RLE ... PDF) and puts the space that follows such a stretch inside it, first; turn
// that back and drop the marks.
QString readBack(QString line)
{
    // The match is non-greedy, so each RLE … PDF stretch is handled on its own. The spaces
    // captured at its start are moved after its text, so RLE, space, X, PDF becomes X followed by
    // the space.
    static const QRegularExpression embedded(QStringLiteral("\u202B(\\s*)(.*?)\u202C"));
    line.replace(embedded, QStringLiteral("\\2\\1"));
    // Removes any direction, embedding or isolate controls left after the swap. simplified() then
    // collapses the doubled or edge spaces that the moves can leave.
    line.remove(QRegularExpression(QStringLiteral("[\u200E\u200F\u202A-\u202E\u2066-\u2069]")));
    return line.simplified();
}

// Every text line of the PDF as a reader shows it, in PdfProbe's order, with direction controls
// handled by readBack.
QStringList readBackLines(const QByteArray& pdf)
{
    QStringList lines;
    for (const QString& line : PdfProbe::textLines(pdf))
        lines << readBack(line);
    return lines;
}

// The value of a row as read back, its lines joined by spaces: the text after the label
// on the label's line and the lines down to the next label.
QString rowValue(const QStringList& lines, const QString& label, const QString& nextLabel)
{
    // Takes the first line that starts with the label. An empty label matches the very first line,
    // which is how the gym name row is read.
    qsizetype i = 0;
    while (i < lines.size() && !lines[i].startsWith(label))
        ++i;
    // The marker text names the missing label, so the QCOMPARE output shows which label was not
    // found.
    if (i == lines.size())
        return QStringLiteral("<%1 missing>").arg(label);
    // The label's own line holds the label and, when the reader joined them, the first part of the
    // value. An empty remainder becomes an empty string, which removeAll drops below.
    QStringList parts{lines[i].mid(label.size()).trimmed()};
    // The lines up to the next label make up the rest of the value. If no line starts with
    // nextLabel, every line to the end is taken.
    for (++i; i < lines.size() && !lines[i].startsWith(nextLabel); ++i)
        parts << lines[i];
    parts.removeAll(QString());
    return parts.join(u' ');
}

// Picks out the separator rules from the line boxes in their order. The spacing tests expect two
// on fee slips and three on sale slips.
QList<PdfProbe::Line> separators(const QList<PdfProbe::Line>& lines)
{
    QList<PdfProbe::Line> out;
    for (const PdfProbe::Line& line : lines) {
        if (line.text == dashes)
            out << line;
    }
    return out;
}

// A line fails when its box leaves the band from marginX to pageWidth − marginX, and the message
// names its text. A failure returns from this helper only, so the calling test goes on but is
// already marked as failed.
void verifyWithinMargins(const QList<PdfProbe::Line>& lines)
{
    for (const PdfProbe::Line& line : lines) {
        QVERIFY2(line.xMin >= SlipLayout::marginX - tolerance, qPrintable(line.text));
        QVERIFY2(line.xMax <= pageWidth - SlipLayout::marginX + tolerance, qPrintable(line.text));
    }
}

} // namespace

// Each private slot is one QTest test. A slot named X_data fills the rows that QFETCH in X reads,
// and QTEST_GUILESS_MAIN runs them without a GUI application.
class tst_SlipBuilder : public QObject
{
    Q_OBJECT

private slots:
    void linesInOrder_data();
    void linesInOrder();
    void standardFontsNotEmbedded_data();
    void standardFontsNotEmbedded();
    void pageIsOneRollWidthPortrait_data();
    void pageIsOneRollWidthPortrait();
    void feeSlipSpacing_data();
    void feeSlipSpacing();
    void saleSlipSpacing();
    void gymNameKeepsTwoLines_data();
    void gymNameKeepsTwoLines();
    void productNameWrapsToThreeLinesWithoutLoss_data();
    void productNameWrapsToThreeLinesWithoutLoss();
    void longFeeValueTakesTheLinesItNeeds();
    void admissionSlipDiffersOnlyInTitle_data();
    void admissionSlipDiffersOnlyInTitle();
    void namesInOtherScriptsReadBack_data();
    void namesInOtherScriptsReadBack();
    void otherScriptsUseEmbeddedSubset();
    void longNamesWrapWithoutLoss_data();
    void longNamesWrapWithoutLoss();
};

// Each row gives a built PDF and the first lines a reader should show. Only that prefix is
// compared, so anything after it may differ.
void tst_SlipBuilder::linesInOrder_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<QStringList>("expected");

    // The lines below the title are the same for fee and admission slips, so both rows append this
    // tail after their own heading and first rule.
    const QStringList feeTail{
        QStringLiteral("Member ID 123"),
        QStringLiteral("Member Name Ali Khan"),
        QStringLiteral("Father Name Ahmed Khan"),
        QStringLiteral("Month January 2025"),
        QStringLiteral("Fee Amount Rs. 2500"),
        QStringLiteral("Pending 500"),
        QStringLiteral("Date 05 Mar, 2025"),
        QStringLiteral("Receive By Sara"),
        dashes,
        QStringLiteral("Payment Received"),
        QStringLiteral("Contact: 03001234567"),
        QStringLiteral("Thank you for your payment!"),
        QStringLiteral("Reciept Printed by Zentara Pro!"),
    };
    QTest::newRow("fee slip") << SlipBuilder::feeSlip(
        feeData()) << QStringList{QStringLiteral("Iron Temple Gym"), QStringLiteral("Fee Slip"), dashes} + feeTail;
    QTest::newRow("admission fee slip") << SlipBuilder::admissionFeeSlip(feeData())
                                        << QStringList{QStringLiteral("Iron Temple Gym"),
                                                       QStringLiteral("Admission Fee Slip"), dashes}
            + feeTail;

    // The sale slip has a third rule after the total, and its last line differs from the fee
    // slips' last line.
    QTest::newRow("sales slip") << SlipBuilder::saleSlip(saleData())
                                << QStringList{
                                       QStringLiteral("Iron Temple Gym"),
                                       QStringLiteral("Sales Slip"),
                                       dashes,
                                       QStringLiteral("Order ID 77"),
                                       QStringLiteral("Product Name Whey Protein"),
                                       QStringLiteral("Product Price Rs. 9000"),
                                       QStringLiteral("Quantity 2"),
                                       QStringLiteral("Date 05 Mar, 2025"),
                                       QStringLiteral("Admin Bilal"),
                                       dashes,
                                       QStringLiteral("Total Rs. 18000"),
                                       dashes,
                                       QStringLiteral("Payment Received"),
                                       QStringLiteral("Contact: 03001234567"),
                                       QStringLiteral("Thank you for your payment!"),
                                       QStringLiteral("Reciept Printed by Zentara PRO"),
                                   };

    // Empty values still give every label its row, and nothing else moves.
    QTest::newRow("fee slip, empty values") << SlipBuilder::feeSlip(FeeSlipData{})
                                            << QStringList{QStringLiteral("Fee Slip"),
                                                           dashes,
                                                           QStringLiteral("Member ID"),
                                                           QStringLiteral("Member Name"),
                                                           QStringLiteral("Father Name"),
                                                           QStringLiteral("Month"),
                                                           QStringLiteral("Fee Amount Rs."),
                                                           QStringLiteral("Pending"),
                                                           QStringLiteral("Date"),
                                                           QStringLiteral("Receive By"),
                                                           dashes,
                                                           QStringLiteral("Payment Received"),
                                                           QStringLiteral("Contact:"),
                                                           QStringLiteral("Thank you for your payment!"),
                                                           QStringLiteral("Reciept Printed by Zentara Pro!")};

    // Names beyond ASCII print as typed: in the standard fonts where they have the
    // letters, in an embedded font where they do not.
    FeeSlipData accented = feeData();
    // The expected lines hold the text in logical order, because readBackLines undoes the reader's
    // embedding marks around the Arabic-script words. Only the first six lines are checked for
    // this row.
    accented.header.gymName = QStringLiteral("Gym \u0639\u0644\u06CC Strong");
    accented.payment.name = QStringLiteral("José Müller");
    accented.payment.fatherName = QStringLiteral("Œil \u201Cfils\u201D \u2013 5\u20AC");
    QTest::newRow("letters beyond ASCII")
        << SlipBuilder::feeSlip(accented)
        << QStringList{QStringLiteral("Gym \u0639\u0644\u06CC Strong"),
                       QStringLiteral("Fee Slip"),
                       dashes,
                       QStringLiteral("Member ID 123"),
                       QStringLiteral("Member Name José Müller"),
                       QStringLiteral("Father Name Œil \u201Cfils\u201D \u2013 5\u20AC")};
}

void tst_SlipBuilder::linesInOrder()
{
    QFETCH(QByteArray, pdf);
    QFETCH(QStringList, expected);
    QVERIFY(!pdf.isEmpty());
    const QStringList lines = readBackLines(pdf);
    // Compares only the first expected.size() read-back lines. mid() gives fewer lines when the
    // PDF is shorter, which then fails the comparison.
    QCOMPARE(lines.mid(0, expected.size()), expected);
}

// The three sample slips, also used by pageIsOneRollWidthPortrait through its data function.
void tst_SlipBuilder::standardFontsNotEmbedded_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::newRow("fee slip") << buildKind(QStringLiteral("fee"));
    QTest::newRow("admission fee slip") << buildKind(QStringLiteral("admission"));
    QTest::newRow("sales slip") << buildKind(QStringLiteral("sale"));
}

// Every font the PDF uses must be unembedded, and the sorted names must be exactly the regular and
// bold standard fonts. A third font or a repeated name fails the comparison.
void tst_SlipBuilder::standardFontsNotEmbedded()
{
    QFETCH(QByteArray, pdf);
    const QList<PdfProbe::Font> fonts = PdfProbe::fonts(pdf);
    QStringList names;
    for (const PdfProbe::Font& font : fonts) {
        names << font.name;
        QVERIFY2(!font.embedded, qPrintable(font.name));
    }
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("Helvetica"), QStringLiteral("Helvetica-Bold")}));
}

void tst_SlipBuilder::pageIsOneRollWidthPortrait_data()
{
    // Calling the other data function adds the same column and the same three rows here.
    standardFontsNotEmbedded_data();
}

// Requires one page only, 209.76 points wide within 0.01, and taller than it is wide.
void tst_SlipBuilder::pageIsOneRollWidthPortrait()
{
    QFETCH(QByteArray, pdf);
    QCOMPARE(PdfProbe::pageCount(pdf), 1);
    const QSizeF size = PdfProbe::pageSize(pdf);
    QVERIFY2(qAbs(size.width() - 209.76) < 0.01, qPrintable(QString::number(size.width())));
    QVERIFY(size.height() > size.width());
}

void tst_SlipBuilder::feeSlipSpacing_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<QString>("title");
    QTest::newRow("fee slip") << buildKind(QStringLiteral("fee")) << QStringLiteral("Fee Slip");
    QTest::newRow("admission fee slip") << buildKind(QStringLiteral("admission"))
                                        << QStringLiteral("Admission Fee Slip");
}

void tst_SlipBuilder::feeSlipSpacing()
{
    QFETCH(QByteArray, pdf);
    QFETCH(QString, title);
    const auto lines = PdfProbe::boxes(pdf);
    const auto line = [&](const char* text) { return PdfProbe::findLine(lines, QString::fromUtf8(text)); };
    const auto seps = separators(lines);
    // Fee slips carry exactly two rules, one under the heading and one under the last row.
    QCOMPARE(seps.size(), 2);

    const auto gym = line("Iron Temple Gym");
    const auto heading = PdfProbe::findLine(lines, title);
    // Each expected top is the previous box's bottom plus a fixed gap: the gym at marginY, the
    // title 4 below the gym, and the first rule 10 below the title.
    QCOMPARE_LE(qAbs(gym.yMin - SlipLayout::marginY), tolerance);
    QCOMPARE_LE(qAbs(heading.yMin - (gym.yMax + 4)), tolerance);
    QCOMPARE_LE(qAbs(seps[0].yMin - (heading.yMax + 10)), tolerance);

    const auto firstLabel = line("Member ID");
    QCOMPARE_LE(qAbs(firstLabel.xMin - SlipLayout::marginX), tolerance);
    // The first row starts 10 below the rule plus its own 4-point top padding, and its label
    // starts on the left margin.
    QCOMPARE_LE(qAbs(firstLabel.yMin - (seps[0].yMax + 10 + 4)), tolerance);
    const auto firstValue = line("123");
    // Values are right-aligned, so the value's right edge sits on the right margin and its top
    // matches the label's top.
    QCOMPARE_LE(qAbs(firstValue.xMax - (pageWidth - SlipLayout::marginX)), tolerance);
    QCOMPARE_LE(qAbs(firstValue.yMin - firstLabel.yMin), tolerance);
    // Rows of one line each: 4 points above and below.
    QCOMPARE_LE(qAbs(line("Member Name").yMin - (firstLabel.yMax + 8)), tolerance);

    const auto lastLabel = line("Receive By");
    // The second rule sits 4 points of the last row's bottom padding plus 10 below the last label.
    QCOMPARE_LE(qAbs(seps[1].yMin - (lastLabel.yMax + 4 + 10)), tolerance);
    const auto received = line("Payment Received");
    const auto contact = line("Contact: 03001234567");
    const auto thanks = line("Thank you for your payment!");
    const auto printedBy = line("Reciept Printed by Zentara Pro!");
    // In the footer, "Payment Received" sits 16 below the rule and the contact line directly under
    // it. The thanks line is 5 further down, with the printed-by line directly under that.
    QCOMPARE_LE(qAbs(received.yMin - (seps[1].yMax + 16)), tolerance);
    QCOMPARE_LE(qAbs(contact.yMin - received.yMax), tolerance);
    QCOMPARE_LE(qAbs(thanks.yMin - (contact.yMax + 5)), tolerance);
    QCOMPARE_LE(qAbs(printedBy.yMin - thanks.yMax), tolerance);
    // The page ends 5 + 20 below the last line plus the bottom margin. For example, a printed-by
    // bottom of 300 with marginY m needs a page height of 325 + m.
    QCOMPARE_LE(qAbs(PdfProbe::pageSize(pdf).height() - (printedBy.yMax + 5 + 20 + SlipLayout::marginY)), 0.01);

    // The header, both rules and the footer lines are centred, so each box's midpoint must be
    // within tolerance of the page centre.
    for (const auto& centred : {gym, heading, seps[0], seps[1], received, contact, thanks, printedBy})
        QVERIFY2(qAbs((centred.xMin + centred.xMax) / 2 - centre) < tolerance, qPrintable(centred.text));
    verifyWithinMargins(lines);
}

// Follows the same chain as the fee slip, but with three rules and a separate total row between
// the second and third rules.
void tst_SlipBuilder::saleSlipSpacing()
{
    const QByteArray pdf = buildKind(QStringLiteral("sale"));
    const auto lines = PdfProbe::boxes(pdf);
    const auto line = [&](const char* text) { return PdfProbe::findLine(lines, QString::fromUtf8(text)); };
    const auto seps = separators(lines);
    // Three rules: under the heading, above the total and below it.
    QCOMPARE(seps.size(), 3);

    const auto gym = line("Iron Temple Gym");
    const auto heading = line("Sales Slip");
    QCOMPARE_LE(qAbs(gym.yMin - SlipLayout::marginY), tolerance);
    QCOMPARE_LE(qAbs(heading.yMin - (gym.yMax + 4)), tolerance);
    QCOMPARE_LE(qAbs(seps[0].yMin - (heading.yMax + 10)), tolerance);
    QCOMPARE_LE(qAbs(line("Order ID").yMin - (seps[0].yMax + 10 + 4)), tolerance);
    // Sales values keep 3 points from the right margin.
    QCOMPARE_LE(qAbs(line("77").xMax - (pageWidth - SlipLayout::marginX - 3)), tolerance);

    // The last row's 4 points of bottom padding plus 6 more lead down to the second rule.
    QCOMPARE_LE(qAbs(seps[1].yMin - (line("Admin").yMax + 4 + 6)), tolerance);
    const auto totalLabel = line("Total");
    const auto totalValue = line("Rs. 18000");
    // The total sits 2 + 4 below the second rule, with the label on the left margin and the value
    // on the right margin. The value has none of the 3-point inset the other sale values keep, and
    // both boxes have the same height.
    QCOMPARE_LE(qAbs(totalLabel.yMin - (seps[1].yMax + 2 + 4)), tolerance);
    QCOMPARE_LE(qAbs(totalLabel.xMin - SlipLayout::marginX), tolerance);
    QCOMPARE_LE(qAbs(totalValue.xMax - (pageWidth - SlipLayout::marginX)), tolerance);
    QCOMPARE_LE(qAbs((totalLabel.yMax - totalLabel.yMin) - (totalValue.yMax - totalValue.yMin)), tolerance);
    // The third rule follows the total's 4 points of padding plus 2 more.
    QCOMPARE_LE(qAbs(seps[2].yMin - (totalLabel.yMax + 4 + 2)), tolerance);

    const auto received = line("Payment Received");
    const auto printedBy = line("Reciept Printed by Zentara PRO");
    QCOMPARE_LE(qAbs(received.yMin - (seps[2].yMax + 16)), tolerance);
    QCOMPARE_LE(qAbs(PdfProbe::pageSize(pdf).height() - (printedBy.yMax + 5 + 20 + SlipLayout::marginY)), 0.01);
    verifyWithinMargins(lines);
}

// cut says whether the printed name, with spaces ignored, is expected to be shorter than the given
// one. Long names and the 60-letter word are cut to two lines, while the two-line name stays
// whole.
void tst_SlipBuilder::gymNameKeepsTwoLines_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("gymName");
    QTest::addColumn<bool>("cut");

    const QString words
        = QStringLiteral("The Iron Temple Strength and Conditioning Academy of Gulberg Lahore Main Boulevard Branch");
    const QString oneWord = QString(60, u'W');
    const QString twoLines = QStringLiteral("The Iron Temple Strength and Conditioning Academy");
    QTest::newRow("fee slip, many words") << QStringLiteral("fee") << words << true;
    QTest::newRow("admission fee slip, many words") << QStringLiteral("admission") << words << true;
    QTest::newRow("sales slip, many words") << QStringLiteral("sale") << words << true;
    QTest::newRow("fee slip, one long word") << QStringLiteral("fee") << oneWord << true;
    QTest::newRow("sales slip, two lines kept whole") << QStringLiteral("sale") << twoLines << false;
}

void tst_SlipBuilder::gymNameKeepsTwoLines()
{
    QFETCH(QString, kind);
    QFETCH(QString, gymName);
    QFETCH(bool, cut);

    const QByteArray pdf = buildKind(kind, gymName);
    const QStringList lines = PdfProbe::textLines(pdf);
    const QString title = kind == QLatin1String("fee") ? QStringLiteral("Fee Slip")
        : kind == QLatin1String("admission")           ? QStringLiteral("Admission Fee Slip")
                                                       : QStringLiteral("Sales Slip");
    QCOMPARE(lines.indexOf(title), 2);
    const QString shown = withoutSpaces(lines[0] + lines[1]);
    // The two gym lines joined without spaces must be a prefix of the name. This means only a tail
    // was dropped, and cut decides whether that tail is empty.
    QVERIFY2(withoutSpaces(gymName).startsWith(shown), qPrintable(shown));
    QCOMPARE(shown.size() < withoutSpaces(gymName).size(), cut);
    verifyWithinMargins(PdfProbe::boxes(pdf));
}

// expectedLines is counted by valueLines between the Product Name and Product Price labels. The
// rows go from fitting on one line, through shrinking to fit three, to overflowing onto a fourth.
void tst_SlipBuilder::productNameWrapsToThreeLinesWithoutLoss_data()
{
    QTest::addColumn<QString>("productName");
    QTest::addColumn<int>("expectedLines");

    QTest::newRow("one line") << QStringLiteral("Creatine") << 1;
    QTest::newRow("three lines") << QStringLiteral("Whey Protein Isolate Chocolate Flavour 2 kg tub with free shaker")
                                 << 3;
    // Too long for three lines at size 10: set smaller rather than cut.
    QTest::newRow("longer than three lines")
        << QStringLiteral("Whey Protein Isolate Double Rich Chocolate Flavour 2 kg tub with shaker and scoop") << 3;
    QTest::newRow("one long word") << QString(48, u'M') << 3;
    // Past what fits in three lines even at the smallest size: more lines, nothing lost.
    QTest::newRow("too long even when small")
        << QStringLiteral("Whey Protein Isolate Double Rich Chocolate Flavour 2 kg tub with free shaker bottle, "
                          "measuring scoop, a sample sachet of pre-workout and a gym towel with the club logo")
        << 4;
}

void tst_SlipBuilder::productNameWrapsToThreeLinesWithoutLoss()
{
    QFETCH(QString, productName);
    QFETCH(int, expectedLines);

    SaleSlipData data = saleData();
    data.sale.name = productName;
    const QByteArray pdf = SlipBuilder::saleSlip(data);
    // These word boxes serve the margin and inset checks, and valueLines reads the same words
    // again for the value.
    const auto boxes = PdfProbe::words(pdf);
    const QStringList value = valueLines(pdf, QStringLiteral("Product Name"), QStringLiteral("Product Price"));
    QCOMPARE(value.size(), expectedLines);
    // Both sides are joined with no spaces, so the words must come back complete and in order
    // however they wrapped.
    QCOMPARE(withoutSpaces(value.join(QString())), withoutSpaces(productName));
    verifyWithinMargins(boxes);
    // Any word found in the product name must keep the 3-point inset from the right margin that
    // sale values have.
    for (const auto& word : boxes) {
        if (productName.contains(word.text))
            QVERIFY2(word.xMax <= pageWidth - SlipLayout::marginX - 3 + tolerance, qPrintable(word.text));
    }
}

// A 20-word father name needs more than three lines. The page grows to hold them rather than the
// text shrinking, as the height check below requires.
void tst_SlipBuilder::longFeeValueTakesTheLinesItNeeds()
{
    FeeSlipData data = feeData();
    data.payment.fatherName = QStringLiteral("Muhammad Abdul Rahman Siddiqui Qureshi Hashmi Bukhari Gillani Naqvi "
                                             "Chaudhry Rana Malik Sheikh Awan Butt Mirza Khawaja Syed Shah Jafri");
    const QByteArray pdf = SlipBuilder::feeSlip(data);
    const auto boxes = PdfProbe::words(pdf);
    const QStringList value = valueLines(pdf, QStringLiteral("Father Name"), QStringLiteral("Month"));
    QCOMPARE_GT(value.size(), 3);
    QCOMPARE(withoutSpaces(value.join(QString())), withoutSpaces(data.payment.fatherName));
    verifyWithinMargins(boxes);

    // Each extra line lengthens the roll by one line of size 10; nothing overlaps the next row.
    const double lineHeight = 0.925 * 10;
    // The height difference from the sample slip must equal one line of 0.925 × 10 = 9.25 points
    // for each value line after the first. For example, four lines add 3 × 9.25 = 27.75.
    const double extra
        = PdfProbe::pageSize(pdf).height() - PdfProbe::pageSize(SlipBuilder::feeSlip(feeData())).height();
    QCOMPARE_LE(qAbs(extra - (value.size() - 1) * lineHeight), tolerance);
}

// Three inputs, including all-empty values, for checking that only the title text changes between
// the two fee kinds.
void tst_SlipBuilder::admissionSlipDiffersOnlyInTitle_data()
{
    QTest::addColumn<FeeSlipData>("data");
    QTest::newRow("usual values") << feeData();
    FeeSlipData longValues = feeData();
    longValues.header.gymName = QStringLiteral("The Iron Temple Strength and Conditioning Academy of Gulberg Lahore");
    longValues.payment.name = QStringLiteral("Muhammad Abdul Rahman Siddiqui Qureshi Hashmi Bukhari");
    QTest::newRow("long values") << longValues;
    QTest::newRow("empty values") << FeeSlipData{};
}

void tst_SlipBuilder::admissionSlipDiffersOnlyInTitle()
{
    QFETCH(FeeSlipData, data);
    const QByteArray fee = SlipBuilder::feeSlip(data);
    const QByteArray admission = SlipBuilder::admissionFeeSlip(data);
    QStringList feeLines = PdfProbe::textLines(fee);
    QStringList admissionLines = PdfProbe::textLines(admission);
    const qsizetype feeTitle = feeLines.indexOf(QStringLiteral("Fee Slip"));
    QVERIFY(feeTitle >= 0);
    // The title must exist and sit at the same index in both slips. Removing it from each must
    // then leave identical text and an identical page size, so the longer title may not wrap or
    // push anything down.
    QCOMPARE(admissionLines.indexOf(QStringLiteral("Admission Fee Slip")), feeTitle);
    feeLines.removeAt(feeTitle);
    admissionLines.removeAt(feeTitle);
    QCOMPARE(admissionLines, feeLines);
    QCOMPARE(PdfProbe::pageSize(admission), PdfProbe::pageSize(fee));
}

// The rows share two built PDFs. Each names the label whose row is read, the text that ends the
// row and the value expected back in logical order.
void tst_SlipBuilder::namesInOtherScriptsReadBack_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("nextLabel");
    QTest::addColumn<QString>("value");

    const QString urdu = QStringLiteral("\u0639\u0644\u06CC \u0631\u0636\u0627"); // Ali Raza
    // Muhammad Abd Allah: the last word is one ligature in the font.
    const QString arabic = QStringLiteral("\u0645\u062D\u0645\u062F \u0639\u0628\u062F \u0627\u0644\u0644\u0647");
    const QString mixed = QStringLiteral("Ali \u0631\u0636\u0627 Khan");
    const QString urduGym
        = QStringLiteral("\u0632\u06CC\u0646\u062A\u0627\u0631\u0627 \u062C\u0645 \u0644\u0627\u06C1\u0648\u0631");

    FeeSlipData fee = feeData();
    fee.payment.name = urdu;
    fee.payment.fatherName = arabic;
    fee.payment.receivedBy = mixed;
    const QByteArray feePdf = SlipBuilder::feeSlip(fee);
    QTest::newRow("Urdu member name") << feePdf << QStringLiteral("Member Name") << QStringLiteral("Father Name")
                                      << urdu;
    QTest::newRow("Arabic father name") << feePdf << QStringLiteral("Father Name") << QStringLiteral("Month") << arabic;
    // No label follows the last row, so the separator line ends it.
    QTest::newRow("Latin and Urdu in one value") << feePdf << QStringLiteral("Receive By") << dashes << mixed;
    QTest::newRow("Latin row beside them")
        << feePdf << QStringLiteral("Member ID") << QStringLiteral("Member Name") << QStringLiteral("123");

    SaleSlipData sale = saleData();
    sale.header.gymName = urduGym;
    sale.sale.name = urdu;
    sale.sale.adminName = mixed;
    const QByteArray salePdf = SlipBuilder::saleSlip(sale);
    // An empty label makes rowValue read from the first line onward, so the gym name row runs from
    // the top down to the title.
    QTest::newRow("Urdu gym name, bold") << salePdf << QString() << QStringLiteral("Sales Slip") << urduGym;
    QTest::newRow("Urdu product name") << salePdf << QStringLiteral("Product Name") << QStringLiteral("Product Price")
                                       << urdu;
    QTest::newRow("Latin and Urdu admin") << salePdf << QStringLiteral("Admin") << dashes << mixed;
}

void tst_SlipBuilder::namesInOtherScriptsReadBack()
{
    QFETCH(QByteArray, pdf);
    QFETCH(QString, label);
    QFETCH(QString, nextLabel);
    QFETCH(QString, value);
    QVERIFY(!pdf.isEmpty());
    const QStringList lines = readBackLines(pdf);
    // The value's read-back lines are joined by spaces and must equal the typed text exactly, so
    // wrapping may not split a word or reorder the scripts.
    QCOMPARE(rowValue(lines, label, nextLabel), value);
    verifyWithinMargins(PdfProbe::boxes(pdf));
}

// Only the Arabic-script name needs an embedded font. The standard fonts stay unembedded, and
// exactly one subset font is added.
void tst_SlipBuilder::otherScriptsUseEmbeddedSubset()
{
    FeeSlipData data = feeData();
    data.payment.name = QStringLiteral("\u0639\u0644\u06CC \u0631\u0636\u0627");
    const QByteArray pdf = SlipBuilder::feeSlip(data);
    QStringList standard;
    QStringList embedded;
    for (const PdfProbe::Font& font : PdfProbe::fonts(pdf)) {
        if (font.embedded)
            embedded << font.name.section(u'+', 1); // subset tag before the '+'
        else
            standard << font.name;
        // A subset font's name has a six-character tag, so the '+' must be at index 6.
        // section(u'+', 1) drops that tag for the name comparison.
        if (font.embedded)
            QVERIFY2(font.name.indexOf(u'+') == 6, qPrintable(font.name));
    }
    standard.sort();
    embedded.sort();
    QCOMPARE(standard, (QStringList{QStringLiteral("Helvetica"), QStringLiteral("Helvetica-Bold")}));
    // Values are bold: the bold cut of the Arabic font.
    QCOMPARE(embedded, (QStringList{QStringLiteral("NotoNaskhArabic-Bold,Bold")}));
    // A subset: far smaller than the font file it comes from (about 180 KB).
    QCOMPARE_LT(pdf.size(), 100 * 1024);

    // The Urdu value sits at the right margin like any other value.
    const auto words = PdfProbe::words(pdf);
    // Finds the word pair "Member", "Name". If the pair is absent, label ends at words.size() − 1,
    // and the QVERIFY below stops the test.
    qsizetype label = 0;
    while (label + 1 < words.size()
           && !(words[label].text == QLatin1String("Member") && words[label + 1].text == QLatin1String("Name")))
        ++label;
    QVERIFY(label + 1 < words.size());
    double right = 0;
    // The value's right edge is the rightmost word whose vertical middle lies within the label's
    // box and which starts right of "Name". It must land within 0.5 points of the right margin.
    for (const auto& word : words) {
        const double middle = (word.yMin + word.yMax) / 2; // the Arabic font's boxes are taller
        if (middle > words[label].yMin && middle < words[label].yMax && word.xMin > words[label + 1].xMax)
            right = std::max(right, word.xMax);
    }
    QCOMPARE_LE(qAbs(right - (pageWidth - SlipLayout::marginX)), 0.5);
}

// minLines is a lower bound on the distance between the "Member Name" and "Father Name" line
// indices in the read-back text.
void tst_SlipBuilder::longNamesWrapWithoutLoss_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minLines");
    QTest::newRow("60 Latin characters") << QStringLiteral(
        "Muhammad Abdul Rahman Siddiqui Qureshi Hashmi Bukhari Gillan")
                                         << 2;
    QTest::newRow("60 Latin characters, one word") << QString(60, u'W') << 2;
    QString urdu;
    // Repeats a three-word phrase until the string reaches at least 60 characters. left(60) then
    // cuts it to exactly 60, and trimmed() drops a space left at the edge.
    while (urdu.size() < 60)
        urdu += QStringLiteral("\u0645\u062D\u0645\u062F \u0639\u0644\u06CC \u0631\u0636\u0627 ");
    QTest::newRow("60 Urdu characters") << urdu.left(60).trimmed() << 2;
}

// The value's line count is the distance between the two label lines in the read-back text, so a
// value on two lines gives next − first = 2.
void tst_SlipBuilder::longNamesWrapWithoutLoss()
{
    QFETCH(QString, name);
    QFETCH(int, minLines);
    FeeSlipData data = feeData();
    data.payment.name = name;
    const QByteArray pdf = SlipBuilder::feeSlip(data);
    const QStringList lines = readBackLines(pdf);
    const auto lineStarting = [&](const QString& label) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].startsWith(label))
                return i;
        }
        return qsizetype(-1);
    };
    const qsizetype first = lineStarting(QStringLiteral("Member Name"));
    const qsizetype next = lineStarting(QStringLiteral("Father Name"));
    QVERIFY(first >= 0);
    QCOMPARE_GE(next - first, minLines);
    QCOMPARE(withoutSpaces(rowValue(lines, QStringLiteral("Member Name"), QStringLiteral("Father Name"))),
             withoutSpaces(name));
    verifyWithinMargins(PdfProbe::boxes(pdf));
    // Each extra line lengthens the roll by one line of size 10.
    const double extra
        = PdfProbe::pageSize(pdf).height() - PdfProbe::pageSize(SlipBuilder::feeSlip(feeData())).height();
    // The page grows by 9.25 points for each value line after the first. For example, next − first
    // = 3 adds 18.5 points over the sample slip.
    QCOMPARE_LE(qAbs(extra - (next - first - 1) * 0.925 * 10), tolerance);
}

QTEST_GUILESS_MAIN(tst_SlipBuilder)
#include "tst_slipbuilder.moc"
