#pragma once

#include "ui/widgets/RecordTableModel.h"
#include "ui/widgets/TableExport.h"

#include <QWidget>

#include <functional>

class ExportButton;
class ListShell;
class QTableView;

// A table of records under a header: a spinner while loading, "No Records Found!" when there is
// nothing, else the rows with a three-dot menu button in the last column. Drawn by a model and a
// view; the row menu opens on a click on the dots or with Enter on a row.
class RecordTable : public QWidget
{
    Q_OBJECT
public:
    explicit RecordTable(const QStringList& headers, QWidget* parent = nullptr);

    void setLoading(bool loading);
    bool isLoading() const;
    void setRows(QList<RecordTableModel::Row> rows);
    void removeRowAt(int row);

    RecordTableModel* model() const { return m_model; }
    QTableView* view() const { return m_view; }
    // The table's "Export" button (for the screen to place): every column but the row menu, the
    // `amountColumns` as plain amounts; off while the table loads or is empty.
    ExportButton* makeExportButton(std::function<QString()> fileTitle, const QList<int>& amountColumns = {},
                                   TableExport::ClosingRows closingRows = {});
    // "loading", "empty" or "rows": what the body shows.
    QString shownPage() const;

signals:
    void menuRequested(int row, const QPoint& globalPos);

private:
    RecordTableModel* m_model;
    QTableView* m_view;
    ListShell* m_body;
};
