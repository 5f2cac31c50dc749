#pragma once

#include "ui/widgets/SectionMenu.h"

// The attendance section's menu: marking attendance, a member's month, the attendees of a day.
class AttendanceSubScreen : public SectionMenu
{
    Q_OBJECT
public:
    explicit AttendanceSubScreen(UpdateRightSideView updateRightSideView, QWidget* parent = nullptr);

    static QList<MenuTile> table();
};
