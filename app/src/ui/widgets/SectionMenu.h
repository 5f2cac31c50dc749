#pragma once

#include "core/Observable.h"
#include "ui/widgets/HoverTile.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QFrame;

// The main screen's operation that puts a view in place of the section menu.
using UpdateRightSideView = std::function<void(QWidget*)>;
// Builds the screen a tile opens. Wiring a tile to its screen is one line in the menu's table:
// `[] { return new AddFeeRecord; }` in place of `notAvailable(...)`.
using ScreenFactory = std::function<QWidget*()>;

// One entry of a section menu's table.
struct MenuTile
{
    QString key;             // the hover key ("1", "2", ...)
    QString text;            // as shown on the tile
    QString heading;         // the top bar's heading on tap; empty leaves it as it is
    QString highlightedIcon; // while pointed at
    QString idleIcon;
    bool superAdminOnly = false;
    ScreenFactory screen;
};

// What the six section menus share: the hover key their tiles watch, the super-admin filter and
// the tap that sets the heading and hands the tile's screen to the main screen.
class SectionMenu : public QWidget
{
    Q_OBJECT
public:
    explicit SectionMenu(UpdateRightSideView updateRightSideView, QWidget* parent = nullptr);

    const Observable<QString>& hoverKey() const { return *m_hoverKey; }
    // The tiles built for the signed-in admin, in table order.
    QList<HoverTile*> tiles() const { return m_tiles; }
    QStringList tileTexts() const;
    HoverTile* tile(const QString& key) const;

    // Sets the tile's heading (when it has one) and shows its screen in place of the menu.
    void open(const MenuTile& tile);

    // Whether the signed-in admin sees `tile`.
    static bool isShown(const MenuTile& tile);
    // A screen that says its section's screen is not part of the program yet.
    static ScreenFactory notAvailable(const QString& title);

protected:
    HoverTile* makeTile(const MenuTile& tile, const HoverTile::Style& style, QWidget* parent);
    // A white card with rounded corners for the tiles.
    QFrame* makeCard(QWidget* parent);

    enum class Column {
        Centred,    // tiles of a fixed height, one above the other, centred in the card
        EqualShare, // every place (a hidden tile's too) takes an equal share of the card's height
    };
    // The common menu: a white card filling the content area holding the tiles one above the
    // other, each a third of the window wide, text on the left and the icon in a badge on the right.
    // A tile the admin may not see leaves an empty place of the same share (EqualShare only).
    void buildColumn(const QList<MenuTile>& table, const HoverTile::Style& style, Column column);

    // Tiles sized after the window (a third of its width, ...) follow it here.
    // The default gives every tile a third of the window's width.
    virtual void windowResized(const QSize& windowSize);
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::shared_ptr<Observable<QString>> m_hoverKey;
    UpdateRightSideView m_updateRightSideView;
    QList<HoverTile*> m_tiles;
};
