/*
 * Lists the stock in a numbered table with an export button above it and a per-row menu for update
 * and delete. Table rows are rebuilt from m_items in the same order, so a row index is an index
 * into m_items. Menu actions carry the item's id rather than its row and look it up again when
 * they run, because a reload can move positions. The update dialog reloads the whole list when it
 * is closed by its icon, while a delete removes the one item locally.
 */
#include "ui/inventory/ViewInventory.h"

#include "core/BidiText.h"

#include "controllers/InventoryController.h"
#include "core/Commons.h"
#include "core/ConfirmThenAct.h"
#include "core/ControllerRegistry.h"
#include "core/Feedback.h"
#include "ui/inventory/UpdateInventory.h"
#include "ui/shell/OverlayDialog.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/ExportButton.h"
#include "ui/widgets/FormKit.h"
#include "ui/widgets/RecordTable.h"
#include "ui/widgets/RowMenu.h"
#include "ui/widgets/RowMenuIcon.h"

#include <QAction>
#include <QCoro/QCoroSignal>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The update dialog closed with its close icon: the only way that reloads the table.
constexpr int kClosedWithUpdate = 2;

// A linear search by id that gives the index or -1. The comparison is against an optional id, so
// an item without one never matches and its menu actions do nothing.
qsizetype positionOf(const QList<Inventory>& items, const QString& id)
{
    const auto it = std::find_if(items.begin(), items.end(), [&id](const Inventory& i) { return i.id == id; });
    return it == items.end() ? -1 : it - items.begin();
}

} // namespace

