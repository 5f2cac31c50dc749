// The shared views: headings, the labelled field, the bell with its dot.
#include "core/Commons.h"
#include "support/AppStyleSheet.h"
#include "ui/widgets/FormKit.h"
#include "ui/widgets/HeadingTextW600.h"
#include "ui/widgets/Headingdescription.h"
#include "ui/widgets/NotificatnIconWithBadget.h"
#include "ui/widgets/Textformfield1.h"

#include "ui/shell/Navigator.h"
#include "ui/shell/OverlayDialog.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/DatePickerCalendar.h"
#include "ui/widgets/DatePickerDialog.h"
#include "ui/widgets/ListShell.h"
#include "ui/widgets/MonthDaysModel.h"
#include "ui/widgets/MonthYearPicker.h"
#include "ui/widgets/OptionSheet.h"
#include "ui/widgets/RecordTable.h"
#include "ui/widgets/RowDelegate.h"
#include "ui/widgets/SelectBox.h"
#include "ui/widgets/TableLook.h"
#include "ui/widgets/TextBinding.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <optional>

namespace {

// A row with all three regions: a photo at the left, a button in the middle that reaches under
// the photo, and the dots at the right; the second row has no menu.
class ThreeRegionDelegate : public RowDelegate
{
public:
    using RowDelegate::RowDelegate;
    // Every row is 400 by 60, which the click points in the region table rely on.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {400, 60}; }

protected:
    QRect photoRegion(const QRect& row, const QModelIndex&) const override
    {
        // The photo covers x 8 to 47 and y 10 to 49 of the row.
        return QRect(row.left() + 8, row.top() + 10, 40, 40);
    }
    QRect actionRegion(const QRect& row, const QModelIndex&) const override
    {
        // The action region spans x 30 to 149 and so overlaps the photo from x 30 to 47, where the
        // test expects the photo to win.
        return QRect(row.left() + 30, row.top() + 15, 120, 30);
    }
    QRect menuRegion(const QRect& row, const QModelIndex& index) const override
    {
        // Row 1 returns an empty rectangle, meaning it has no menu; other rows place the dots with
        // centredDots inside the rightmost 48 pixels, x 352 to 399 of a 400-wide row.
        return index.row() == 1 ? QRect() : centredDots(QRect(row.right() - 47, row.top(), 48, row.height()));
    }
};

} // namespace

// Tests that use the shared Navigator window reset it before and after, so pushed screens and open
// overlays do not leak into the next test.
class TestWidgets : public QObject
{
    Q_OBJECT
private slots:
    void headingAlignmentAndColour()
    {
        // The colour is ARGB: 0xFF000000 is opaque black, and 0x80B248B2 gives alpha 0x80 with red
        // 0xB2, green 0x48 and blue 0xB2, as the expected QColor below shows.
        HeadingTextW600 plain("Members", false, 18, 0xFF000000);
        QVERIFY(plain.alignment() & Qt::AlignLeading);
        QCOMPARE(plain.palette().color(QPalette::WindowText), QColor(Qt::black));
        // The heading is drawn DemiBold, weight 600, while the description below uses the normal
        // weight.
        QCOMPARE(plain.font().weight(), QFont::DemiBold);

        HeadingTextW600 centred("Members", true, 18, 0x80B248B2);
        QVERIFY(centred.alignment() & Qt::AlignHCenter);
        QCOMPARE(centred.palette().color(QPalette::WindowText), QColor(0xB2, 0x48, 0xB2, 0x80));

        Headingdescription description("Text", 14, true, 0xFF333333);
        QVERIFY(description.alignment() & Qt::AlignLeading);
        QCOMPARE(description.font().weight(), QFont::Normal);
    }

    void textFieldLabelValidationAndReadOnly()
    {
        Textformfield1 field("Member ID", false);
        // The label text becomes the line edit's accessible name, so a screen reader announces the
        // field by it.
        QCOMPARE(field.field()->accessibleName(), QStringLiteral("Member ID"));
        QCOMPARE(field.validate(), QStringLiteral("please Enter Name"));
        field.field()->setText(" ");
        // An empty field fails with the message shown, but a single space passes, so validation
        // does not trim the text.
        QCOMPARE(field.validate(), QString());
        Textformfield1 locked("Monthly Fee", true);
        QVERIFY(locked.field()->isReadOnly());
        // Passing true makes the field read-only, and it tells assistive technology so through its
        // accessible description.
        QCOMPARE(locked.field()->accessibleDescription(), QStringLiteral("read only"));
    }

