#pragma once

#include "ui/widgets/SectionMenu.h"

// The sales and expenses section's menu. Plain admins see only "Add Product Sale"; the other
// places stay empty for them.
class ExpencesSubScreen : public SectionMenu
{
    Q_OBJECT
public:
    explicit ExpencesSubScreen(UpdateRightSideView updateRightSideView, QWidget* parent = nullptr);

    static QList<MenuTile> table();
};
