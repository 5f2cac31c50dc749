// Every screen the menus open, on the demo gym in the smallest window the desk supports
// (1024x700): no label, button or column heading shows its text cut, clipped or covered.
#include "E2eFixture.h"

#include "desk/FeeSubScreen.h"
#include "support/FeedbackRecorder.h"
#include "support/MainWindowDriver.h"
#include "ui/fees/AddFeeRecord.h"
#include "ui/fees/CheckFeeRecords.h"
#include "ui/main/MainScreen.h"
#include "ui/shell/Navigator.h"
#include "ui/widgets/MemberSearch.h"
#include "ui/widgets/SectionMenu.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSet>
#include <QtTest>

class TestE2eWholeScreens : public QObject
{
    Q_OBJECT

    FeedbackRecorder feedback;
    E2eFixture desk;
    MainScreen* main = nullptr;

    // "Member Fee Records" -> "member-fee-records-1024x700.png"; a label on two lines reads as one.
    static QString pictureName(const QString& screen)
    {
        const QString words = screen.simplified().toLower();
        return QString(words).replace(QLatin1Char(' '), QLatin1Char('-')) + QStringLiteral("-1024x700.png");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(desk.start(E2eFixture::Gym::Demo));
        main = MainWindowDriver::open(QSize(1024, 700));
        QVERIFY(main);
    }
    void cleanupTestCase() { desk.stop(); }

    void everyScreenWhole_data()
    {
        QTest::addColumn<int>("option");
        QTest::newRow("Overview") << 0;
        QTest::newRow("Members") << 1;
        QTest::newRow("Fee") << 2;
        QTest::newRow("Attendance") << 3;
        QTest::newRow("Admin") << 4;
        QTest::newRow("Sale and Expence") << 5;
        QTest::newRow("Inventory") << 6;
        QTest::newRow("Notification") << 7;
        QTest::newRow("Contact us") << 8;
        QTest::newRow("Settings") << 9;
    }
    // A section's menu and each screen its tiles open, as the operator sees them after loading.
    // The service's demo notifications arrive on the first poll; their message is not the screen's.
    static void closeNotificationMessage(QWidget* window)
    {
        for (QLabel* title : window->findChildren<QLabel*>("dialogTitle"))
            if (title->isVisible() && title->text() == QLatin1String("New Notification"))
                if (auto* ok = title->parentWidget()->findChild<QPushButton*>("dialogOk"))
                    ok->click();
        QTest::qWait(50);
    }

    void everyScreenWhole()
    {
        QFETCH(int, option);
        QWidget* window = Navigator::instance().window();
        QVERIFY(window->size() == QSize(1024, 700));
        main->onOptionClick(option);
        QVERIFY(MainWindowDriver::waitUntilLoaded(window));
        closeNotificationMessage(window);
        QStringList faults = MainWindowDriver::cutTexts(window);
        // The dashboard's four totals stand in one line, whatever their captions.
        QSet<int> valueLines;
        for (QWidget* value : window->findChildren<QWidget*>("totalsValue"))
            if (value->isVisible())
                valueLines << value->mapTo(window, QPoint(0, 0)).y();
        QVERIFY2(valueLines.size() <= 1, "the totals are not in line");
        MainWindowDriver::savePicture(window, pictureName(QTest::currentDataTag()));
        auto* menu = qobject_cast<SectionMenu*>(main->rightSideView());
        const QList<HoverTile*> tiles = menu ? menu->tiles() : QList<HoverTile*>();
        // Tiles side by side stand in line: a tile's top is the top of every tile beside it.
        QMap<int, QSet<int>> rowsOfColumn;
        for (HoverTile* tile : tiles)
            rowsOfColumn[tile->mapTo(window, QPoint(0, 0)).x()] << tile->mapTo(window, QPoint(0, 0)).y();
        for (const QSet<int>& rows : rowsOfColumn)
            QVERIFY2(rows.contains(rowsOfColumn.last()) || rowsOfColumn.last().contains(rows),
                     "the tile columns are not in line");
        for (int i = 0; i < tiles.size(); ++i) {
            main->onOptionClick(option);
            menu = qobject_cast<SectionMenu*>(main->rightSideView());
            QVERIFY(menu);
            HoverTile* tile = menu->tiles().at(i);
            const QString name = tile->text();
            QTest::mouseClick(tile, Qt::LeftButton);
            QVERIFY2(MainWindowDriver::waitUntilLoaded(window), qPrintable(name));
            closeNotificationMessage(window);
            for (const QString& fault : MainWindowDriver::cutTexts(window))
                faults << name + QStringLiteral(": ") + fault;
            MainWindowDriver::savePicture(window, pictureName(name));
            // A screen's dialogs (a message about the demo's data) close before the next one.
            feedback.clear();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("\n") + faults.join(QLatin1Char('\n'))));
    }

    // The screens that show most only once a member is picked: the fee entry's result card and a
    // member's fee records, each with the demo's members.
    void feeScreensWithAMember()
    {
        QWidget* window = Navigator::instance().window();
        auto* entry = MainWindowDriver::openTile<FeeSubScreen, AddFeeRecord>(main, 2, "1");
        QVERIFY(entry);
        QVERIFY(MainWindowDriver::waitUntilLoaded(window));
        QTest::keyClicks(entry->memberSearch()->searchField(), "a");
        QTRY_VERIFY(entry->memberSearch()->resultsVisible());
        // The result card over the form (the form under it is checked with the screen above).
        QStringList faults = MainWindowDriver::cutTexts(entry->memberSearch()->resultCard());
        MainWindowDriver::shoot(window, "fee-entry-search-1024x700.png");

        auto* records = MainWindowDriver::openTile<FeeSubScreen, CheckFeeRecords>(main, 2, "2");
        QVERIFY(records);
        QVERIFY(MainWindowDriver::waitUntilLoaded(window));
        QTest::keyClicks(records->memberSearch()->searchField(), "a");
        QTRY_VERIFY(records->memberSearch()->resultsVisible());
        records->memberSearch()->chooseRow(0);
        QTRY_VERIFY_WITH_TIMEOUT(records->recordsPage() == "records", 30000);
        QVERIFY(MainWindowDriver::waitUntilLoaded(window));
        faults << MainWindowDriver::cutTexts(window);
        MainWindowDriver::shoot(window, "member-fee-records-1024x700.png");
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("\n") + faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestE2eWholeScreens)
#include "tst_e2e_whole_screens.moc"