    void selectBoxReadsItsValueAndFocusComesBackFromTheSheet()
    {
        Navigator::instance().reset();
        QWidget* window = Navigator::instance().window();
        auto* screen = new QWidget;
        auto* column = new QVBoxLayout(screen);
        MonthYearPicker* picker = new MonthYearPicker(screen);
        column->addWidget(picker);
        Navigator::instance().push(screen);
        window->show();
        QApplication::setActiveWindow(window);
        // The window must be active before setFocus can give the box focus; otherwise hasFocus
        // stays false and the key clicks go nowhere.
        QVERIFY(QTest::qWaitForWindowActive(window));

        SelectBox* box = picker->monthBox();
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        auto* spoken = QAccessible::queryAccessibleInterface(box);
        // The box presents itself as a button, and its accessible value is the placeholder until a
        // month is chosen.
        QCOMPARE(spoken->role(), QAccessible::Button);
        QCOMPARE(spoken->text(QAccessible::Value), MonthYearPicker::kMonthPlaceholder);

        // Enter opens the sheet, Tab and Enter pick the second month; the focus is back on the box.
        QTest::keyClick(box, Qt::Key_Return);
        QWidget* sheet = window->findChild<QWidget*>("optionSheet");
        QVERIFY(sheet && sheet->isVisible());
        // The sheet is found by object name anywhere under the window, and its first row takes the
        // focus as soon as it opens.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("sheetRow0"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(picker->month(), QStringLiteral("Febuary"));
        // After a choice the focus returns to the box, so a keyboard user carries on where they
        // were.
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(spoken->text(QAccessible::Value), QStringLiteral("Febuary"));
        // The screen reader's press opens it like a tap.
        spoken->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(window->findChild<QWidget*>("optionSheet"));
        // Reset closes the reopened sheet along with the pushed screen.
        Navigator::instance().reset();
    }

    // A long sheet (the years) stays within 70% of the window and scrolls inside; a short one is
    // only as high as its rows.
    void optionSheetsTakeAtMostSeventyPercentOfTheWindow_data()
    {
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("scrolls");
        // The 26-row case is expected to overflow the limit and scroll, while the 3-row case fits
        // without a scroll bar.
        QTest::newRow("26 years") << 26 << true;
        QTest::newRow("3 packages") << 3 << false;
    }
    void optionSheetsTakeAtMostSeventyPercentOfTheWindow()
    {
        QFETCH(int, options);
        QFETCH(bool, scrolls);
        // The application look is built for this test, so the sheet's rows are sized and coloured
        // as they are in the program.
        AppStyleSheet look;
        Navigator::instance().reset();
        QWidget* window = Navigator::instance().window();
        // With a 700-high window the card may be at most 700 * 7 / 10 = 490 pixels high.
        window->resize(1024, 700);
        auto* screen = new QWidget;
        Navigator::instance().push(screen);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QList<OptionSheet::Option> list;
        for (int i = 0; i < options; ++i)
            list.append({QString::number(2000 + i), QString()});
        OverlayDialog* sheet = OptionSheet::build(screen, "Select Year", list);
        sheet->open();
        QTRY_VERIFY(sheet->card()->isVisible());
        // A short wait lets the layout settle after the card first appears, so the height read
        // next is the final one.
        QTest::qWait(50);
        QVERIFY2(sheet->card()->height() <= window->height() * 7 / 10,
                 qPrintable(QString::number(sheet->card()->height())));
        auto* rows = sheet->findChild<QScrollArea*>("sheetRows");
        // A scroll bar maximum above zero means the rows are taller than the visible area.
        QCOMPARE(rows->verticalScrollBar()->maximum() > 0, scrolls);
        // A highlighted row is one colour: its label has no background of its own.
        QWidget* row = sheet->findChild<QWidget*>("sheetRow0");
        row->setFocus();
        QTRY_VERIFY(row->hasFocus());
        // The row is grabbed while focused; the pixel just inside the label's top-left corner is
        // compared with the one at (4, 4) near the row's corner, and equal colours mean the label
        // paints no background over the highlight.
        const QImage picture = row->grab().toImage();
        auto* label = row->findChild<QLabel*>();
        QCOMPARE(picture.pixelColor(label->geometry().left() + 1, label->geometry().top() + 1),
                 picture.pixelColor(4, 4));
        Navigator::instance().reset();
    }

