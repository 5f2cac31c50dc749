/*
 * Turns rows into CSV bytes. Each cell goes through field, which neutralises formula-like starts
 * and then quotes; lines are joined with CR LF. save writes the bytes through QSaveFile, so a
 * failed write leaves the old file in place.
 */
#include "core/CsvWriter.h"

#include <QRegularExpression>
#include <QSaveFile>

namespace {

// A plain number ("1500", "-250") is no formula, and an apostrophe would turn it into text.
bool isPlainNumber(const QString& cell)
{
    // Accepts an optional minus, digits and an optional decimal part, so "-250" and "12.5" stay
    // numbers while "-2+3" does not.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return number.match(cell).hasMatch();
}

bool startsLikeFormula(const QString& cell)
{
    if (cell.isEmpty())
        return false;
    switch (cell.front().unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r': return !isPlainNumber(cell);
    default: return false;
    }
}

QString line(const QStringList& cells)
{
    QStringList fields;
    fields.reserve(cells.size());
    for (const QString& cell : cells)
        fields << CsvWriter::field(cell);
    return fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

} // namespace

QString CsvWriter::field(const QString& cell)
{
    // The apostrophe goes in before the quoting check, so "=1,2" becomes '=1,2 wrapped in quotes.
    QString text = startsLikeFormula(cell) ? QLatin1Char('\'') + cell : cell;
    static const QRegularExpression special(QStringLiteral("[,\"\r\n]"));
    if (!text.contains(special))
        return text;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QByteArray CsvWriter::document(const QStringList& headings, const QList<QStringList>& rows)
{
    QString text = line(headings);
    for (const QStringList& row : rows)
        text += line(row);
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

QString CsvWriter::save(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // A short write discards the temporary file and leaves the target untouched; the error text is
    // taken before cancelling so it is not lost.
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}
