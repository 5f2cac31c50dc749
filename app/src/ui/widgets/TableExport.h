#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <qnamespace.h>

#include <functional>

class QAbstractItemModel;

// What a list screen shows, read back from its own model for export: the headings and, per row,
// the text of each column as drawn. The screen names its columns (which model column, which role,
// under which heading), so the photo and the row menu stay out; amounts can be read as plain
// whole numbers ("Rs 12,500" -> "12500").
class TableExport
{
public:
    enum class Format {
        Shown,  // the text as the screen draws it
        Amount, // the cell's rupee figure without "Rs" and grouping commas
    };

    struct Column
    {
        QString heading;
        int column = 0;
        int role = Qt::DisplayRole;
        Format format = Format::Shown;
        int figure = 0; // Amount: which figure of the cell ("Rs 1000/ Rs 500": 0 or 1)
    };
    // Asked at each export: some models only tell what a column holds once they have rows.
    using Columns = std::function<QList<Column>()>;
    using ClosingRows = std::function<QList<QStringList>()>;

    struct Sheet
    {
        QStringList headings;
        QList<QStringList> rows;
    };

    TableExport(const QAbstractItemModel* model, Columns columns, ClosingRows closingRows = {});
    // Columns that stay as they are.
    TableExport(const QAbstractItemModel* model, QList<Column> columns, ClosingRows closingRows = {});

    const QAbstractItemModel* model() const { return m_model; }
    // The headings and every row the model shows now, then the closing rows (a total).
    Sheet sheet() const;

    // Every column the model heads with a title, in order, read as shown; `amountColumns` as amounts.
    static QList<Column> headedColumns(const QAbstractItemModel* model, const QList<int>& amountColumns = {});
    // The `figure`-th number in `shown` as a plain number ("Rs 12,500" -> "12500"); a text
    // without one stays as it is.
    static QString plainAmount(const QString& shown, int figure = 0);

private:
    const QAbstractItemModel* m_model;
    Columns m_columns;
    ClosingRows m_closingRows;
};
