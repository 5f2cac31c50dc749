/*
 * Stacks the five inventory inputs, each built by FormKit::field over one of the controller's
 * values, with no outer margins so that the add form and the update dialog set the spacing around
 * them.
 */
#include "ui/inventory/InventoryFields.h"

#include "controllers/InventoryController.h"
#include "ui/widgets/FormKit.h"
#include "ui/widgets/Textformfield1.h"

#include <QVBoxLayout>

InventoryFields::InventoryFields(InventoryController& c, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(FormKit::field(this, QStringLiteral("Product Name"), c.name));
    column->addWidget(FormKit::field(this, QStringLiteral("Product Purchase Price"), c.purchasePrice));
    column->addWidget(FormKit::field(this, QStringLiteral("Product Selling Price"), c.sellingPrice));
    column->addWidget(FormKit::field(this, QStringLiteral("Product Quantity"), c.quantity));
    column->addWidget(FormKit::field(this, QStringLiteral("Date"), c.date, true));
}
