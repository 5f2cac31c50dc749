/*
 * Builds the table for one fee list inside a ListShell, which switches between the loading, empty
 * and filled states, and shares the width among the columns by the weights the model gives. A
 * model reset refreshes the shell and lays out the columns again, and so does any resize of the
 * panel or of the table's viewport. FeeRowDelegate paints the cells and reports taps on a photo or
 * on the dots. The panel turns those taps into the photo viewer and menuRequested, and Enter or
 * the Menu key on a row does the same. The export columns are read from each cell's KindRole.
 */
#include "ui/fees/FeeListPanel.h"

#include "ui/fees/FeeRowDelegate.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/ExportButton.h"
#include "ui/widgets/PhotoViewer.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QTableView>

FeeListPanel::FeeListPanel(const QString& name, QAbstractItemModel* model, const QString& emptyText, QWidget* parent)
    : ListShell({Spinner::Bar, name + QStringLiteral("Loading"), QStringLiteral("Loading")}, emptyText,
                name + QStringLiteral("Empty"), parent)
    , m_model(model)
{
    setObjectName(name + QStringLiteral("Panel"));

    m_table = new QTableView(this);
    m_table->setObjectName(name + QStringLiteral("Table"));
    m_table->setAccessibleName(name);
    m_table->setModel(model);
    m_table->setShowGrid(false);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setWordWrap(false);
    // Mouse moves then reach the view even when no button is held.
    m_table->setMouseTracking(true);
    m_table->verticalHeader()->hide();
    // One fixed height for every row: no row is measured.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // This must equal the delegate's kRowHeight, or the painted rows would not fill their
    // sections.
    m_table->verticalHeader()->setDefaultSectionSize(FeeRowDelegate::kRowHeight);
    QHeaderView* header = m_table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setFixedHeight(48); // room for a title on two lines
    // A title wider than its column ("Pending Amount" at 1024 wide) takes two lines instead of being cut.
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    header->setTextElideMode(Qt::ElideNone);
    header->setFont(Theme::font(14, 500));
    Theme::mark(header, "role", QStringLiteral("feeHeader"));
    Theme::mark(m_table, "role", QStringLiteral("whiteList"));
    auto* delegate = new FeeRowDelegate(m_table);
    m_table->setItemDelegate(delegate);
    // The table's key presses pass through eventFilter, which turns Enter, Return and the Menu key
    // into a menu request.
    m_table->installEventFilter(this);
    // The viewport narrows when the scroll bar appears: the columns follow it.
    m_table->viewport()->installEventFilter(this);
    setRows(m_table, model);

    connect(delegate, &FeeRowDelegate::photoClicked, this, [this](const QModelIndex& index) {
        PhotoViewer::open(this, index.data(FeeRowDelegate::PhotoUrlRole).toString());
    });
    connect(delegate, &FeeRowDelegate::menuClicked, this,
            [this](const QModelIndex& index, const QPoint& pos) { emit menuRequested(index.row(), pos); });
    // Both slots run on each reset: the shell picks its state from the new row count, and the
    // columns are resized because a new model can bring different weights.
    connect(model, &QAbstractItemModel::modelReset, this, &FeeListPanel::refresh);
    connect(model, &QAbstractItemModel::modelReset, this, &FeeListPanel::layoutColumns);
}

QList<TableExport::Column> FeeListPanel::exportColumns(const QAbstractItemModel* model, const QList<int>& amountColumns)
{
    using Kind = FeeRowDelegate::CellKind;
    QList<TableExport::Column> columns;
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString heading = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const auto format = amountColumns.contains(c) ? TableExport::Format::Amount : TableExport::Format::Shown;
        // The kind is read from row 0. With no rows the index is invalid, its data converts to 0
        // (CellKind::Text), and so every titled column is exported as plain text.
        switch (Kind(model->index(0, c).data(FeeRowDelegate::KindRole).toInt())) {
        case Kind::Menu: break;
        case Kind::Person:
            // A member cell yields two export columns that read the same model column, one for the
            // name and one for the father name.
            columns << TableExport::Column{heading, c, Qt::DisplayRole, format}
                    << TableExport::Column{QStringLiteral("Father Name"), c, FeeRowDelegate::SubtitleRole};
            break;
        case Kind::Badge:
            columns << TableExport::Column{heading.isEmpty() ? QStringLiteral("Status") : heading, c};
            break;
        case Kind::Text:
            if (!heading.isEmpty())
                columns << TableExport::Column{heading, c, Qt::DisplayRole, format};
            break;
        }
    }
    return columns;
}

ExportButton* FeeListPanel::makeExportButton(std::function<QString()> fileTitle, const QList<int>& amountColumns,
                                             TableExport::ClosingRows closingRows, TableExport::Columns columns)
{
    const QAbstractItemModel* model = m_model;
    // The default columns are computed only when the export runs, from a copy of amountColumns, so
    // row 0 at that moment decides each kind.
    if (!columns)
        columns = [model, amountColumns] { return exportColumns(model, amountColumns); };
    auto* button
        = new ExportButton(TableExport(model, std::move(columns), std::move(closingRows)), std::move(fileTitle), this);
    setExportButton(button);
    return button;
}

int FeeListPanel::menuColumn(int row) const
{
    // The search is made for each row because a model can give the Menu kind to some rows only.
    // The result is -1 when the row has no menu.
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (FeeRowDelegate::CellKind(m_model->index(row, c).data(FeeRowDelegate::KindRole).toInt())
            == FeeRowDelegate::CellKind::Menu)
            return c;
    return -1;
}

void FeeListPanel::layoutColumns()
{
    const int columns = m_model->columnCount();
    int total = 0;
    for (int c = 0; c < columns; ++c)
        total += qMax(1, m_model->headerData(c, Qt::Horizontal, FeeRowDelegate::WeightRole).toInt());
    if (total == 0)
        return;
    // The headings keep room for the scroll bar, as the rows do.
    const int available = m_table->viewport()->width();
    int used = 0;
    int left = 0;
    for (int c = 0; c < columns; ++c) {
        used += qMax(1, m_model->headerData(c, Qt::Horizontal, FeeRowDelegate::WeightRole).toInt());
        // Each right edge comes from the running sum of weights, so rounding never accumulates and
        // the last column ends exactly at `available`. With weights 1,3,2,2,2,1 (total 11) and a
        // width of 1000, the edges are 90, 363, 545, 727, 909 and 1000, giving widths of 90, 273,
        // 182, 182, 182 and 91.
        const int right = available * used / total;
        m_table->horizontalHeader()->resizeSection(c, right - left);
        left = right;
    }
}

void FeeListPanel::resizeEvent(QResizeEvent* event)
{
    ListShell::resizeEvent(event);
    layoutColumns();
}

bool FeeListPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The key is used only when the current row has a menu cell; the menu then opens at the centre
    // of that cell, in global coordinates. Any other key, or a row without a menu, passes on to
    // ListShell.
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Menu) {
            const QModelIndex current = m_table->currentIndex();
            const int column = current.isValid() ? menuColumn(current.row()) : -1;
            if (column >= 0) {
                const QRect cell = m_table->visualRect(m_model->index(current.row(), column));
                emit menuRequested(current.row(), m_table->viewport()->mapToGlobal(cell.center()));
                return true;
            }
        }
    }
    // The resize event is still passed on after the columns are laid out.
    if (watched == m_table->viewport() && event->type() == QEvent::Resize)
        layoutColumns();
    return ListShell::eventFilter(watched, event);
}
