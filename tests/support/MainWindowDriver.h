#pragma once

#include "ui/main/MainScreen.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QtTest>

// The desk's main window as the operator goes through it, for the cases that show screens inside
// it and take their pictures:
//
//   MainScreen* main = MainWindowDriver::open(QSize(1366, 768));
//   QVERIFY(main);
//   QWidget* window = Navigator::instance().window();
//   auto* dues = MainWindowDriver::openTile<FeeSubScreen, PendingDueFeeRecords>(main, 2, "7");
//   QVERIFY(dues);
//   MainWindowDriver::shoot(window, "fees-pending-dues.png", {dues->view()});
//
// With ZENTARA_SCREENSHOT_DIR set, shoot() saves the pictures in that folder.
class MainWindowDriver
{
public:
    // A new main screen pushed on the Navigator, its window resized to `size` and shown; nullptr
    // when the window was not exposed.
    static MainScreen* open(const QSize& size);

    // Chooses entry `option` of the side menu, then the tile `key` of the section menu it shows,
    // a `Menu`; the screen the tile opened when it is a `Screen`, else nullptr.
    template <typename Menu, typename Screen>
    static Screen* openTile(MainScreen* main, int option, const QString& key)
    {
        main->onOptionClick(option);
        auto* menu = qobject_cast<Menu*>(main->rightSideView());
        if (!menu)
            return nullptr;
        QTest::mouseClick(menu->tile(key), Qt::LeftButton);
        return qobject_cast<Screen*>(main->rightSideView());
    }

    // Lets `window` settle for `settleMs`, fails the running test for each of `unclipped` that does
    // not lie wholly inside it, and saves its picture as `picture` (none when empty).
    static void shoot(QWidget* window, const QString& picture, const QList<QWidget*>& unclipped = {},
                      int settleMs = 100);

    // The picture of `window` saved as `picture` in ZENTARA_SCREENSHOT_DIR, when that is set.
    static void savePicture(QWidget* window, const QString& picture);

    // Every text in `window` that the operator cannot read whole, one line each ("QLabel
    // feeAmount: 'Rs 12,500' clipped"): a label, button or column heading too small for its text,
    // cut off by what holds it (sideways, or at all outside a scrolling list) or covered by a
    // neighbour, and any text drawn shortened with "…". A text shortened on purpose passes when
    // its widget or row gives the whole text as its tooltip.
    static QStringList cutTexts(QWidget* window);

    // Waits until `window` shows no loading spinner or progress indicator (at most `timeoutMs`).
    static bool waitUntilLoaded(QWidget* window, int timeoutMs = 30000);
};
