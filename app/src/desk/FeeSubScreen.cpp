/*
 * Builds the fee menu by hand instead of through SectionMenu::buildColumn. A card holds two
 * columns side by side, filled from leftColumn and rightColumn, with every tile in the arrow-row
 * look. feeTile fills the fields shared by every fee tile, and opens makes a factory for a screen
 * type. Entries that isShown turns down stay as half-height blank places, and the right column
 * ends in one full blank place, so both columns count six places and their places line up.
 */
#include "desk/FeeSubScreen.h"

#include "ui/fees/AddFeeRecord.h"
#include "ui/fees/CheckFeeRecords.h"
#include "ui/fees/ClearPendingDueFeeRecords.h"
#include "ui/fees/DailyCollectedFeeRecord.h"
#include "ui/fees/MonthlyCollectedFeeRecords.h"
#include "ui/fees/OverdueMonthsScreen.h"
#include "ui/fees/PendingDueFeeRecords.h"
#include "ui/fees/ResetGymFee.h"
#include "ui/fees/Showpendingfee.h"
#include "ui/fees/TodayFeePayingStudents.h"
#include "ui/fees/UpdateComingFeeDate.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// A tile without a screen yet opens "Not available yet".
MenuTile feeTile(const char* key, const char* label, const char* heading, bool superAdminOnly,
                 ScreenFactory screen = {})
{
    // The key, label and heading arrive as Latin-1 C strings; the two icon paths are the same for
    // every fee tile.
    return {QString::fromLatin1(key),
            QString::fromLatin1(label),
            QString::fromLatin1(heading),
            QStringLiteral("lib/assets/icons/forwardCircleIconWhite.svg"),
            QStringLiteral("lib/assets/icons/forwardCircleIconGary.svg"),
            superAdminOnly,
            screen ? std::move(screen) : SectionMenu::notAvailable(QString::fromLatin1(heading))};
}

// Equal to a lambda returning new Screen; each call of the factory makes a new widget.
template <typename Screen>
ScreenFactory opens()
{
    return [] { return new Screen; };
}

} // namespace

QList<MenuTile> FeeSubScreen::leftColumn()
{
    // Key "11" takes the left column's sixth place after "5"; the right column holds keys "6" to
    // "10".
    return {
        feeTile("1", "Add Fee Record", "Add Fee Record", false, [] { return new AddFeeRecord; }),
        feeTile("2", "Member Fee Records", "Fee Records", false, [] { return new CheckFeeRecords; }),
        feeTile("3", "Track Monthly Fee", "Track Monthly Fee", false, opens<Showpendingfee>()),
        feeTile("4", "Daily collected Fee", "Daily Collected Fee", true, opens<DailyCollectedFeeRecord>()),
        feeTile("5", "Monthly collected Fee", "Monthly Collected Fee", true, opens<MonthlyCollectedFeeRecords>()),
        feeTile("11", "Overdue Months", "Overdue Months", true, opens<OverdueMonthsScreen>()),
    };
}

QList<MenuTile> FeeSubScreen::rightColumn()
{
    return {
        feeTile("6", "Today Fee payer", "Today Fee Payers", false, opens<TodayFeePayingStudents>()),
        feeTile("7", "Pending Dues Records", "Pending Dues Records", false, opens<PendingDueFeeRecords>()),
        feeTile("8", "Cleared Dues Records", "Cleared Dues Records", true, opens<ClearPendingDueFeeRecords>()),
        feeTile("9", "Update Next Fee Date", "Update Next Fee Date", true, [] { return new UpdateComingFeeDate; }),
        feeTile("10", "Update Fee", "Update Fee", true, [] { return new ResetGymFee; }),
    };
}

FeeSubScreen::FeeSubScreen(UpdateRightSideView updateRightSideView, QWidget* parent)
    : SectionMenu(std::move(updateRightSideView), parent)
{
    setObjectName(QStringLiteral("FeeSubScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 24, 24);
    auto* card = makeCard(this);
    outer->addWidget(card);
    auto* columns = new QHBoxLayout(card);
    columns->setContentsMargins(24, 24, 24, 24);
    columns->setSpacing(24);

    HoverTile::Style style;
    style.look = HoverTile::Look::ArrowRow;
    style.fontSize = 18.5;
    style.iconSize = 42;

    // A place is two stretch units; a hidden tile leaves one (half the height). Tiles and empty
    // places share their size rules and ignore their natural heights, so both columns divide the
    // height alike and their tiles stand in line.
    const auto sized = [](QWidget* place, int stretch) {
        place->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        // Stretch 2 gives a tile 56 to 110 pixels and stretch 1 gives a blank place 28 to 55, so a
        // hidden tile keeps half a shown tile's room.
        place->setMinimumHeight(28 * stretch);
        place->setMaximumHeight(55 * stretch);
        return place;
    };
    const auto buildColumn = [&](const QList<MenuTile>& table, bool trailingEmptyPlace) {
        auto* column = new QVBoxLayout;
        column->setSpacing(16);
        for (const MenuTile& entry : table) {
            // If isShown turns down the flagged tiles, the left column is 2+2+2+1+1+1 = 9 and the
            // right is 2+2+1+1+1 plus the trailing 2 = 9. With equal totals and six items each,
            // the places stay level.
            if (!isShown(entry)) {
                column->addWidget(sized(new QWidget(card), 1), 1);
                continue;
            }
            column->addWidget(sized(makeTile(entry, style, card), 2), 2);
        }
        if (trailingEmptyPlace)
            column->addWidget(sized(new QWidget(card), 2), 2);
        // Both columns get stretch 1, so they split the card's width evenly.
        columns->addLayout(column, 1);
    };
    buildColumn(leftColumn(), false);
    buildColumn(rightColumn(), true);
}

// Left empty: the tiles' heights come from the stretch and size rules set in the constructor, not
// from the window size.
void FeeSubScreen::windowResized(const QSize&)
{
    // Tiles fill their column's width.
}
