#pragma once

#include "ui/widgets/SectionMenu.h"

// The fees section's menu: two columns of six places. Tiles for the super-admin only leave an
// empty place of half the height for other admins; the last place on the right is always empty.
class FeeSubScreen : public SectionMenu
{
    Q_OBJECT
public:
    explicit FeeSubScreen(UpdateRightSideView updateRightSideView, QWidget* parent = nullptr);

    // Left column, then right column; the right column's sixth place is always empty.
    static QList<MenuTile> leftColumn();
    static QList<MenuTile> rightColumn();

protected:
    void windowResized(const QSize& windowSize) override;
};
