/*
 * Lists the admin section's three menu tiles and lays them out as one centred column through the
 * SectionMenu base; each tile's action is notAvailable called with that tile's title.
 */
#include "ui/menus/AdminSubScreen.h"

QList<MenuTile> AdminSubScreen::table()
{
    const QString icons = QStringLiteral("lib/assets/icons/");
    return {
        {"1", "Add New Admin", "Add New Admin", icons + "addadmingray.svg", icons + "addadmingray.svg", false,
         notAvailable("Add New Admin")},
        {"2", "All Admins", "All Admins", icons + "alladminsred.svg", icons + "allAdminsGray.png", false,
         notAvailable("All Admins")},
        {"3", "Update Super Admin\nPassword", "Update Super Admin Password", icons + "updatesuperadminpasswordgray.svg",
         icons + "updatesuperadminpasswordgray.svg", false, notAvailable("Update Super Admin Password")},
    };
}

AdminSubScreen::AdminSubScreen(UpdateRightSideView updateRightSideView, QWidget* parent)
    : SectionMenu(std::move(updateRightSideView), parent)
{
    setObjectName(QStringLiteral("AdminSubScreen"));
    // table() builds a fresh list on each call; here it is built once, and the tiles get the
    // default HoverTile style.
    buildColumn(table(), HoverTile::Style{}, Column::Centred);
}
