// The shared views: headings, the labelled field, the bell with its dot.
#include "core/Commons.h"
#include "ui/widgets/HeadingTextW600.h"
#include "ui/widgets/Headingdescription.h"
#include "ui/widgets/NotificatnIconWithBadget.h"
#include "ui/widgets/Textformfield1.h"

#include "ui/shell/Navigator.h"
#include "ui/shell/OverlayDialog.h"
#include "ui/widgets/DatePickerDialog.h"
#include "ui/widgets/MonthYearPicker.h"
#include "ui/widgets/SelectBox.h"
#include "ui/widgets/TextBinding.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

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

    void datePickerStartsOnTheDaysWithNamedArrows()
    {
        Navigator::instance().reset();
        QWidget* window = Navigator::instance().window();
        Navigator::instance().push(new QWidget);
        window->show();
        OverlayDialog* dialog = DatePickerDialog::build(window, QDate(2026, 3, 10), QDate(2025, 1, 1), QDate(2050, 12, 31));
        dialog->open();
        auto* calendar = dialog->findChild<QCalendarWidget*>("datePickerCalendar");
        QCOMPARE(calendar->firstDayOfWeek(), Qt::Monday);
        QCOMPARE(calendar->findChild<QToolButton*>("qt_calendar_prevmonth")->accessibleName(), QStringLiteral("Previous month"));
        QCOMPARE(calendar->findChild<QToolButton*>("qt_calendar_nextmonth")->accessibleName(), QStringLiteral("Next month"));
        QCOMPARE(window->focusWidget(), calendar->findChild<QAbstractItemView*>("qt_calendar_calendarview"));
        Navigator::instance().reset();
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
};

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
