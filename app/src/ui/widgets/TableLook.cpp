/*
 * Gives a QTableView the shared record-list look. apply() makes the view read-only and
 * unselectable, hides the row header, and stretches the columns. It then fixes the widths of the
 * first and last columns, reading the column count from the view's model, so the model must be set
 * before apply() is called. fitRows() is run after the rows change.
 */
#include "ui/widgets/TableLook.h"

#include "ui/shell/Theme.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

void TableLook::apply(QTableView* view)
{
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setShowGrid(false);
    view->setWordWrap(true);
    view->setFrameShape(QFrame::NoFrame);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // With columns stretched to the view's width, long text wraps instead of scrolling sideways.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* rows = view->verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(rowHeight);
    rows->setDefaultSectionSize(rowHeight);
    QHeaderView* header = view->horizontalHeader();
    header->setFixedHeight(headerHeight);
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setSectionResizeMode(QHeaderView::Stretch);
    // Titles wrap onto a second line in a narrow window instead of losing their ends.
    header->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    const int columns = view->model() ? view->model()->columnCount() : 0;
    // With no model or a single column, only the stretch applies. With five columns, columns 0 and
    // 4 are fixed at 56 and columns 1 to 3 share the rest.
    if (columns > 1) {
        header->setSectionResizeMode(0, QHeaderView::Fixed);
        header->resizeSection(0, numberWidth);
        header->setSectionResizeMode(columns - 1, QHeaderView::Fixed);
        header->resizeSection(columns - 1, menuWidth);
    }
    Theme::mark(view, "role", QStringLiteral("records"));
}

void TableLook::fitRows(QTableView* view)
{
    // Fitting to contents can make a short row lower than rowHeight; the loop raises each such row
    // back to 60, and taller wrapped rows keep their height.
    view->resizeRowsToContents();
    QHeaderView* rows = view->verticalHeader();
    for (int row = 0; row < rows->count(); ++row)
        if (rows->sectionSize(row) < rowHeight)
            rows->resizeSection(row, rowHeight);
}