ViewInventory::ViewInventory(QWidget* parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::findOrPut<InventoryController>())
{
    setObjectName(QStringLiteral("ViewInventory"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    QWidget* card = FormKit::card(this, QStringLiteral("viewInventoryCard"));
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    m_table = new RecordTable({QStringLiteral("No."), QStringLiteral("Product Name"), QStringLiteral("Purchase Price"),
                               QStringLiteral("Selling Price"), QStringLiteral("Items Left"),
                               QStringLiteral("Added Date"), QString()},
                              card);
    m_table->view()->setAccessibleName(QStringLiteral("Inventory"));
    column->addWidget(m_table);
    auto* exportRow = new QHBoxLayout;
    exportRow->addStretch();
    exportRow->addWidget(m_table->makeExportButton(
        [] { return QStringLiteral("View Inventory ") + Commons::getCurrentDate(); }, {2, 3}));
    // Inserted at index 0 so the export row sits above the table.
    column->insertLayout(0, exportRow);
    connect(m_table, &RecordTable::menuRequested, this, &ViewInventory::openRowMenu);
    loadInventory();
}

ViewInventory::~ViewInventory() = default;

bool ViewInventory::isLoading() const
{
    return m_table->isLoading();
}

QCoro::Task<void> ViewInventory::loadInventory()
{
    QPointer<ViewInventory> self(this);
    const std::shared_ptr<InventoryController> controller = m_controller;
    // A failed fetch leaves items empty, so the table is cleared rather than kept; the guard
    // covers the widget being destroyed during the await.
    m_table->setLoading(true);
    QList<Inventory> items;
    try {
        items = co_await controller->fetchInventoryRecords();
    } catch (const std::exception&) {
        // The controller told the operator; the table shows what it has: nothing.
    }
    if (!self)
        co_return;
    m_items = std::move(items);
    showItems();
    m_table->setLoading(false);
    emit listLoaded();
}

void ViewInventory::showItems()
{
    QList<RecordTableModel::Row> rows;
    rows.reserve(m_items.size());
    int number = 0;
    for (const Inventory& item : m_items) {
        RecordTableModel::Row row;
        // Numbers count from 1 in list order, so the third item shows "3". An out-of-stock item
        // shows "Out of Stock" instead of its quantity, coloured red in column 4, the "Items Left"
        // column.
        row.cells = {QString::number(++number),
                     item.name.value_or(QString()),
                     item.purchase_price.value_or(QString()),
                     item.selling_price.value_or(QString()),
                     item.isOutOfStock() ? QStringLiteral("Out of Stock") : item.quantity.value_or(QString()),
                     item.added_date.value_or(QString()),
                     QString()};
        if (item.isOutOfStock())
            row.colours.insert(4, Theme::errorRed);
        rows.append(row);
    }
    m_table->setRows(std::move(rows));
}

void ViewInventory::openRowMenu(int row, const QPoint& globalPos)
{
    // The row must lie inside m_items; the id captured here is what the chosen action looks up
    // later.
    if (row < 0 || row >= m_items.size())
        return;
    const QString id = m_items.at(row).id.value_or(QString());
    RowMenu::popup(this, QStringLiteral("inventoryRowMenu"),
                   {{RowMenuIcon::icon(QStringLiteral("update")),
                     QStringLiteral("Update"),
                     QStringLiteral("update"),
                     {},
                     [this, id] { showUpdateDialog(id); }},
                    {RowMenuIcon::icon(QStringLiteral("delete")),
                     QStringLiteral("Delete"),
                     QStringLiteral("delete"),
                     {},
                     [this, id] { showDeleteDialog(id); }}},
                   globalPos);
}

QCoro::Task<void> ViewInventory::showUpdateDialog(QString id)
{
    const qsizetype at = positionOf(m_items, id);
    if (at < 0)
        co_return;
    QPointer<ViewInventory> self(this);
    QPointer<OverlayDialog> dialog = new OverlayDialog(window(), QStringLiteral("updateInventoryDialog"));
    dialog->card()->setAccessibleName(QStringLiteral("Update Inventory Item"));
    dialog->setCardStyle(16, 0, 0);
    dialog->setCardWidth(560);
    // The form edits a copy: a reload while the dialog is open cannot pull the item away.
    auto* form = new UpdateInventory(m_items.at(at));
    dialog->content()->addWidget(form);
    // Closing by the icon ends the dialog with kClosedWithUpdate, the only result that triggers
    // the reload below.
    connect(form, &UpdateInventory::closeRequested, dialog, [dialog] { dialog->done(kClosedWithUpdate); });
    dialog->open();
    // Awaiting the finished signal keeps this coroutine suspended for as long as the dialog is
    // open; self is checked afterwards because the view may be gone by then.
    const int result = co_await qCoro(dialog.data(), &OverlayDialog::finished);
    if (self && result == kClosedWithUpdate)
        co_await self->loadInventory();
}

QCoro::Task<void> ViewInventory::showDeleteDialog(QString id)
{
    const qsizetype at = positionOf(m_items, id);
    if (at < 0)
        co_return;
    QPointer<ViewInventory> self(this);
    const std::shared_ptr<InventoryController> controller = m_controller;
    const Feedback::Confirmation question
        = ConfirmThenAct::deletion(QStringLiteral("Delete Inventory Record?"),
                                   QStringLiteral("Are you sure you want to delete this Inventory ")
                                       + BidiText::isolate(m_items.at(at).name.value_or(QString())) + QLatin1Char('?'),
                                   ConfirmThenAct::TapOutside::Cancels);
    // A declined or cancelled question, a tap outside included, ends here with nothing sent.
    if (!co_await ConfirmThenAct::confirmed(question))
        co_return;
    const QString result = co_await controller->deleteInventory(id);
    // Only the reply "done" counts as deleted; any other reply leaves the table as it is.
    if (!self || result != QLatin1String("done"))
        co_return;
    // Looked up again: the list may have been reloaded while the question or the request was open.
    const qsizetype now = positionOf(self->m_items, id);
    if (now >= 0) {
        // Removing the item locally and rebuilding renumbers the rows: deleting item 2 of 5 makes
        // the old item 3 show "2".
        self->m_items.removeAt(now);
        self->showItems();
    }
}
