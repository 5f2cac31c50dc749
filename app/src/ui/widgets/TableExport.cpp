/*
 * Builds an export sheet by reading a model back cell by cell. Each sheet() call asks the columns
 * callback once, writes the headings, turns every top-level model row into strings in column
 * order, and appends any closing rows last. Amount columns pass through plainAmount, which picks
 * one number out of the shown text and drops its commas. headedColumns gives a default column list
 * from the model's horizontal headers.
 */
#include "ui/widgets/TableExport.h"

#include <QAbstractItemModel>
#include <QRegularExpression>

TableExport::TableExport(const QAbstractItemModel* model, Columns columns, ClosingRows closingRows)
    : m_model(model)
    , m_columns(std::move(columns))
    , m_closingRows(std::move(closingRows))
{}

TableExport::TableExport(const QAbstractItemModel* model, QList<Column> columns, ClosingRows closingRows)
    : TableExport(model, Columns([columns = std::move(columns)] { return columns; }), std::move(closingRows))
{}

TableExport::Sheet TableExport::sheet() const
{
    Sheet sheet;
    // Read once per export, so the same list gives the headings and every row's cells, keeping
    // them aligned.
    const QList<Column> columns = m_columns();
    for (const Column& c : columns)
        sheet.headings << c.heading;
    // Only top-level rows are counted; an empty model yields headings alone.
    const int rows = m_model->rowCount();
    sheet.rows.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        cells.reserve(columns.size());
        for (const Column& c : columns) {
            const QString shown = m_model->index(r, c.column).data(c.role).toString();
            cells << (c.format == Format::Amount ? plainAmount(shown, c.figure) : shown);
        }
        sheet.rows << cells;
    }
    // Closing rows are added as given, never run through plainAmount.
    if (m_closingRows)
        sheet.rows << m_closingRows();
    return sheet;
}

QList<TableExport::Column> TableExport::headedColumns(const QAbstractItemModel* model, const QList<int>& amountColumns)
{
    QList<Column> columns;
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString heading = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // Unheaded columns are skipped, but the kept ones keep the model's own column numbers.
        if (heading.isEmpty())
            continue;
        columns << Column{heading, c, Qt::DisplayRole, amountColumns.contains(c) ? Format::Amount : Format::Shown};
    }
    return columns;
}

QString TableExport::plainAmount(const QString& shown, int figure)
{
    // Matches an optional minus, a digit, digits and commas, then an optional decimal part: "Rs
    // 12,500.50" gives "12,500.50".
    static const QRegularExpression number(QStringLiteral("-?[0-9][0-9,]*(\\.[0-9]+)?"));
    int index = 0;
    for (const QRegularExpressionMatch& match : number.globalMatch(shown)) {
        // Matches count from zero: "Rs 1000/ Rs 500" with figure 1 skips "1000" and returns "500".
        if (index++ == figure)
            return match.captured().remove(QLatin1Char(','));
    }
    // No number at that position: figure 0 returns the text unchanged, any later figure returns an
    // empty string.
    return figure == 0 ? shown : QString();
}
