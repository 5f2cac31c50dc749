/*
 * Builds the update dialog's content for one inventory item. The item's texts are loaded into the
 * shared InventoryController, the shared fields edit them, and "Update Inventory" or Enter in the
 * quantity field sends them under the item's id. The close icon only emits closeRequested, and
 * closing is left to whoever shows this widget.
 */
#include "ui/inventory/UpdateInventory.h"

#include "controllers/InventoryController.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "ui/inventory/InventoryFields.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/FormKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

UpdateInventory::UpdateInventory(Inventory item, QWidget* parent)
    : QWidget(parent)
    , m_item(std::move(item))
    , m_controller(ControllerRegistry::findOrPut<InventoryController>())
{
    setObjectName(QStringLiteral("UpdateInventory"));
    InventoryController& c = *m_controller;
    // The controller is shared with the add form, so its values are overwritten with this item's;
    // a missing value becomes empty text.
    c.name.set(m_item.name.value_or(QString()));
    c.purchasePrice.set(m_item.purchase_price.value_or(QString()));
    c.sellingPrice.set(m_item.selling_price.value_or(QString()));
    c.quantity.set(m_item.quantity.value_or(QString()));
    c.date.set(m_item.added_date.value_or(QString()));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 20, 28, 28);
    column->setSpacing(18);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Update Inventory Item"), this);
    title->setFont(Theme::font(20, 700));
    header->addWidget(title);
    header->addStretch();
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("closeUpdateInventory"));
    close->setText(QStringLiteral("\u2715"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setFont(Theme::font(18, 600));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    header->addWidget(close);
    column->addLayout(header);
    column->addWidget(new InventoryFields(c, this));
    auto* button = static_cast<QPushButton*>(
        FormKit::primaryButton(this, QStringLiteral("Update Inventory"), QStringLiteral("updateInventoryButton")));
    column->addWidget(button, 0, Qt::AlignHCenter);
    // Forwarded as a signal rather than closing anything here.
    connect(close, &QToolButton::clicked, this, &UpdateInventory::closeRequested);
    connect(button, &QPushButton::clicked, this, [this] { updateInventory(); });
    FormKit::submitOnEnter(this, QStringLiteral("Product Quantity"), button);
}

QCoro::Task<void> UpdateInventory::updateInventory()
{
    const std::shared_ptr<InventoryController> c = m_controller;
    // The same form check as when adding: a refusal shows its dialog and sends nothing. The id
    // comes from the copy taken at construction, and a missing id is sent as empty text.
    if (const auto refusal = InventoryController::checkForm(c->name, c->purchasePrice, c->sellingPrice, c->quantity)) {
        Commons::showCommonDialog(refusal->title, refusal->message);
        co_return;
    }
    co_await c->updateInventoryItem(m_item.id.value_or(QString()), c->name, c->purchasePrice, c->sellingPrice,
                                    c->quantity, c->date);
}
