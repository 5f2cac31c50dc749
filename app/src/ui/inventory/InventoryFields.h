#pragma once

#include <QWidget>

class InventoryController;

// The five fields the add form and the update dialog share, bound to the controller's texts:
// "Product Name", "Product Purchase Price", "Product Selling Price", "Product Quantity" and the
// read-only "Date". Inputs are named "field_<label>".
class InventoryFields : public QWidget
{
    Q_OBJECT
public:
    InventoryFields(InventoryController& controller, QWidget* parent = nullptr);
};
