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
#include "ui/widgets/DatePickerCalendar.h"
#include "ui/widgets/DatePickerDialog.h"
#include "ui/widgets/MonthDaysModel.h"
#include "ui/widgets/MonthYearPicker.h"
#include "ui/widgets/OptionSheet.h"
#include "ui/widgets/RecordTable.h"
#include "ui/widgets/SelectBox.h"
#include "ui/widgets/TableLook.h"
#include "ui/widgets/TextBinding.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <optional>

class TestWidgets : public QObject
{
    Q_OBJECT
private slots:
    void headingAlignmentAndColour()
    {
        HeadingTextW600 plain("Members", false, 18, 0xFF000000);
        QVERIFY(plain.alignment() & Qt::AlignLeading);
        QCOMPARE(plain.palette().color(QPalette::WindowText), QColor(Qt::black));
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
        QCOMPARE(field.field()->accessibleName(), QStringLiteral("Member ID"));
        QCOMPARE(field.validate(), QStringLiteral("please Enter Name"));
        field.field()->setText(" ");
        QCOMPARE(field.validate(), QString());
        Textformfield1 locked("Monthly Fee", true);
        QVERIFY(locked.field()->isReadOnly());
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
        QVERIFY(QTest::qWaitForWindowActive(window));

        SelectBox* box = picker->monthBox();
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        auto* spoken = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(spoken->role(), QAccessible::Button);
        QCOMPARE(spoken->text(QAccessible::Value), MonthYearPicker::kMonthPlaceholder);

        // Enter opens the sheet, Tab and Enter pick the second month; the focus is back on the box.
        QTest::keyClick(box, Qt::Key_Return);
        QWidget* sheet = window->findChild<QWidget*>("optionSheet");
        QVERIFY(sheet && sheet->isVisible());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("sheetRow0"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(picker->month(), QStringLiteral("Febuary"));
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(spoken->text(QAccessible::Value), QStringLiteral("Febuary"));
        // The screen reader's press opens it like a tap.
        spoken->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(window->findChild<QWidget*>("optionSheet"));
        Navigator::instance().reset();
    }

    // A long sheet (the years) stays within 70% of the window and scrolls inside; a short one is
    // only as high as its rows.
    void optionSheetsTakeAtMostSeventyPercentOfTheWindow_data()
    {
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("26 years") << 26 << true;
        QTest::newRow("3 packages") << 3 << false;
    }
    void optionSheetsTakeAtMostSeventyPercentOfTheWindow()
    {
        QFETCH(int, options);
        QFETCH(bool, scrolls);
        AppStyleSheet look;
        Navigator::instance().reset();
        QWidget* window = Navigator::instance().window();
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
        QTest::qWait(50);
        QVERIFY2(sheet->card()->height() <= window->height() * 7 / 10,
                 qPrintable(QString::number(sheet->card()->height())));
        auto* rows = sheet->findChild<QScrollArea*>("sheetRows");
        QCOMPARE(rows->verticalScrollBar()->maximum() > 0, scrolls);
        // A highlighted row is one colour: its label has no background of its own.
        QWidget* row = sheet->findChild<QWidget*>("sheetRow0");
        row->setFocus();
        QTRY_VERIFY(row->hasFocus());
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
        TextBinding::bind(&field, text, [&typed] { ++typed; });
        // The value written from code shows, and is not taken for typing.
        text.set(QStringLiteral("12"));
        QCOMPARE(field.text(), QStringLiteral("12"));
        QCOMPARE(typed, 0);
        // Keys, and the accessibility interface's insert and value calls, all count.
        QTest::keyClicks(&field, QStringLiteral("3"));
        QCOMPARE(text.value(), QStringLiteral("123"));
        QCOMPARE(typed, 1);
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&field);
        spoken->editableTextInterface()->insertText(0, QStringLiteral("9"));
        QCOMPARE(text.value(), QStringLiteral("9123"));
        QCOMPARE(typed, 2);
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
        QAccessibleInterface* chosen = grid->tableInterface()->cellAt(2, 1);
        QCOMPARE(chosen->text(QAccessible::Name), QStringLiteral("Tuesday, 10 March 2026"));
        QVERIFY(chosen->state().selected);
        QCOMPARE(days->currentIndex(), calendar->daysModel()->indexOf(QDate(2026, 3, 10)));

        // Arrows by day and week, Page Down by month; the month shown follows the day.
        const auto key = [days](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(days, k, m); };
        key(Qt::Key_Right);
        QCOMPARE(calendar->selectedDate(), QDate(2026, 3, 11));
        key(Qt::Key_Down);
        QCOMPARE(calendar->selectedDate(), QDate(2026, 3, 18));
        key(Qt::Key_PageDown);
        QCOMPARE(calendar->selectedDate(), QDate(2026, 4, 18));
        QCOMPARE(calendar->monthShown(), QDate(2026, 4, 1));
        QCOMPARE(grid->tableInterface()->cellAt(0, 0)->text(QAccessible::Name),
                 QStringLiteral("Monday, 30 March 2026"));
        key(Qt::Key_PageUp, Qt::ShiftModifier);
        QCOMPARE(calendar->selectedDate(), QDate(2025, 4, 18));
        key(Qt::Key_End);
        QCOMPARE(calendar->selectedDate(), QDate(2025, 4, 30));
        // The range holds: nothing before its first day.
        key(Qt::Key_PageUp, Qt::ShiftModifier);
        key(Qt::Key_PageUp, Qt::ShiftModifier);
        QCOMPARE(calendar->selectedDate(), QDate(2025, 1, 1));
        QVERIFY(
            !(calendar->daysModel()->flags(calendar->daysModel()->indexOf(QDate(2024, 12, 31))) & Qt::ItemIsEnabled));

        // Enter chooses the day and closes the dialog with it.
        int result = -1;
        connect(dialog, &OverlayDialog::finished, this, [&result](int r) { result = r; });
        key(Qt::Key_Right);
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
        std::optional<AppStyleSheet> look;
        if (styled)
            look.emplace();
        QWidget window;
        window.resize(400, 200);
        auto* column = new QVBoxLayout(&window);
        QPushButton* button = nullptr;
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
        const auto fill = [](QPushButton* b) { return b->grab().toImage().pixelColor(b->width() / 2, 4); };
        QCOMPARE(fill(button) == Theme::accent, purple);
        QVERIFY(fill(plain) != Theme::accent);
    }

    void bellDotFollowsTheObservable()
    {
        int taps = 0;
        Commons::showNotificationIcon().set(false);
        NotificatnIconWithBadget bell([&taps] { ++taps; });
        bell.show();
        QVERIFY(!bell.isDotShown());
        const QImage before = bell.grab().toImage();
        Commons::showNotificationIcon().set(true);
        QVERIFY(bell.isDotShown());
        const QImage with = bell.grab().toImage();
        QCOMPARE(with.pixelColor(bell.width() - 6, 6), QColor(0xB2, 0x48, 0xB2));
        QVERIFY(before.pixelColor(bell.width() - 6, 6) != QColor(0xB2, 0x48, 0xB2));
        Commons::showNotificationIcon().set(false);
        QVERIFY(!bell.isDotShown());
        QTest::mouseClick(&bell, Qt::LeftButton);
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
        QCOMPARE(heights(), first.mid(1));
        // A delete reads the list again, as it does on the screens.
        table.setLoading(true);
        table.setRows(rows({"Oats", longName, "Shaker"}));
        table.setLoading(false);
        QCOMPARE(heights(), first.mid(1));
    }
};

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
