// The six section menus: their tiles per admin type, the shared hover highlight, and what a tap
// does (heading, then the tile's screen in place of the menu).

#include "core/Commons.h"
#include "desk/AdminSubScreen.h"
#include "desk/AttendanceSubScreen.h"
#include "desk/ExpencesSubScreen.h"
#include "desk/FeeSubScreen.h"
#include "desk/InventorySubScreen.h"
#include "desk/MemberSubScreen.h"
#include "ui/widgets/AssetIcon.h"
#include "ui/widgets/NotAvailableView.h"

#include <QEnterEvent>
#include <QtTest>

#include <functional>
#include <memory>

using MenuFactory = std::function<SectionMenu*(UpdateRightSideView)>;
// Registers the factory type with the meta-type system so a data row can carry it in a QTest
// column and QFETCH can read it back.
Q_DECLARE_METATYPE(MenuFactory)

namespace {

template <typename Menu>
MenuFactory factory()
{
    // Each call builds a fresh menu of the given type, moving the callback it is given into the
    // constructor. The caller owns the returned menu.
    return [](UpdateRightSideView update) -> SectionMenu* { return new Menu(std::move(update)); };
}

// Replaces the signed-in admin with one of the given type. A menu reads the type when it is built,
// so this must run before the factory is called. In the rows below, type "1" marks the super-admin
// rows and "0" the admin rows.
void setAdminType(const QString& type)
{
    Admin admin;
    admin.name = QStringLiteral("Bilal");
    admin.type = type;
    admin.username = QStringLiteral("bilal");
    Commons::setAdmin(admin);
}

void enter(QWidget* tile)
{
    // The local point (5, 5) lies just inside the tile's top-left corner. Both global arguments
    // are that same point mapped to the screen.
    QEnterEvent event(QPointF(5, 5), tile->mapToGlobal(QPointF(5, 5)), tile->mapToGlobal(QPointF(5, 5)));
    // sendEvent delivers the event at once, so the next line can check the highlight without
    // running the event loop.
    QCoreApplication::sendEvent(tile, &event);
}

void leave(QWidget* tile)
{
    // A plain Leave event carries no position, so no real cursor has to move.
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(tile, &event);
}

} // namespace

