#pragma once

#include "ui/widgets/SectionMenu.h"

#include <QList>
#include <QPointer>

// The members section's menu: two large tiles side by side that open the members page on its
// "add" or its "list" tab. They leave the heading "Members" as it is.
class MemberSubScreen : public SectionMenu
{
    Q_OBJECT
public:
    explicit MemberSubScreen(UpdateRightSideView updateRightSideView, QWidget* parent = nullptr);

    static QList<MenuTile> table();

protected:
    void windowResized(const QSize& windowSize) override;
};
