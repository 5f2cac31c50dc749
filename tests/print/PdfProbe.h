/*
 * Runs the poppler-utils command-line tools pdftotext, pdffonts and pdfinfo on a PDF held in
 * memory and parses their text output into plain lines, boxed lines or words, fonts, page size and
 * page count. Every public method goes through run, which writes the bytes to a temporary file,
 * starts the tool and returns its standard output. On any failure run returns an empty string, so
 * a missing tool or unreadable PDF shows up as an empty list, an invalid size or a page count of
 * -1. findLine then looks up one boxed line by its exact text.
 */
#pragma once

// Reads a built PDF back with poppler-utils, an independent reader, so the tests see
// what a viewer or printer would see rather than what the builder meant to write.

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QTest>

class PdfProbe
{
public:
    struct Font
    {
        QString name;
        bool embedded = false;
    };

    struct Line
    {
        QString text;                                  // words joined by one space
        // Parsed straight from the tool's xMin/yMin/xMax/yMax attributes.
        double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // points, y from the top
    };

    // `pdftotext -layout`, each line with its runs of spaces squeezed, blank lines dropped.
    static QStringList textLines(const QByteArray& pdf)
    {
        QStringList lines;
        for (const QString& line :
             run(QStringLiteral("pdftotext"), {QStringLiteral("-layout")}, pdf, true).split(u'\n')) {
            // With -layout, columns are padded with runs of spaces; simplified() turns "Ali
            // Raza" into "Ali Raza" so callers can match plain text.
            const QString squeezed = line.simplified();
            if (!squeezed.isEmpty())
                lines << squeezed;
        }
        return lines;
    }

    static QList<Font> fonts(const QByteArray& pdf)
    {
        QList<Font> fonts;
        const QStringList out = run(QStringLiteral("pdffonts"), {}, pdf, false).split(u'\n', Qt::SkipEmptyParts);
        // Two header lines; then name ... emb sub uni object-number generation.
        for (qsizetype i = 2; i < out.size(); ++i) {
            const QStringList cols = out[i].split(u' ', Qt::SkipEmptyParts);
            if (cols.size() >= 6)
                fonts << Font{cols.first(), cols[cols.size() - 5] == QLatin1String("yes")};
        }
        return fonts;
    }

    static QSizeF pageSize(const QByteArray& pdf)
    {
        static const QRegularExpression re(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"));
        const auto m = re.match(run(QStringLiteral("pdfinfo"), {}, pdf, false));
        // QSizeF() is the invalid (-1, -1) size, returned when pdfinfo failed or printed no page
        // size.
        return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
    }

    static int pageCount(const QByteArray& pdf)
    {
        static const QRegularExpression re(QStringLiteral(R"(Pages:\s+(\d+))"));
        const auto m = re.match(run(QStringLiteral("pdfinfo"), {}, pdf, false));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    // Text lines with their boxes (`pdftotext -bbox-layout`), in reading order.
    static QList<Line> boxes(const QByteArray& pdf)
    {
        // DotMatchesEverything lets one line's match run across the several output lines its word
        // elements sit on; the lazy (.*?) stops at the first closing line tag.
        static const QRegularExpression lineRe(
            QStringLiteral(R"re(<line xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</line>)re"),
            QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression wordRe(QStringLiteral(R"(<word[^>]*>(.*?)</word>)"));
        QList<Line> lines;
        const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout")}, pdf, true);
        for (auto it = lineRe.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            QStringList words;
            for (auto w = wordRe.globalMatch(m.captured(5)); w.hasNext();)
                words << unescape(w.next().captured(1));
            lines << Line{words.join(u' '), m.captured(1).toDouble(), m.captured(2).toDouble(),
                          m.captured(3).toDouble(), m.captured(4).toDouble()};
        }
        return lines;
    }

    // Every word with its box (`pdftotext -bbox`), in reading order.
    static QList<Line> words(const QByteArray& pdf)
    {
        static const QRegularExpression wordRe(QStringLiteral(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>)re"));
        QList<Line> words;
        const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox")}, pdf, true);
        for (auto it = wordRe.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            words << Line{unescape(m.captured(5)), m.captured(1).toDouble(), m.captured(2).toDouble(),
                          m.captured(3).toDouble(), m.captured(4).toDouble()};
        }
        return words;
    }

    static Line findLine(const QList<Line>& lines, const QString& text)
    {
        for (const Line& line : lines) {
            if (line.text == text)
                return line;
        }
        // A missing line comes back with all coordinates at -1 and text naming what was sought, so
        // a failing comparison prints "<X missing>" instead of reading an empty list.
        return Line{QStringLiteral("<%1 missing>").arg(text), -1, -1, -1, -1};
    }

private:
    static QString unescape(QString s)
    {
        // &amp; is replaced last, so "&amp;lt;" becomes "&lt;" and not "<".
        return s.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
    }

    static QString run(const QString& tool, QStringList args, const QByteArray& pdf, bool toStdout)
    {
        QTemporaryFile file(QDir::tempPath() + QStringLiteral("/slipXXXXXX.pdf"));
        // The whole PDF must be written and flushed before the tool opens the file by name; the
        // temporary file is removed when run returns.
        if (!file.open() || file.write(pdf) != pdf.size() || !file.flush()) {
            qWarning("cannot write the PDF for %s", qPrintable(tool));
            return {};
        }
        args << file.fileName();
        // pdftotext takes "-" as its output file to write to standard output; pdffonts and pdfinfo
        // print there already.
        if (toStdout)
            args << QStringLiteral("-");
        QProcess process;
        process.start(tool, args);
        // A tool that runs past 60 s or exits non-zero yields an empty string, with its standard
        // error in the warning.
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            qWarning("%s failed: %s", qPrintable(tool), process.readAllStandardError().constData());
            return {};
        }
        return QString::fromUtf8(process.readAllStandardOutput());
    }
};
