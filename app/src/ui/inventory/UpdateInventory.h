#pragma once

#include "records/Inventory.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

class InventoryController;

// The content of the update dialog over the stock table: the item's texts in the shared fields,
// "Update Inventory Item" with a close icon, and "Update Inventory". The dialog stays open after
// an update; the close icon asks to close it with the list reloaded.
class UpdateInventory : public QWidget
{
    Q_OBJECT
public:
    explicit UpdateInventory(Inventory item, QWidget* parent = nullptr);

    QCoro::Task<void> updateInventory();
    const Inventory& item() const { return m_item; }

signals:
    void closeRequested();

private:
    Inventory m_item;
    std::shared_ptr<InventoryController> m_controller;
};
