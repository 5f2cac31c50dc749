#pragma once

#include "records/Inventory.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <memory>

class InventoryController;
class RecordTable;

// Every stock item of the gym in a table, with a row menu to update an item (in a dialog) or
// delete it. Loads when opened.
class ViewInventory : public QWidget
{
    Q_OBJECT
public:
    explicit ViewInventory(QWidget* parent = nullptr);
    ~ViewInventory() override;

    QCoro::Task<void> loadInventory();
    // The update dialog for the item with this id; reloads when closed with the close icon.
    QCoro::Task<void> showUpdateDialog(QString id);
    QCoro::Task<void> showDeleteDialog(QString id);
    // The row menu of `row` at `globalPos` (Update, Delete).
    void openRowMenu(int row, const QPoint& globalPos);

    const QList<Inventory>& items() const { return m_items; }
    RecordTable* table() const { return m_table; }
    bool isLoading() const;

signals:
    // Each finished load (for tests that wait for the table).
    void listLoaded();

private:
    void showItems();

    std::shared_ptr<InventoryController> m_controller;
    QList<Inventory> m_items;
    RecordTable* m_table;
};
