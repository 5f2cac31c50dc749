#pragma once

#include "ui/widgets/SectionMenu.h"

// The stock section's menu: add an item, view the stock. It works like the expenses menu.
class InventorySubScreen : public SectionMenu
{
    Q_OBJECT
public:
    explicit InventorySubScreen(UpdateRightSideView updateRightSideView, QWidget* parent = nullptr);

    static QList<MenuTile> table();
};
