/*
 * Shared base of the section menus. A subclass calls buildColumn with its table of MenuTile
 * entries. Each entry the admin may see becomes a HoverTile, and all tiles watch the one hover
 * key. Clicking a tile calls open, which sets the heading, builds the entry's screen and hands it
 * to the main screen's callback. Tile widths follow the window on every resize and show through
 * the overridable windowResized.
 */
#include "ui/widgets/SectionMenu.h"

#include "core/Commons.h"
#include "ui/shell/ErrorView.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/NotAvailableView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <exception>

SectionMenu::SectionMenu(UpdateRightSideView updateRightSideView, QWidget* parent)
    : QWidget(parent)
    , m_hoverKey(std::make_shared<Observable<QString>>(QStringLiteral("0")))
    , m_updateRightSideView(std::move(updateRightSideView))
{}

QStringList SectionMenu::tileTexts() const
{
    QStringList texts;
    for (auto* tile : m_tiles)
        texts << tile->text();
    return texts;
}

HoverTile* SectionMenu::tile(const QString& key) const
{
    for (auto* tile : m_tiles)
        if (tile->key() == key)
            return tile;
    return nullptr;
}

bool SectionMenu::isShown(const MenuTile& tile)
{
    // The admin check runs when each tile is built, so the set of tiles is fixed after
    // buildColumn.
    return !tile.superAdminOnly || Commons::isSuperAdmin();
}

ScreenFactory SectionMenu::notAvailable(const QString& title)
{
    // Each call of the factory builds a fresh view.
    return [title] { return new NotAvailableView(title); };
}

HoverTile* SectionMenu::makeTile(const MenuTile& entry, const HoverTile::Style& style, QWidget* parent)
{
    auto* tile = new HoverTile(entry.key, entry.text, entry.highlightedIcon, entry.idleIcon, style, m_hoverKey, parent);
    // The entry is copied into the handler, so the tile keeps its screen factory after the table
    // is gone.
    connect(tile, &QAbstractButton::clicked, this, [this, entry] { open(entry); });
    m_tiles.append(tile);
    return tile;
}

QFrame* SectionMenu::makeCard(QWidget* parent)
{
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("menuCard"));
    Theme::mark(card, "role", QStringLiteral("card"));
    return card;
}

void SectionMenu::open(const MenuTile& tile)
{
    if (!tile.heading.isEmpty())
        Commons::headingText().set(tile.heading);
    QWidget* screen = nullptr;
    try {
        // Without a factory, a not-available view is titled with the heading, or with the tile's
        // text when the heading is empty.
        screen = tile.screen ? tile.screen() : new NotAvailableView(tile.heading.isEmpty() ? tile.text : tile.heading);
    } catch (const std::exception& error) {
        // A screen that cannot be built says why in its place; the frame stays usable.
        screen = new ErrorView(QString::fromUtf8(error.what()));
    }
    // The heading has already been set. Without a callback nothing would own the screen, so it is
    // deleted.
    if (m_updateRightSideView)
        m_updateRightSideView(screen);
    else
        delete screen;
}

void SectionMenu::buildColumn(const QList<MenuTile>& table, const HoverTile::Style& style, Column column)
{
    // The layout is installed on this widget, which can hold only one, so a menu builds its column
    // once.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 24, 24);
    auto* card = makeCard(this);
    outer->addWidget(card);
    auto* places = new QVBoxLayout(card);
    places->setContentsMargins(24, 24, 24, 24);
    // Centred puts stretches above and below the group. In EqualShare every place has stretch 1,
    // so four entries with one hidden each get a quarter of the height.
    places->setSpacing(column == Column::Centred ? 24 : 16);
    if (column == Column::Centred)
        places->addStretch();
    for (const MenuTile& entry : table) {
        if (!isShown(entry)) {
            if (column == Column::EqualShare)
                places->addStretch(1);
            continue;
        }
        auto* tile = makeTile(entry, style, card);
        if (column == Column::Centred) {
            tile->setFixedHeight(100);
            places->addWidget(tile, 0, Qt::AlignHCenter);
        } else {
            tile->setMinimumHeight(56);
            tile->setMaximumHeight(120);
            places->addWidget(tile, 1, Qt::AlignHCenter);
        }
    }
    if (column == Column::Centred)
        places->addStretch();
}

void SectionMenu::windowResized(const QSize& windowSize)
{
    for (auto* tile : m_tiles)
        tile->setFixedWidth(qMax(240, windowSize.width() / 3));
}

void SectionMenu::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The window's size is used, not the menu's own, because the tiles are sized after the window.
    windowResized(window()->size());
}

void SectionMenu::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    windowResized(window()->size());
}
