/*
 * Lists the sales and expenses menu's five tiles and lays them out in one column built with
 * Column::EqualShare. This differs from the Column::Centred layout of the admin, attendance and
 * inventory menus.
 */
#include "desk/ExpencesSubScreen.h"

#include "ui/expenses/AddExpenceScreen.h"
#include "ui/expenses/ProfitLossScreen.h"
#include "ui/expenses/ViewExpences.h"
#include "ui/sales/AddProductSale.h"
#include "ui/sales/ViewSalesByMonth.h"

QList<MenuTile> ExpencesSubScreen::table()
{
    const QString icons = QStringLiteral("lib/assets/icons/");
    // Tiles 2 to 5 set the sixth field, the one feeTile passes as superAdminOnly; only "Add
    // Product Sale" leaves it false.
    return {
        {"1", "Add Product Sale", "Add Product Sale", icons + "addproductsalered.png", icons + "addproductsale.png",
         false, [] { return new AddProductSale; }},
        {"2", "View Sales", "View Sales", icons + "viewproductsalered.png", icons + "viewproductsale.png", true,
         [] { return new ViewSalesByMonth; }},
        {"3", "Add Expence", "Add Expence", icons + "addexpencered.svg", icons + "addexpencegray.svg", true,
         [] { return new AddExpenceScreen; }},
        {"4", "View Expences", "View Expences", icons + "viewexpencered.svg", icons + "viewexpencegray.svg", true,
         [] { return new ViewExpences; }},
        {"5", "Monthly Statistics", "Monthly Statistics", icons + "viewprofilechartred.svg",
         icons + "viewprofilechartgray.svg", true, [] { return new ProfitLossScreen; }},
    };
}

ExpencesSubScreen::ExpencesSubScreen(UpdateRightSideView updateRightSideView, QWidget* parent)
    : SectionMenu(std::move(updateRightSideView), parent)
{
    setObjectName(QStringLiteral("ExpencesSubScreen"));
    buildColumn(table(), HoverTile::Style{}, Column::EqualShare);
}
