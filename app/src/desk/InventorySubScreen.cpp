/*
 * Lists the stock menu's two tiles and lays them out as one centred column with the default tile
 * style. Neither tile sets its sixth field.
 */
#include "desk/InventorySubScreen.h"

#include "ui/inventory/AddInventory.h"
#include "ui/inventory/ViewInventory.h"

QList<MenuTile> InventorySubScreen::table()
{
    const QString icons = QStringLiteral("lib/assets/icons/");
    // The second tile gives the same path for both of its icons.
    return {
        {"1", "Add New Inventory", "Add Inventory", icons + "addInventoryred.png", icons + "addinventoryGray.png",
         false, [] { return new AddInventory; }},
        {"2", "View Inventory", "View Inventory", icons + "viewinventory.png", icons + "viewinventory.png", false,
         [] { return new ViewInventory; }},
    };
}

InventorySubScreen::InventorySubScreen(UpdateRightSideView updateRightSideView, QWidget* parent)
    : SectionMenu(std::move(updateRightSideView), parent)
{
    setObjectName(QStringLiteral("InventorySubScreen"));
    buildColumn(table(), HoverTile::Style{}, Column::Centred);
}
