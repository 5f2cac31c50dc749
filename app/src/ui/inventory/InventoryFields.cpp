#include "ui/inventory/InventoryFields.h"

#include "controllers/InventoryController.h"
#include "ui/members/MemberFormParts.h"
#include "ui/widgets/Textformfield1.h"

#include <QVBoxLayout>

InventoryFields::InventoryFields(InventoryController& c, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(MemberFormParts::field(this, QStringLiteral("Product Name"), c.name));
    column->addWidget(MemberFormParts::field(this, QStringLiteral("Product Purchase Price"), c.purchasePrice));
    column->addWidget(MemberFormParts::field(this, QStringLiteral("Product Selling Price"), c.sellingPrice));
    column->addWidget(MemberFormParts::field(this, QStringLiteral("Product Quantity"), c.quantity));
    column->addWidget(MemberFormParts::field(this, QStringLiteral("Date"), c.date, true));
}
