#pragma once

#include "ui/widgets/ListShell.h"
#include "ui/widgets/TableExport.h"

#include <functional>

class ExportButton;
class QAbstractItemModel;
class QTableView;

// The body of a fee section list: a progress indicator while loading, a text when there are no
// rows, else the model's rows under its column headings in a table view drawn by FeeRowDelegate.
// Columns share the width by the weights the model gives (FeeRowDelegate::WeightRole); every row
// has one height, so the view lays out thousands of rows without measuring each. A tap on a photo
// opens it over the window; a tap on a row's dots, or Enter on a row, asks for its menu.
class FeeListPanel : public ListShell
{
    Q_OBJECT
public:
    // `name` is the list's accessible name and the stem of its children's object names
    // ("<name>Table", "<name>Loading", "<name>Empty").
    FeeListPanel(const QString& name, QAbstractItemModel* model, const QString& emptyText, QWidget* parent = nullptr);

    QTableView* table() const { return m_table; }
    // The columns an export of `model` holds, read from what each cell draws: a member as its name
    // and a "Father Name" column, a badge as its text, no row menu and no untitled text column.
    static QList<TableExport::Column> exportColumns(const QAbstractItemModel* model,
                                                    const QList<int>& amountColumns = {});
    // The list's "Export" button (for the screen to place), off while this panel loads or is empty.
    // Its columns are exportColumns(model, amountColumns) unless `columns` says otherwise.
    ExportButton* makeExportButton(std::function<QString()> fileTitle, const QList<int>& amountColumns = {},
                                   TableExport::ClosingRows closingRows = {}, TableExport::Columns columns = {});

signals:
    void menuRequested(int row, const QPoint& globalPos);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutColumns();
    int menuColumn(int row) const;

    QAbstractItemModel* m_model;
    QTableView* m_table = nullptr;
};
