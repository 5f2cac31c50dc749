// The expenses section against the real service, on the demo gym's current month: two expenses
// added through the entry form, seen with their total in the month's list, one deleted through
// the list, and the month's statistics moving by exactly those amounts each time.
#include "E2eFixture.h"

#include "core/AmountText.h"
#include "core/Commons.h"
#include "core/MonthLists.h"
#include "desk/ExpencesSubScreen.h"
#include "support/FeedbackRecorder.h"
#include "support/FormTyping.h"
#include "support/MainWindowDriver.h"
#include "ui/expenses/AddExpenceScreen.h"
#include "ui/expenses/ExpenceTableModel.h"
#include "ui/expenses/IncomeRingChart.h"
#include "ui/expenses/ProfitLossScreen.h"
#include "ui/expenses/StatCard.h"
#include "ui/expenses/ViewExpences.h"
#include "ui/main/MainScreen.h"
#include "ui/shell/Navigator.h"
#include "ui/widgets/MonthYearPicker.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestE2eExpenses : public QObject
{
    Q_OBJECT

    FeedbackRecorder feedback;
    E2eFixture desk;
    QWidget* window = nullptr;
    QString month;
    QString year;

    // The month's expenses as the service lists them: name -> amount, and their sum.
    qint64 servedSum(QStringList* names = nullptr)
    {
        qint64 sum = 0;
        for (const auto& v : desk.list("getExpences", {{"month", month}, {"year", year}})) {
            sum += v.toObject().value("amount").toString().toLongLong();
            if (names)
                *names << v.toObject().value("name").toString();
        }
        return sum;
    }

    // The month's net profit and expenses as the statistics screen shows them.
    std::optional<ProfitLossReport> statistics()
    {
        ProfitLossScreen screen(window);
        screen.picker()->setMonth(month);
        screen.picker()->setYear(year);
        QSignalSpy done(&screen, &ProfitLossScreen::reportShown);
        QTest::mouseClick(screen.findChild<QPushButton*>("showButton"), Qt::LeftButton);
        if (!done.wait(30000))
            return std::nullopt;
        return screen.report();
    }

    bool add(const QString& name, const QString& amount)
    {
        AddExpenceScreen form(window);
        form.picker()->setMonth(month);
        form.picker()->setYear(year);
        typeInto(&form, "Expence Name", name);
        typeInto(&form, "Expence Amount", amount);
        QSignalSpy finished(&form, &AddExpenceScreen::requestFinished);
        QTest::mouseClick(form.findChild<QPushButton*>("addExpenceButton"), Qt::LeftButton);
        return finished.wait(30000) && finished.first().first().toBool();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(desk.start(E2eFixture::Gym::Demo));
        QVERIFY(Commons::isSuperAdmin());
        const QDate today = QDate::currentDate();
        month = MonthLists::months().at(today.month() - 1);
        year = QString::number(today.year());
        window = desk.window();
    }
    void cleanupTestCase() { desk.stop(); }

    void addSeeDeleteAndTheMonthFollows()
    {
        const auto before = statistics();
        QVERIFY(before);
        QCOMPARE(before->expenses, servedSum());

        QVERIFY(add("E2E rent & water #1", "1200"));
        QVERIFY(add("E2E cleaning", "350"));
        QStringList names;
        const qint64 sum = servedSum(&names);
        QVERIFY(names.contains("E2E rent & water #1"));
        QVERIFY(names.contains("E2E cleaning"));
        QCOMPARE(sum, before->expenses + 1550);

        // The month's list shows both with the service's total.
        ViewExpences view(window);
        view.resize(1100, 700);
        view.show();
        view.picker()->setMonth(month);
        view.picker()->setYear(year);
        QSignalSpy loaded(&view, &ViewExpences::recordsLoaded);
        QTest::mouseClick(view.findChild<QPushButton*>("showButton"), Qt::LeftButton);
        QVERIFY(loaded.wait(30000));
        int rentRow = -1;
        for (int r = 0; r < view.model()->rowCount(); ++r)
            if (view.model()->index(r, ExpenceTableModel::NameColumn).data().toString() == "E2E rent & water #1")
                rentRow = r;
        QVERIFY(rentRow >= 0);
        QCOMPARE(view.model()->index(rentRow, ExpenceTableModel::AmountColumn).data().toString(), "1200");
        QCOMPARE(view.model()->index(rentRow, ExpenceTableModel::MonthColumn).data().toString(), month + " " + year);
        QCOMPARE(view.model()->index(rentRow, ExpenceTableModel::DateColumn).data().toString(),
                 Commons::getCurrentDate());
        QCOMPARE(view.findChild<QLabel*>("totalExpence")->text(), "Total Expence : Rs " + AmountText::grouped(sum));

        const auto added = statistics();
        QVERIFY(added);
        QCOMPARE(added->expenses, before->expenses + 1550);
        QCOMPARE(added->netProfit, before->netProfit - 1550);

        // Deleting the rent takes it off the service and gives its amount back to the month.
        feedback.setDefaultConfirmAnswer(true);
        const int rows = view.model()->rowCount();
        view.showDeleteDialog(view.model()->expences().at(rentRow));
        QVERIFY(QTest::qWaitFor([&view, rows] { return view.model()->rowCount() == rows - 1; }, 30000));
        QVERIFY(!feedback.isProgressDialogOpen());
        names.clear();
        QCOMPARE(servedSum(&names), sum - 1200);
        QVERIFY(!names.contains("E2E rent & water #1"));
        QCOMPARE(view.findChild<QLabel*>("totalExpence")->text(),
                 "Total Expence : Rs " + AmountText::grouped(sum - 1200));

        const auto after = statistics();
        QVERIFY(after);
        QCOMPARE(after->netProfit, added->netProfit + 1200);
        QCOMPARE(after->income, before->income);
        QVERIFY(feedback.dialogs().isEmpty());
    }

    // The statistics as the operator reaches them: "Sale and Expence", then "Monthly Statistics".
    // Nothing of the cards and the ring may be cut off, on a large screen or at 1024x700. With
    // ZENTARA_SCREENSHOT_DIR set, the pictures are saved there (profit-loss.png, profit-loss-small.png).
    void statisticsInTheMainWindow()
    {
        MainScreen* main = MainWindowDriver::open(QSize(1366, 860));
        QVERIFY(main);
        QWidget* window = Navigator::instance().window();
        for (int index = 1; index <= 9 && Commons::headingText().value() != "Sale and Expence"; ++index)
            main->onOptionClick(index);
        auto* menu = qobject_cast<ExpencesSubScreen*>(main->rightSideView());
        QVERIFY(menu);
        QTest::mouseClick(menu->tile("5"), Qt::LeftButton);
        auto* screen = qobject_cast<ProfitLossScreen*>(main->rightSideView());
        QVERIFY(screen);
        QCOMPARE(Commons::headingText().value(), "Monthly Statistics");
        // Last month: a whole month of the demo gym.
        const QDate last = QDate::currentDate().addMonths(-1);
        screen->picker()->setMonth(MonthLists::months().at(last.month() - 1));
        screen->picker()->setYear(QString::number(last.year()));
        QSignalSpy done(screen, &ProfitLossScreen::reportShown);
        QTest::mouseClick(screen->findChild<QPushButton*>("showButton"), Qt::LeftButton);
        QVERIFY(done.wait(30000));
        // The demo's notifications are news to this desk: the dialog goes before the picture.
        if (QTest::qWaitFor([window] { return window->findChild<QWidget*>("newNotificationDialog"); }, 3000))
            QTest::mouseClick(window->findChild<QWidget*>("newNotificationDialog")->findChild<QPushButton*>("dialogOk"),
                              Qt::LeftButton);
        // The slices grow in over two seconds; the picture shows them grown.
        QTest::qWait(2500);

        for (const QSize size : {QSize(1366, 860), QSize(1024, 700)}) {
            window->resize(size);
            QTest::qWait(100);
            for (const QString title : {"Net Income", "Sales", "Expence", "Net Profit"}) {
                StatCard* card = screen->card(title);
                const QRect area(card->mapTo(window, QPoint(0, 0)), card->size());
                QVERIFY2(window->rect().contains(area), qPrintable(title));
                QVERIFY(card->width() >= card->minimumSizeHint().width());
            }
            MainWindowDriver::savePicture(window, size.width() == 1366 ? "profit-loss.png" : "profit-loss-small.png");
        }
        Navigator::instance().reset();
    }
};

QTEST_MAIN(TestE2eExpenses)
#include "tst_e2e_expenses.moc"
