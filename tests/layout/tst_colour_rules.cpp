// The desk's colours are named once, in ui/shell/Theme: screens mark widgets with an object name or
// a property that the application style sheet styles, and painted views take Theme's colours. A
// colour written anywhere else still compiles and looks right, so this reads every source.

#include <QRegularExpression>
#include <QTest>

#include "layout/ClientSources.h"

#include <algorithm>

namespace {

using namespace ClientSources;

// The one home of colours.
bool isTheme(const QString& relativePath)
{
    // A prefix match, so both Theme.h and Theme.cpp in ui/shell are exempt; paths are relative to
    // app/src as ClientSources builds them.
    return relativePath.startsWith(QLatin1String("ui/shell/Theme."));
}

// Colour literals: "#B248B2", "#80B248B2", "rgb(...)", "rgba(...)", "qRgb(0, ...)", "QColor(0x..",
// "QColor(12, ..", "QColor name{0x..", and a 0xAARRGGBB integer with a full alpha.
const QList<QRegularExpression>& literalPatterns()
{
    // Built once. The rgb lookbehind lets member calls through: in "Theme::black.rgba()" a dot
    // precedes rgba. The last pattern needs a word boundary after exactly six digits following
    // 0xFF, so "0xFF000000," matches but "0xFFFFFFFFu" does not, since the u is a word character.
    static const QList<QRegularExpression> patterns{
        QRegularExpression(QStringLiteral("#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?\\b")),
        QRegularExpression(QStringLiteral("(?<![.\\w])rgba?\\s*\\(")),
        QRegularExpression(QStringLiteral("\\bqRgba?\\s*\\(\\s*\\d")),
        QRegularExpression(QStringLiteral("\\bQColor\\s*(\\w+\\s*)?[({]\\s*(0x|\\d)")),
        QRegularExpression(QStringLiteral("\\b0x[Ff]{2}[0-9A-Fa-f]{6}\\b")),
    };
    return patterns;
}

// What a style sheet may not say outside the theme: a colour property or a colour by name.
const QRegularExpression& sheetColour()
{
    // Case-insensitive. "background-color:" matches through its "color:" part, and a border with a
    // %1 placeholder still matches on its line style, while "border-radius: %2px" matches nothing.
    static const QRegularExpression pattern(
        QStringLiteral("(color|background)\\s*:|border[-\\w]*\\s*:[^;]*\\b(solid|dashed|dotted)\\b|"
                       "\\b(white|black|red|green|blue|grey|gray|transparent)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// The text of every setStyleSheet(...) call in `source`, up to its closing parenthesis.
QStringList styleSheetCalls(const QString& source)
{
    QStringList calls;
    static const QRegularExpression call(QStringLiteral("\\bsetStyleSheet\\s*\\("));
    for (auto it = call.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Counting starts at depth 1 for the opening parenthesis, so end stops just past the
        // matching one. In "setStyleSheet(QString(...).arg(c))" the inner pairs raise and lower
        // the depth. Parentheses inside string literals are counted too, and an unclosed call runs
        // to the end of the source.
        int depth = 1;
        qsizetype end = m.capturedEnd();
        for (; end < source.size() && depth > 0; ++end) {
            if (source.at(end) == u'(')
                ++depth;
            else if (source.at(end) == u')')
                --depth;
        }
        calls.append(source.mid(m.capturedStart(), end - m.capturedStart()));
    }
    return calls;
}

QStringList colourLiterals(const QString& line)
{
    QStringList found;
    for (const QRegularExpression& pattern : literalPatterns()) {
        // Only the first hit of each pattern is kept, so a line gives at most one offence per
        // pattern however many colours it holds.
        const QRegularExpressionMatch m = pattern.match(line);
        if (m.hasMatch())
            found.append(m.captured(0));
    }
    return found;
}

} // namespace

class tst_ColourRules : public QObject
{
    Q_OBJECT
private slots:
    // The detectors themselves: what they must catch and what they must let through.
    void detectorsTellColoursFromTheRest_data()
    {
        // Each row gives a line of code, whether the literal detector must fire and whether the
        // sheet detector must fire on its setStyleSheet call.
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("literal");
        QTest::addColumn<bool>("sheetColour");
        QTest::newRow("hex in a sheet") << R"(w->setStyleSheet("color: #9CA3AF;");)" << true << true;
        QTest::newRow("argb hex") << R"(QStringLiteral("#80B248B2"))" << true << false;
        QTest::newRow("rgba in a sheet") << R"(w->setStyleSheet("background: rgba(0,0,0,222);");)" << true << true;
        QTest::newRow("colour by name in a sheet")
            << R"(w->setStyleSheet("QLabel { color: white; }");)" << false << true;
        QTest::newRow("colour passed in")
            << R"(w->setStyleSheet(QString("#a { background: %1; }").arg(c));)" << false << true;
        QTest::newRow("border colour") << R"(w->setStyleSheet("#a { border: 1px solid %1; }");)" << false << true;
        QTest::newRow("QColor hex") << "painter.setPen(QColor(0x9C, 0xA3, 0xAF));" << true << false;
        QTest::newRow("QColor decimal") << "shadow->setColor(QColor(0, 0, 0, 60));" << true << false;
        QTest::newRow("QColor member") << "QColor idleText{0x7E, 0x7E, 0x7A};" << true << false;
        QTest::newRow("QColor local") << "const QColor ink(0x21, 0x21, 0x21);" << true << false;
        QTest::newRow("argb integer") << "new HeadingTextW600(text, false, 15, 0xFF000000, parent);" << true << false;
        QTest::newRow("qRgb") << "image.setPixel(0, 0, qRgb(255, 0, 0));" << true << false;
        QTest::newRow("radius only") << R"(card->setStyleSheet(QString("#%1 { border-radius: %2px; }"));)" << false
                                     << false;
        QTest::newRow("password character")
            << R"(e->setStyleSheet("QLineEdit { lineedit-password-character: 8226; }");)" << false << false;
        QTest::newRow("theme colour") << "painter.setPen(Theme::slate400);" << false << false;
        QTest::newRow("theme argb") << "new HeadingTextW600(text, false, 15, Theme::black.rgba(), parent);" << false
                                    << false;
        QTest::newRow("marked widget") << R"(Theme::mark(label, "tone", QStringLiteral("muted"));)" << false << false;
        QTest::newRow("include") << "#include \"ui/shell/Theme.h\"" << false << false;
        QTest::newRow("not a colour") << "static constexpr quint32 kRemoved = 0xFFFFFFFFu;" << false << false;
    }
    void detectorsTellColoursFromTheRest()
    {
        QFETCH(QString, code);
        QFETCH(bool, literal);
        QFETCH(bool, sheetColour);
        QCOMPARE(!colourLiterals(code).isEmpty(), literal);
        const QStringList calls = styleSheetCalls(code);
        // The sheet expectation holds only for exactly one call that matches. The call is written
        // ::sheetColour because QFETCH declared a local bool with the same name.
        QCOMPARE(calls.size() == 1 && ::sheetColour().match(calls.first()).hasMatch(), sheetColour);
    }

    void sourcesAreFound()
    {
        // Guards the rules below against passing on an empty tree (a moved source folder).
        const QList<Source> all = sources();
        // More than 100 files is the threshold; the message shows the directory searched.
        QVERIFY2(all.size() > 100, qPrintable(sourceDir()));
        // Also requires a Theme file, the one path the rules below exempt.
        QVERIFY(std::any_of(all.cbegin(), all.cend(), [](const Source& s) { return isTheme(s.path); }));
    }

    void onlyTheThemeWritesColours()
    {
        QStringList offences;
        for (const Source& source : sources()) {
            if (isTheme(source.path))
                continue;
            // Split into lines so each offence reads "path:line: literal" with a 1-based line
            // number.
            const QStringList lines = source.text.split(u'\n');
            for (int i = 0; i < lines.size(); ++i)
                for (const QString& literal : colourLiterals(lines.at(i)))
                    offences.append(QStringLiteral("%1:%2: %3").arg(source.path).arg(i + 1).arg(literal));
        }
        QVERIFY2(offences.isEmpty(),
                 qPrintable(QStringLiteral("colours belong in ui/shell/Theme:\n") + offences.join(u'\n')));
    }

    void noStyleSheetOutsideTheThemeNamesAColour()
    {
        QStringList offences;
        for (const Source& source : sources()) {
            if (isTheme(source.path))
                continue;
            // Calls are taken from the whole text because a style sheet may span several lines;
            // simplified() puts each on one line in the message.
            for (const QString& call : styleSheetCalls(source.text))
                if (sheetColour().match(call).hasMatch())
                    offences.append(source.path + QStringLiteral(": ") + call.simplified());
        }
        QVERIFY2(offences.isEmpty(),
                 qPrintable(QStringLiteral("mark the widget for the application style sheet instead:\n")
                            + offences.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(tst_ColourRules)
#include "tst_colour_rules.moc"
