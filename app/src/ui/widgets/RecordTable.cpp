#include "ui/widgets/RecordTable.h"

#include "ui/shell/Theme.h"
#include "ui/widgets/ExportButton.h"
#include "ui/widgets/LoadingSpinner.h"
#include "ui/widgets/TableLook.h"

#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
enum Page { LoadingPage, EmptyPage, RowsPage };
}

RecordTable::RecordTable(const QStringList& headers, QWidget* parent)
    : QWidget(parent)
    , m_model(new RecordTableModel(headers, this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_body = new QStackedWidget(this);
    column->addWidget(m_body);

    auto* loading = new QWidget(m_body);
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new LoadingSpinner(loading), 0, Qt::AlignCenter);
    m_body->addWidget(loading);

    auto* empty = new QLabel(QStringLiteral("No Records Found!"), m_body);
    empty->setObjectName(QStringLiteral("noRecordsFound"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setFont(Theme::font(16, 500));
    Theme::mark(empty, "tone", QStringLiteral("muted"));
    m_body->addWidget(empty);

    m_view = new QTableView(m_body);
    m_view->setObjectName(QStringLiteral("recordTable"));
    m_view->setModel(m_model);
    TableLook::apply(m_view);
    m_body->addWidget(m_view);

    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == m_model->menuColumn())
            emit menuRequested(index.row(), m_view->viewport()->mapToGlobal(m_view->visualRect(index).center()));
    });
    // The keyboard reaches the row menu too: Enter on the current row.
    connect(m_view, &QTableView::activated, this, [this](const QModelIndex& index) {
        const QModelIndex dots = m_model->index(index.row(), m_model->menuColumn());
        emit menuRequested(index.row(), m_view->viewport()->mapToGlobal(m_view->visualRect(dots).center()));
    });
    redraw();
}

void RecordTable::setLoading(bool loading)
{
    m_loading = loading;
    if (m_export)
        m_export->setLoading(loading);
    redraw();
}

void RecordTable::setRows(QList<RecordTableModel::Row> rows)
{
    m_model->setRows(std::move(rows));
    // Names take up to three lines: rows grow with their text.
    redraw();
    TableLook::fitRows(m_view);
}

void RecordTable::removeRowAt(int row)
{
    m_model->removeRowAt(row);
    redraw();
    TableLook::fitRows(m_view);
}

ExportButton* RecordTable::makeExportButton(std::function<QString()> fileTitle, const QList<int>& amountColumns,
                                            TableExport::ClosingRows closingRows)
{
    // The row menu's column has no heading, so it stays out.
    const RecordTableModel* model = m_model;
    auto columns = [model, amountColumns] { return TableExport::headedColumns(model, amountColumns); };
    m_export = new ExportButton(TableExport(model, columns, std::move(closingRows)), std::move(fileTitle), this);
    m_export->setLoading(m_loading);
    return m_export;
}

QString RecordTable::shownPage() const
{
    switch (m_body->currentIndex()) {
    case LoadingPage: return QStringLiteral("loading");
    case EmptyPage: return QStringLiteral("empty");
    default: return QStringLiteral("rows");
    }
}

void RecordTable::redraw()
{
    if (m_loading)
        m_body->setCurrentIndex(LoadingPage);
    else if (m_model->rowCount() == 0)
        m_body->setCurrentIndex(EmptyPage);
    else
        m_body->setCurrentIndex(RowsPage);
}
