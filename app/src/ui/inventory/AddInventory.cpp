/*
 * Builds the add-stock form around the registry's InventoryController. The date is set to today,
 * the shared fields edit the controller's values, and both the button and Enter in the quantity
 * field run addInventory().
 */
#include "ui/inventory/AddInventory.h"

#include "controllers/InventoryController.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "ui/inventory/InventoryFields.h"
#include "ui/widgets/FormKit.h"

#include <QPushButton>
#include <QVBoxLayout>

AddInventory::AddInventory(QWidget* parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::findOrPut<InventoryController>())
{
    setObjectName(QStringLiteral("AddInventory"));
    m_controller->date.set(Commons::getCurrentDate());

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    QWidget* card = FormKit::card(this, QStringLiteral("addInventoryCard"));
    card->setMaximumWidth(720);
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch();

    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(32, 28, 32, 28);
    column->setSpacing(18);
    column->addWidget(new InventoryFields(*m_controller, card));
    auto* button = static_cast<QPushButton*>(
        FormKit::primaryButton(card, QStringLiteral("Add Inventory"), QStringLiteral("addInventoryButton")));
    column->addWidget(button, 0, Qt::AlignHCenter);
    connect(button, &QPushButton::clicked, this, [this] { addInventory(); });
    FormKit::submitOnEnter(this, QStringLiteral("Product Quantity"), button);
    card->setMinimumWidth(560);
}

QCoro::Task<void> AddInventory::addInventory()
{
    const std::shared_ptr<InventoryController> c = m_controller;
    // checkForm returns a refusal when a value is unacceptable; its title and message go to a
    // dialog and no request is sent. Otherwise the controller's current values, with the date, are
    // sent.
    if (const auto refusal = InventoryController::checkForm(c->name, c->purchasePrice, c->sellingPrice, c->quantity)) {
        Commons::showCommonDialog(refusal->title, refusal->message);
        co_return;
    }
    co_await c->addInventoryItem(c->name, c->purchasePrice, c->sellingPrice, c->quantity, c->date);
}
