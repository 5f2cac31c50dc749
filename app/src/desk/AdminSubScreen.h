#pragma once

#include "ui/widgets/SectionMenu.h"

// The administration section's menu (super-admin only): add an admin, all admins, and the
// super-admin's own credentials.
class AdminSubScreen : public SectionMenu
{
    Q_OBJECT
public:
    explicit AdminSubScreen(UpdateRightSideView updateRightSideView, QWidget* parent = nullptr);

    static QList<MenuTile> table();
};
