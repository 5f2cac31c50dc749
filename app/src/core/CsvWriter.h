#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Lists as comma-separated text that a spreadsheet program opens as it is: UTF-8 with a byte order
// mark (so Urdu and Arabic names come out right), fields quoted where they hold a comma, a quote or
// a line break, quotes doubled, every line ended by CR LF. A cell that a spreadsheet would take for
// a formula gets a leading apostrophe, so a name typed as "=HYPERLINK(...)" stays a name.
class CsvWriter
{
public:
    // The headings line, then one line per row.
    static QByteArray document(const QStringList& headings, const QList<QStringList>& rows);
    // One cell as written between the commas.
    static QString field(const QString& cell);
    // Writes `bytes` to `path` in one piece: until all of it is on disk the old file (or none)
    // stays as it was. Returns the reason it failed, or an empty text when it is written.
    static QString save(const QString& path, const QByteArray& bytes);
};
