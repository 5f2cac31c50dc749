/*
 * Shows a RecordTableModel in a QTableView placed inside a ListShell, which switches between the
 * loading, empty and rows pages. Loading state and the shown page are read from the shell. Row
 * changes go to the model, then the shell is refreshed and row heights are fitted again. A click
 * on the menu column and an activated cell both emit menuRequested with the row and a global point
 * at the centre of that row's menu cell. The export button reads the same model.
 */
#include "ui/widgets/RecordTable.h"

#include "ui/widgets/ExportButton.h"
#include "ui/widgets/ListShell.h"
#include "ui/widgets/TableLook.h"

#include <QTableView>
#include <QVBoxLayout>

RecordTable::RecordTable(const QStringList& headers, QWidget* parent)
    : QWidget(parent)
    , m_model(new RecordTableModel(headers, this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_body = new ListShell({}, QStringLiteral("No Records Found!"), QStringLiteral("noRecordsFound"), this);
    column->addWidget(m_body);

    m_view = new QTableView(m_body);
    m_view->setObjectName(QStringLiteral("recordTable"));
    m_view->setModel(m_model);
    TableLook::apply(m_view);
    // The shell gets the view as its rows page, together with the model it shows.
    m_body->setRows(m_view, m_model);

    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // Only a click on the menu column opens the menu; the cell's centre is mapped from
        // viewport to global coordinates.
        if (index.column() == m_model->menuColumn())
            emit menuRequested(index.row(), m_view->viewport()->mapToGlobal(m_view->visualRect(index).center()));
    });
    // The keyboard reaches the row menu too: Enter on the current row.
    connect(m_view, &QTableView::activated, this, [this](const QModelIndex& index) {
        // Whichever cell was activated, the menu is anchored at the same row's menu cell, so it
        // opens at the dots.
        const QModelIndex dots = m_model->index(index.row(), m_model->menuColumn());
        emit menuRequested(index.row(), m_view->viewport()->mapToGlobal(m_view->visualRect(dots).center()));
    });
}

void RecordTable::setLoading(bool loading)
{
    m_body->setLoading(loading);
}

bool RecordTable::isLoading() const
{
    return m_body->isLoading();
}

void RecordTable::setRows(QList<RecordTableModel::Row> rows)
{
    m_model->setRows(std::move(rows));
    // Names take up to three lines: rows grow with their text.
    m_body->refresh();
    TableLook::fitRows(m_view);
}

void RecordTable::removeRowAt(int row)
{
    // The model ignores an out-of-range row; the refresh and fitting still run.
    m_model->removeRowAt(row);
    m_body->refresh();
    TableLook::fitRows(m_view);
}

ExportButton* RecordTable::makeExportButton(std::function<QString()> fileTitle, const QList<int>& amountColumns,
                                            TableExport::ClosingRows closingRows)
{
    // The row menu's column has no heading, so it stays out.
    const RecordTableModel* model = m_model;
    // The columns are worked out each time the export runs, from the model as it is then;
    // amountColumns is captured by copy.
    auto columns = [model, amountColumns] { return TableExport::headedColumns(model, amountColumns); };
    auto* button = new ExportButton(TableExport(model, columns, std::move(closingRows)), std::move(fileTitle), this);
    m_body->setExportButton(button);
    return button;
}

QString RecordTable::shownPage() const
{
    return m_body->shownPage();
}