    void textBindingCountsEveryChangeButItsOwn()
    {
        Observable<QString> text;
        int typed = 0;
        QLineEdit field;
        // The binding keeps the field and the observable in step both ways; the callback runs only
        // for edits made through the field.
        TextBinding::bind(&field, text, [&typed] { ++typed; });
        // The value written from code shows, and is not taken for typing.
        text.set(QStringLiteral("12"));
        QCOMPARE(field.text(), QStringLiteral("12"));
        // A count of 0 shows a value set from code does not trigger the callback.
        QCOMPARE(typed, 0);
        // Keys, and the accessibility interface's insert and value calls, all count.
        QTest::keyClicks(&field, QStringLiteral("3"));
        // The key lands after "12" because the cursor sits at the end of the text.
        QCOMPARE(text.value(), QStringLiteral("123"));
        QCOMPARE(typed, 1);
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&field);
        // Inserting at position 0 puts "9" in front of the existing text.
        spoken->editableTextInterface()->insertText(0, QStringLiteral("9"));
        QCOMPARE(text.value(), QStringLiteral("9123"));
        QCOMPARE(typed, 2);
        // Setting the value replaces the whole text, so only "5" remains; keys, insertion and
        // value each raised the count by one.
        spoken->setText(QAccessible::Value, QStringLiteral("5"));
        QCOMPARE(text.value(), QStringLiteral("5"));
        QCOMPARE(typed, 3);
    }

    void datePickerReadsFullDatesAndMovesByKeyboard()
    {
        Navigator::instance().reset();
        QWidget* window = Navigator::instance().window();
        Navigator::instance().push(new QWidget);
        window->show();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        OverlayDialog* dialog
            = DatePickerDialog::build(window, QDate(2026, 3, 10), QDate(2025, 1, 1), QDate(2050, 12, 31));
        dialog->open();
        auto* calendar = dialog->findChild<DatePickerCalendar*>("datePickerCalendar");
        QAbstractItemView* days = calendar->daysView();
        // The day grid holds the focus at once, so keys reach it without a click.
        QCOMPARE(window->focusWidget(), days);
        QCOMPARE(calendar->findChild<QToolButton*>("datePickerPrevMonth")->accessibleName(),
                 QStringLiteral("Previous month"));
        QCOMPARE(calendar->findChild<QToolButton*>("datePickerNextMonth")->accessibleName(),
                 QStringLiteral("Next month"));

        // Weeks from Monday: March 2026 starts on a Sunday, so the grid opens on Monday 23 February.
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(days);
        QVERIFY(grid && grid->tableInterface());
        QCOMPARE(grid->tableInterface()->columnDescription(0), QStringLiteral("Mon"));
        QCOMPARE(grid->tableInterface()->cellAt(0, 0)->text(QAccessible::Name),
                 QStringLiteral("Monday, 23 February 2026"));
        // Row 0 starts on 23 February, row 1 on 2 March and row 2 on 9 March, so column 1,
        // Tuesday, of row 2 is 10 March.
        QAccessibleInterface* chosen = grid->tableInterface()->cellAt(2, 1);
        QCOMPARE(chosen->text(QAccessible::Name), QStringLiteral("Tuesday, 10 March 2026"));
        QVERIFY(chosen->state().selected);
        // indexOf maps a date to its model index, and the grid's current index follows the
        // selected date.
        QCOMPARE(days->currentIndex(), calendar->daysModel()->indexOf(QDate(2026, 3, 10)));

        // Arrows by day and week, Page Down by month; the month shown follows the day.
        const auto key = [days](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(days, k, m); };
        // Right adds a day (11 March), Down a week (18 March), Page Down a month (18 April), and
        // the month shown moves to April.
        key(Qt::Key_Right);
        QCOMPARE(calendar->selectedDate(), QDate(2026, 3, 11));
        key(Qt::Key_Down);
        QCOMPARE(calendar->selectedDate(), QDate(2026, 3, 18));
        key(Qt::Key_PageDown);
        QCOMPARE(calendar->selectedDate(), QDate(2026, 4, 18));
        QCOMPARE(calendar->monthShown(), QDate(2026, 4, 1));
        // April 2026 begins on a Wednesday, so the grid now opens on Monday 30 March.
        QCOMPARE(grid->tableInterface()->cellAt(0, 0)->text(QAccessible::Name),
                 QStringLiteral("Monday, 30 March 2026"));
        // Shift with Page Up moves back a year, to 18 April 2025; End then goes to the month's
        // last day, 30 April 2025.
        key(Qt::Key_PageUp, Qt::ShiftModifier);
        QCOMPARE(calendar->selectedDate(), QDate(2025, 4, 18));
        key(Qt::Key_End);
        QCOMPARE(calendar->selectedDate(), QDate(2025, 4, 30));
        // The range holds: nothing before its first day.
        key(Qt::Key_PageUp, Qt::ShiftModifier);
        // A year back from 30 April 2025 lies before the minimum, so the selection stops at 1
        // January 2025 and stays there; January's grid still shows 31 December 2024, from its
        // leading Monday 30 December, but that cell is not enabled.
        key(Qt::Key_PageUp, Qt::ShiftModifier);
        QCOMPARE(calendar->selectedDate(), QDate(2025, 1, 1));
        QVERIFY(
            !(calendar->daysModel()->flags(calendar->daysModel()->indexOf(QDate(2024, 12, 31))) & Qt::ItemIsEnabled));

        // Enter chooses the day and closes the dialog with it.
        int result = -1;
        // The dialog reports its result through finished; result stays -1 unless it fires.
        connect(dialog, &OverlayDialog::finished, this, [&result](int r) { result = r; });
        key(Qt::Key_Right);
        // Right moves to 2 January, and Return accepts it, which gives a result of 1.
        key(Qt::Key_Return);
        QCOMPARE(result, 1);
        QCOMPARE(calendar->selectedDate(), QDate(2025, 1, 2));
        Navigator::instance().reset();
    }

    // The accent of a primary button comes from the application style sheet through the button's
    // mark, whether it is marked before it is first shown or while it is on screen; a button
    // without the mark, or without the application's style sheet, is not purple.
    void primaryButtonTakesTheAccentFromTheApplicationStyle_data()
    {
        QTest::addColumn<bool>("styled");
        QTest::addColumn<bool>("markedWhenShown");
        QTest::addColumn<bool>("purple");
        QTest::newRow("form button") << true << false << true;
        QTest::newRow("marked while shown") << true << true << true;
        QTest::newRow("no application style") << false << false << false;
    }
    void primaryButtonTakesTheAccentFromTheApplicationStyle()
    {
        QFETCH(bool, styled);
        QFETCH(bool, markedWhenShown);
        QFETCH(bool, purple);
        // The optional stays empty in the row without an application style, so no AppStyleSheet is
        // built there.
        std::optional<AppStyleSheet> look;
        if (styled)
            look.emplace();
        QWidget window;
        window.resize(400, 200);
        auto* column = new QVBoxLayout(&window);
        QPushButton* button = nullptr;
        // Here a plain button is created and marked only after the window is on screen, which
        // tests restyling a widget already shown; otherwise FormKit::primaryButton marks it before
        // it is first shown.
        if (markedWhenShown)
            button = new QPushButton(QStringLiteral("Show"), &window);
        else
            button = qobject_cast<QPushButton*>(
                FormKit::primaryButton(&window, QStringLiteral("Save"), QStringLiteral("saveButton")));
        auto* plain = new QPushButton(QStringLiteral("Cancel"), &window);
        column->addWidget(button);
        column->addWidget(plain);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (markedWhenShown)
            Theme::makePrimary(button);
        // The sample is taken at mid-width, four pixels from the top, inside the button's fill.
        const auto fill = [](QPushButton* b) { return b->grab().toImage().pixelColor(b->width() / 2, 4); };
        QCOMPARE(fill(button) == Theme::accent, purple);
        // The unmarked Cancel button never takes the accent, in any row.
        QVERIFY(fill(plain) != Theme::accent);
    }

    void bellDotFollowsTheObservable()
    {
        int taps = 0;
        // The observable is global in Commons, so it is set to false before the bell is built to
        // start from a known state, and is left false at the end.
        Commons::showNotificationIcon().set(false);
        NotificatnIconWithBadget bell([&taps] { ++taps; });
        bell.show();
        QVERIFY(!bell.isDotShown());
        const QImage before = bell.grab().toImage();
        Commons::showNotificationIcon().set(true);
        QVERIFY(bell.isDotShown());
        const QImage with = bell.grab().toImage();
        // The dot is drawn near the top-right corner: the pixel 6 in from the right and 6 down has
        // the accent colour only while the dot shows.
        QCOMPARE(with.pixelColor(bell.width() - 6, 6), QColor(0xB2, 0x48, 0xB2));
        QVERIFY(before.pixelColor(bell.width() - 6, 6) != QColor(0xB2, 0x48, 0xB2));
        Commons::showNotificationIcon().set(false);
        QVERIFY(!bell.isDotShown());
        QTest::mouseClick(&bell, Qt::LeftButton);
        // The click calls the callback given to the constructor once.
        QCOMPARE(taps, 1);
    }

    // The stock and sales lists after a delete or a reload: the rows keep their height, and a
    // long name still grows its own row.
    void recordTableRowsKeepTheirHeight()
    {
        const auto rows = [](QStringList names) {
            QList<RecordTableModel::Row> list;
            int number = 0;
            for (const QString& name : names)
                list.append({{QString::number(++number), name, "150", "250", "12", "12-01-2026", QString()}, {}});
            return list;
        };
        RecordTable table(
            {"No.", "Product Name", "Purchase Price", "Selling Price", "Items Left", "Added Date", QString()});
        table.resize(760, 500);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        // The third name is long so that its row grows past TableLook::rowHeight, which the check
        // below asserts.
        const QString longName = "Whey Protein Isolate Double Rich Chocolate Flavour Family Size Tub";
        table.setRows(rows({"Whey Bar", "Oats", longName, "Shaker"}));
        const auto heights = [&table] {
            QList<int> list;
            for (int row = 0; row < table.model()->rowCount(); ++row)
                list << table.view()->rowHeight(row);
            return list;
        };
        const QList<int> first = heights();
        QCOMPARE(first.value(0), TableLook::rowHeight);
        QVERIFY(first.value(2) > TableLook::rowHeight);
        table.removeRowAt(0);
        // Removing the first row must leave the others with their earlier heights, the long row
        // included.
        QCOMPARE(heights(), first.mid(1));
        // A delete reads the list again, as it does on the screens.
        table.setLoading(true);
        table.setRows(rows({"Oats", longName, "Shaker"}));
        table.setLoading(false);
        QCOMPARE(heights(), first.mid(1));
    }

    // Every list that draws its rows itself takes clicks through the same regions: where each
    // lies, which wins where two overlap, the margin around the dots, and the buttons that do nothing.
    void rowDelegateTurnsClicksIntoTheirRegion_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QPoint>("at"); // from the row's top left corner
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("expected");
        // The dots of a 400-wide row are the square (359, 13) to (390, 44); they answer 8 around it.
        QTest::newRow("photo") << 0 << QPoint(12, 30) << Qt::LeftButton << "photo";
        // At x 40 both the photo (8 to 47) and the button (30 to 149) contain the point, and the
        // photo wins.
        QTest::newRow("photo over the button") << 0 << QPoint(40, 30) << Qt::LeftButton << "photo";
        QTest::newRow("button") << 0 << QPoint(120, 30) << Qt::LeftButton << "action";
        QTest::newRow("dots") << 0 << QPoint(376, 30) << Qt::LeftButton << "menu";
        // (353, 8) lies outside the dots square yet within its 8-pixel margin, which reaches x 351
        // and y 5.
        QTest::newRow("just beside the dots") << 0 << QPoint(353, 8) << Qt::LeftButton << "menu";
        // x 350 is 9 pixels left of the dots at 359, one past the margin.
        QTest::newRow("past the margin") << 0 << QPoint(350, 30) << Qt::LeftButton << "";
        // x 250 lies past the button's right edge at 149 and short of the dots' margin.
        QTest::newRow("empty middle") << 0 << QPoint(250, 30) << Qt::LeftButton << "";
        // Only the left button opens a region, so a right click on the dots raises nothing.
        QTest::newRow("right button on the dots") << 0 << QPoint(376, 30) << Qt::RightButton << "";
        QTest::newRow("row without a menu") << 1 << QPoint(376, 30) << Qt::LeftButton << "";
        QTest::newRow("photo of a row without a menu") << 1 << QPoint(12, 30) << Qt::LeftButton << "photo";
    }

    void rowDelegateTurnsClicksIntoTheirRegion()
    {
        QFETCH(int, row);
        QFETCH(QPoint, at);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, expected);
        QStringListModel model({"first", "second", "third"});
        QListView view;
        view.setModel(&model);
        // Uniform sizes, no frame and no scroll bar make each row exactly 400 wide from x 0, as
        // checked below, so the table's points land where intended.
        view.setUniformItemSizes(true);
        view.setFrameShape(QFrame::NoFrame);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* delegate = new ThreeRegionDelegate(&view);
        view.setItemDelegate(delegate);
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.visualRect(model.index(row)).width(), 400);
        QSignalSpy photo(delegate, &RowDelegate::photoClicked);
        QSignalSpy action(delegate, &RowDelegate::actionClicked);
        QSignalSpy menu(delegate, &RowDelegate::menuClicked);
        const QRect rowRect = view.visualRect(model.index(row));
        // The click is sent to the viewport at the row's top-left corner plus the offset from the
        // table.
        QTest::mouseClick(view.viewport(), button, {}, rowRect.topLeft() + at);
        QStringList got;
        // Every emission of the three signals is collected by name, so an empty result means
        // nothing fired and two names would mean one click raised two signals.
        for (const auto& [name, spy] : {std::pair{"photo", &photo}, {"action", &action}, {"menu", &menu}})
            for (const QList<QVariant>& signal : std::as_const(*spy)) {
                got << name;
                // Each signal's first argument is the index of the clicked row.
                QCOMPARE(signal.at(0).toModelIndex().row(), row);
            }
        QCOMPARE(got.join(' '), expected);
        // The menu opens at the dots' bottom left corner.
        if (!menu.isEmpty())
            QCOMPARE(menu.first().at(1).toPoint(), view.viewport()->mapToGlobal(rowRect.topLeft() + QPoint(359, 44)));
    }

    // The body of every list: the spinner wins while loading, then the rows or the empty text as
    // the model has rows or not; a page of the screen's own lasts until the next refresh.
    void listShellSwitchesBetweenLoadingEmptyAndRows()
    {
        QStringListModel model;
        // The first argument gives the spinner kind, its object name and its accessible name; then
        // come the empty text and the empty page's object name.
        ListShell shell({ListShell::Spinner::Bar, "testLoading", "Loading tests"}, "No Records Found", "testEmpty");
        auto* rows = new QListView(&shell);
        rows->setObjectName("testRows");
        rows->setModel(&model);
        shell.setRows(rows, &model);
        // With no rows in the model the empty page is shown.
        QCOMPARE(shell.shownPage(), "empty");
        QCOMPARE(shell.currentWidget()->objectName(), "testEmpty");
        QCOMPARE(shell.emptyLabel()->text(), "No Records Found");

        shell.setLoading(true);
        QCOMPARE(shell.shownPage(), "loading");
        QCOMPARE(shell.currentWidget()->findChild<QWidget*>("testLoading")->accessibleName(), "Loading tests");
        model.setStringList({"one", "two"});
        shell.refresh();
        // While loading, neither a refresh after the model gains rows nor showInstead changes the
        // page.
        QCOMPARE(shell.shownPage(), "loading");
        auto* own = new QLabel("no match");
        own->setObjectName("noMatch");
        shell.showInstead(own);
        QCOMPARE(shell.shownPage(), "loading");
        shell.setLoading(false);
        // Once loading ends, the model's two rows put the rows page in front.
        QCOMPARE(shell.shownPage(), "rows");
        QCOMPARE(shell.currentWidget(), rows);

        shell.showInstead(own);
        QCOMPARE(shell.shownPage(), "noMatch");
        shell.refresh();
        // A page given to showInstead lasts only until the next refresh, which goes back to rows
        // or empty as the model decides.
        QCOMPARE(shell.shownPage(), "rows");
        model.setStringList({});
        shell.refresh();
        QCOMPARE(shell.shownPage(), "empty");

        // Without an empty text the list shows its rows, none or many.
        ListShell bare({}, QString(), QString());
        auto* bareRows = new QListView(&bare);
        bare.setRows(bareRows, &model);
        // The model is empty at this point, yet with no empty text the rows page shows and no
        // empty label is made.
        QCOMPARE(bare.shownPage(), "rows");
        QVERIFY(!bare.emptyLabel());
        bare.setLoading(true);
        // With an empty spinner description the default spinner is used, named "loadingSpinner"
        // and announced as "Loading".
        QCOMPARE(bare.currentWidget()->findChild<QWidget*>("loadingSpinner")->accessibleName(), "Loading");
    }

    // A date box opens the picker on today within its range; OK shows and says the date, Cancel
    // changes nothing.
    void dateFieldPicksThroughThePicker()
    {
        Navigator::instance().reset();
        QWidget* window = Navigator::instance().window();
        auto* page = new QWidget;
        auto* field
            = new DateField("Pick Date", page, DateField::calendarIcon(), QDate(2010, 1, 1), QDate(2030, 6, 30));
        Navigator::instance().push(page);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QSignalSpy picked(field, &DateField::picked);
        // open clicks the field and waits up to 5 seconds for the calendar; it returns null on
        // timeout, so the following QVERIFY fails instead of using a missing widget.
        const auto open = [&]() -> DatePickerCalendar* {
            QTest::mouseClick(field, Qt::LeftButton);
            DatePickerCalendar* calendar = nullptr;
            if (!QTest::qWaitFor(
                    [&] {
                        return (calendar = window->findChild<DatePickerCalendar*>("datePickerCalendar")) != nullptr;
                    },
                    5000))
                return nullptr;
            return calendar;
        };
        DatePickerCalendar* calendar = open();
        QVERIFY(calendar);
        // The field holds no date yet, so the picker opens on today.
        QCOMPARE(calendar->selectedDate(), QDate::currentDate());
        QCOMPARE(calendar->minimumDate(), QDate(2010, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(2030, 6, 30));
        calendar->setSelectedDate(QDate(2025, 3, 5));
        QTest::mouseClick(window->findChild<QPushButton*>("datePickerOk"), Qt::LeftButton);
        QTRY_COMPARE(picked.size(), 1);
        QCOMPARE(picked.first().at(0).toDate(), QDate(2025, 3, 5));
        // picked carries the date and its display text: two-digit day, short month, a comma and
        // the year.
        QCOMPARE(picked.first().at(1).toString(), "05 Mar, 2025");
        QCOMPARE(field->text(), "05 Mar, 2025");
        // OK closes the dialog, after which no calendar is left under the window.
        QTRY_VERIFY(!window->findChild<DatePickerCalendar*>("datePickerCalendar"));

        calendar = open();
        QVERIFY(calendar);
        calendar->setSelectedDate(QDate(2026, 1, 9));
        QTest::mouseClick(window->findChild<QPushButton*>("datePickerCancel"), Qt::LeftButton);
        QTRY_VERIFY(!window->findChild<DatePickerCalendar*>("datePickerCalendar"));
        // Cancel closes without emitting picked and leaves the earlier text in place.
        QCOMPARE(picked.size(), 1);
        QCOMPARE(field->text(), "05 Mar, 2025");
        Navigator::instance().reset();
    }

    // Weighted columns cover the area whole, each as wide as its share.
    void rowDelegateColumnsShareTheWidth()
    {
        // The weights add up to 7, so each unit of the 700-wide area is 100 pixels and column 1
        // with weight 3 is 300 wide; the columns run from x 10 to 709.
        const QList<QRect> cols = RowDelegate::weightedColumns(QRect(10, 5, 700, 40), {1, 3, 2, 1});
        QCOMPARE(cols.size(), 4);
        QCOMPARE(cols.first().left(), 10);
        QCOMPARE(cols.last().right(), 709);
        for (int i = 1; i < cols.size(); ++i)
            QCOMPARE(cols.at(i).left(), cols.at(i - 1).right() + 1);
        QCOMPARE(cols.at(1).width(), 300);
        QCOMPARE(cols.at(0).top(), 5);
        QCOMPARE(cols.at(0).height(), 40);
        // An empty weight list gives no columns at all.
        QVERIFY(RowDelegate::weightedColumns(QRect(0, 0, 100, 10), {}).isEmpty());
    }
};

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
