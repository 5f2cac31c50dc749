/*
 * Lists the administration menu's three tiles and lays them out through SectionMenu in one centred
 * column with the default tile style. Each tile carries a key, a label, a heading, two icon paths,
 * a flag and a function that makes the screen it opens.
 */
#include "desk/AdminSubScreen.h"

#include "ui/admin/AllAdmins.h"
#include "ui/admin/MakeSubAdmin.h"
#include "ui/admin/UpdateSuperAdminPassword.h"

QList<MenuTile> AdminSubScreen::table()
{
    const QString icons = QStringLiteral("lib/assets/icons/");
    // The third label breaks its line with "\n", while its heading stays on one line.
    return {
        {"1", "Add New Admin", "Add New Admin", icons + "addadmingray.svg", icons + "addadmingray.svg", false,
         [] { return new MakeSubAdmin; }},
        {"2", "All Admins", "All Admins", icons + "alladminsred.svg", icons + "allAdminsGray.png", false,
         [] { return new AllAdmins; }},
        {"3", "Update Super Admin\nPassword", "Update Super Admin Password", icons + "updatesuperadminpasswordgray.svg",
         icons + "updatesuperadminpasswordgray.svg", false, [] { return new UpdateSuperAdminPassword; }},
    };
}

AdminSubScreen::AdminSubScreen(UpdateRightSideView updateRightSideView, QWidget* parent)
    : SectionMenu(std::move(updateRightSideView), parent)
{
    setObjectName(QStringLiteral("AdminSubScreen"));
    buildColumn(table(), HoverTile::Style{}, Column::Centred);
}
