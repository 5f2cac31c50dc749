// The shared views: headings, the labelled field, the bell with its dot.
#include "core/Commons.h"
#include "ui/widgets/HeadingTextW600.h"
#include "ui/widgets/Headingdescription.h"
#include "ui/widgets/NotificatnIconWithBadget.h"
#include "ui/widgets/Textformfield1.h"

#include <QLineEdit>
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
