#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

class InventoryController;

// Enter a new stock item: name, purchase and selling price, quantity, and today's date.
class AddInventory : public QWidget
{
    Q_OBJECT
public:
    explicit AddInventory(QWidget* parent = nullptr);

    // "Add Inventory": the form check, then the request under the progress indicator.
    QCoro::Task<void> addInventory();

    InventoryController& controller() const { return *m_controller; }

private:
    std::shared_ptr<InventoryController> m_controller;
};
