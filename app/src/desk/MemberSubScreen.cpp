/*
 * Builds the members menu by hand. A card, centred vertically between two stretches, holds one row
 * of tiles in the IconColumn look. windowResized keeps every tile at a third of the window's
 * height, never below 160 pixels. Both tiles open the same members page, each on a different tab.
 */
#include "desk/MemberSubScreen.h"

#include "ui/members/AddNewStudent.h"
#include "ui/shell/Theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

QList<MenuTile> MemberSubScreen::table()
{
    const QString icons = QStringLiteral("lib/assets/icons/");
    // Both open the members page, on its "Add New Member" ("0") or "View Members" ("1") tab.
    return {
        {"1", "Add New Member", QString(), icons + "addNewMemberIconWhite.svg", icons + "addNewMemberIconGray.svg",
         false, [] { return new AddNewStudent(QStringLiteral("0")); }},
        {"2", "View Members", QString(), icons + "ViewMembersIconWhite.svg", icons + "ViewMembersIconGray.svg", false,
         [] { return new AddNewStudent(QStringLiteral("1")); }},
    };
}

MemberSubScreen::MemberSubScreen(UpdateRightSideView updateRightSideView, QWidget* parent)
    : SectionMenu(std::move(updateRightSideView), parent)
{
    setObjectName(QStringLiteral("MemberSubScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 0, 48, 24);
    outer->addStretch();
    auto* card = makeCard(this);
    outer->addWidget(card);
    outer->addStretch();
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(16);

    HoverTile::Style style;
    style.look = HoverTile::Look::IconColumn;
    style.iconSize = 50;
    style.idleText = Theme::slate400;
    style.border = Theme::slate400;
    for (const MenuTile& entry : table())
        if (isShown(entry))
            row->addWidget(makeTile(entry, style, card), 1);
}

void MemberSubScreen::windowResized(const QSize& windowSize)
{
    for (auto* tile : tiles())
        tile->setFixedHeight(qMax(160, windowSize.height() / 3));
}