class tst_SectionMenus : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function. Each test starts with gym id 7, a type "1" admin and the
    // heading "Section", and a test that needs another admin type calls setAdminType after this.
    void init()
    {
        // The screens the tiles open read the signed-in gym.
        Subscriber gym;
        gym.id = QStringLiteral("7");
        Commons::setSubscriber(gym);
        setAdminType(QStringLiteral("1"));
        // The member row relies on this known heading to show that a tap can leave it unchanged.
        Commons::headingText().set(QStringLiteral("Section"));
    }

    // Each row gives a menu factory, an admin type and the captions expected, in order. A type "0"
    // admin sees 5 of the 11 fee tiles and 1 of the 5 sales tiles.
    void tilesPerAdminType_data()
    {
        QTest::addColumn<MenuFactory>("make");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("texts");
        const QStringList fees{
            "Add Fee Record",        "Member Fee Records",   "Track Monthly Fee", "Daily collected Fee",
            "Monthly collected Fee", "Overdue Months",       "Today Fee payer",   "Pending Dues Records",
            "Cleared Dues Records",  "Update Next Fee Date", "Update Fee"};
        QTest::newRow("fees, super-admin") << factory<FeeSubScreen>() << "1" << fees;
        QTest::newRow("fees, admin") << factory<FeeSubScreen>() << "0"
                                     << QStringList{"Add Fee Record", "Member Fee Records", "Track Monthly Fee",
                                                    "Today Fee payer", "Pending Dues Records"};
        const QStringList sales{"Add Product Sale", "View Sales", "Add Expence", "View Expences", "Monthly Statistics"};
        QTest::newRow("sales, super-admin") << factory<ExpencesSubScreen>() << "1" << sales;
        QTest::newRow("sales, admin") << factory<ExpencesSubScreen>() << "0" << QStringList{"Add Product Sale"};
        const QStringList attendance{"Mark Attendance", "Attendance Records", "View Attendees"};
        QTest::newRow("attendance, admin") << factory<AttendanceSubScreen>() << "0" << attendance;
        const QStringList members{"Add New Member", "View Members"};
        QTest::newRow("members, admin") << factory<MemberSubScreen>() << "0" << members;
        QTest::newRow("admin section") << factory<AdminSubScreen>() << "1"
                                       << QStringList{"Add New Admin", "All Admins", "Update Super Admin\nPassword"};
        QTest::newRow("inventory, admin")
            << factory<InventorySubScreen>() << "0" << QStringList{"Add New Inventory", "View Inventory"};
    }
    void tilesPerAdminType()
    {
        QFETCH(MenuFactory, make);
        QFETCH(QString, type);
        setAdminType(type);
        // An empty callback is passed because nothing is tapped here. The unique_ptr deletes the
        // menu at the end of each row.
        std::unique_ptr<SectionMenu> menu(make({}));
        QTEST(menu->tileTexts(), "texts");
        // Hover key "0" means no tile is hovered, the same value the hover test sees once the
        // pointer leaves the last tile.
        QCOMPARE(menu->hoverKey().value(), QStringLiteral("0"));
        for (auto* tile : menu->tiles()) {
            QVERIFY(!tile->isHighlighted());
            // Each idle icon must name an asset that exists. On failure the path is printed.
            QVERIFY2(AssetIcon::exists(tile->currentIcon()), qPrintable(tile->currentIcon()));
        }
    }

    void hoverHighlightsOnlyTheTileUnderThePointer()
    {
        // The admin type stays "1" from init, so the full sales list applies and keys "1" and "2"
        // are "Add Product Sale" and "View Sales".
        ExpencesSubScreen menu({});
        menu.resize(900, 700);
        // The menu is shown and exposed so that mapToGlobal in enter gives real screen points.
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        HoverTile* first = menu.tile("1");
        HoverTile* second = menu.tile("2");
        const QString idle = first->currentIcon();
        enter(first);
        QVERIFY(first->isHighlighted());
        QCOMPARE(first->currentIcon(), QStringLiteral("lib/assets/icons/addproductsalered.png"));
        QVERIFY(first->currentIcon() != idle);
        // Moving on: leave the first, enter the second.
        leave(first);
        enter(second);
        QVERIFY(!first->isHighlighted());
        QVERIFY(second->isHighlighted());
        QCOMPARE(menu.hoverKey().value(), QStringLiteral("2"));
        leave(second);
        QCOMPARE(menu.hoverKey().value(), QStringLiteral("0"));
        for (auto* tile : menu.tiles())
            QVERIFY(!tile->isHighlighted());
    }

    void tilesAreAThirdOfTheWindowWide()
    {
        AttendanceSubScreen menu({});
        // At a window width of 1200, each tile must be 400 wide, one third, and 100 high.
        menu.resize(1200, 700);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        for (auto* tile : menu.tiles()) {
            QCOMPARE(tile->width(), 400);
            QCOMPARE(tile->height(), 100);
        }
    }

    // Keys are the 1-based positions of the tiles in the super-admin lists, since init sets type
    // "1". For example, fee key "6" is the sixth of eleven tiles, "Today Fee payer", and its
    // expected heading is spelled "Today Fee Payers".
    void tapSetsTheHeadingAndShowsTheScreen_data()
    {
        QTest::addColumn<MenuFactory>("make");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("heading");
        QTest::newRow("fee records") << factory<FeeSubScreen>() << "2"
                                     << "Fee Records";
        QTest::newRow("today fee payers") << factory<FeeSubScreen>() << "6"
                                          << "Today Fee Payers";
        QTest::newRow("monthly statistics") << factory<ExpencesSubScreen>() << "5"
                                            << "Monthly Statistics";
        QTest::newRow("add inventory") << factory<InventorySubScreen>() << "1"
                                       << "Add Inventory";
        QTest::newRow("admin password") << factory<AdminSubScreen>() << "3"
                                        << "Update Super Admin Password";
        QTest::newRow("view attendees") << factory<AttendanceSubScreen>() << "3"
                                        << "View Attendees";
        QTest::newRow("members keep the heading") << factory<MemberSubScreen>() << "2"
                                                  << "Section";
    }
    void tapSetsTheHeadingAndShowsTheScreen()
    {
        QFETCH(MenuFactory, make);
        QFETCH(QString, key);
        QList<QWidget*> shown;
        // The callback records every view the menu hands over. The menu is declared after shown,
        // so it is destroyed first and never calls into a list that is gone.
        std::unique_ptr<SectionMenu> menu(make([&shown](QWidget* view) { shown.append(view); }));
        menu->resize(900, 700);
        menu->show();
        QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
        QTest::mouseClick(menu->tile(key), Qt::LeftButton);
        QTEST(Commons::headingText().value(), "heading");
        // A single tap must hand over exactly one view, and that view must not be another section
        // menu.
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first()); // the tile's screen, or the stand-in until that screen is wired
        QVERIFY(!qobject_cast<SectionMenu*>(shown.first()));
        // The test deletes the views it collected.
        qDeleteAll(shown);
    }
};

// QTEST_MAIN creates the application object the widgets need and runs each private slot as a test.
// The moc include supplies the Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(tst_SectionMenus)
#include "tst_sectionmenus.moc"
