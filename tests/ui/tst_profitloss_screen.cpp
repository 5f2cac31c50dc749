// The monthly statistics offscreen against a scripted service: the three reads in order (sales
// asked for by the formatter's month name), the cards' figures and chips, a loss, a month without
// sales, a month that cannot be read, and the ring chart checked in its rendered picture.
#include "core/Commons.h"
#include "support/ScriptedHttpServer.h"
#include "support/ScriptedScreenTest.h"
#include "ui/expenses/IncomeRingChart.h"
#include "ui/expenses/PercentRing.h"
#include "ui/expenses/ProfitLossScreen.h"
#include "ui/expenses/StatCard.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/MonthYearPicker.h"

#include <QApplication>
#include <QChartView>
#include <QJsonArray>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include <cmath>

using Reply = ScriptedHttpServer::Reply;

namespace {

// Builds one JSON record per string, with ids counting from "1" and the string under `key`. For
// example {"3000", "2000"} gives [{id "1", amount "3000", name "x"}, {id "2", amount "2000", name
// "x"}]. The screen then sums these amounts, here to 5,000.
QJsonArray amounts(const QStringList& list, const QString& key = "amount")
{
    QJsonArray array;
    // Ids restart at 1 on each call, so every list served has its own ids 1, 2 and so on.
    int id = 1;
    for (const QString& amount : list)
        array.append(QJsonObject{{"id", QString::number(id++)}, {key, amount}, {"name", "x"}});
    return array;
}

// One sale with purchase price 100, where total_bill is price times quantity in whole numbers. For
// example ("150", "150", "3") gives a total_bill of "450". QString::toInt turns a text that is not
// a whole number into 0, and that makes the bill 0.
QJsonObject sale(const QString& price, const QString& profit, const QString& quantity)
{
    return {{"id", "1"},
            {"name", "Shake"},
            {"selling_price", price},
            {"profit", profit},
            {"quantity", quantity},
            {"purchase_price", "100"},
            {"total_bill", QString::number(price.toInt() * quantity.toInt())}};
}

// The records one scripted month answers with. The brace order is expenses, fees, sales, so
// serve({{"3000"}, {"15000"}, {}}) means expenses 3000, fees 15000 and no sales.
struct Month
{
    QStringList expenses;
    QStringList fees;
    QJsonArray sales;
};

// The colour a pixel of the ring belongs to: one of the three slices, the grey rest, or neither
// (the white gaps and the anti-aliased edges).
QString slice(const QColor& c)
{
    // The pixel is compared against each known colour in this order, and the first colour close
    // enough wins.
    const QList<std::pair<QString, QColor>> known{{"blue", IncomeRingChart::expenceColour},
                                                  {"yellow", IncomeRingChart::profitColour},
                                                  {"orange", IncomeRingChart::saleColour},
                                                  {"grey", IncomeRingChart::restColour}};
    // Closeness is the sum of the three channel differences, which must stay below 40. A pixel off
    // by 10 in each channel sums to 30 and matches. The gaps and edges match none, so the caller
    // skips them.
    for (const auto& [name, k] : known)
        if (std::abs(c.red() - k.red()) + std::abs(c.green() - k.green()) + std::abs(c.blue() - k.blue()) < 40)
            return name;
    return QString();
}

// The slices met walking once around the middle of the ring, clockwise from twelve o'clock.
QStringList ringOrder(IncomeRingChart* chart)
{
    QChartView* view = chart->chartView();
    const QImage image = view->grab().toImage();
    // grab() gives an image in device pixels, while the points below are in logical pixels, so
    // each point is scaled by this ratio before it is read.
    const qreal ratio = image.devicePixelRatio();
    const QPointF centre(view->width() / 2.0, view->height() / 2.0);
    // This is a fixed radius of 105.5 logical pixels around the centre of the view. The slices are
    // only found if this circle falls inside the ring's coloured band.
    const qreal radius = (238 - 27) / 2.0;
    QStringList order;
    // The loop takes 720 steps of half a degree each, which is one full turn.
    for (int step = 0; step < 720; ++step) {
        const qreal angle = step / 2.0 * M_PI / 180.0;
        // x uses sin and y uses -cos. So step 0 is straight above the centre, and with y growing
        // downwards the walk goes clockwise.
        const QPointF p = centre + QPointF(std::sin(angle) * radius, -std::cos(angle) * radius);
        const QString name = slice(image.pixelColor(int(p.x() * ratio), int(p.y() * ratio)));
        // Pixels that match no colour are skipped, and repeats of the last name are dropped. A
        // walk of blue, gap, blue, yellow therefore gives {"blue", "yellow"}, one entry per run of
        // a colour.
        if (!name.isEmpty() && (order.isEmpty() || order.last() != name))
            order << name;
    }
    return order;
}

} // namespace

// Each test drives a ProfitLossScreen (or a bare IncomeRingChart) on the base class's `window`. It
// answers the reads through `server` and checks messages through `feedback`.
class TestProfitLossScreen : public ScriptedScreenTest
{
    Q_OBJECT

    // Answers the three reads with `month`'s records.
    void serve(const Month& month)
    {
        // `month` is captured by value, so the handler keeps its records after serve() returns.
        // Any other path gets a 500 with an empty body.
        server->setHandler([month](const ScriptedHttpServer::Request& r) {
            if (r.path() == "/Test/getExpences.php")
                return Reply::json(200, fetched(amounts(month.expenses)));
            if (r.path() == "/Test/getMonthlyCollectedFeeRecords.php")
                return Reply::json(200, {{"data", amounts(month.fees)}}, "application/json; charset=UTF-8");
            if (r.path() == "/Test/getSalesByMonth.php")
                return Reply::json(200, fetchedWithStatus(month.sales));
            return Reply::json(500, {});
        });
    }

    // Shows a new screen on `window`, picks the month and year, clicks "showButton" and waits up
    // to 10 s for reportShown. It returns nullptr on a timeout, which is why every caller starts
    // with QVERIFY(s).
    ProfitLossScreen* shown(const QString& month = "March", const QString& year = "2026")
    {
        auto* screen = new ProfitLossScreen(window);
        screen->resize(1100, 900);
        screen->show();
        // Animation is turned off before the click, so the chart holds the month's values as soon
        // as reportShown arrives.
        screen->chart()->setAnimated(false);
        screen->picker()->setMonth(month);
        screen->picker()->setYear(year);
        QSignalSpy done(screen, &ProfitLossScreen::reportShown);
        QTest::mouseClick(screen->findChild<QPushButton*>("showButton"), Qt::LeftButton);
        if (!done.wait(10000))
            return nullptr;
        return screen;
    }

    // The percentage exactly as the card's ring shows it as text, for example "24.0%".
    static QString percent(ProfitLossScreen* s, const QString& card) { return s->card(card)->ring()->percentText(); }
    // Collects the texts of the labels named "chip" under the card, in the order findChildren
    // returns them. The comparisons below depend on that order.
    static QStringList chips(ProfitLossScreen* s, const QString& card)
    {
        QStringList texts;
        for (QLabel* chip : s->card(card)->findChildren<QLabel*>("chip"))
            texts << chip->text();
        return texts;
    }

private slots:
    void initTestCase()
    {
        // The application must be a QApplication for the theme to be installed. useGym("7") is why
        // every request target below ends in gymId=7.
        Theme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        useGym("7");
    }
    // Each test gets fresh screens at 1280×900, and cleanup stops them again.
    void init() { startScreens(1280, 900); }
    void cleanup() { stopScreens(); }

    void beforeTheFirstShow()
    {
        // The screen is shown but "showButton" is never clicked. So every figure checked here is
        // its starting state.
        ProfitLossScreen screen(window);
        screen.show();
        QCOMPARE(screen.findChild<QLabel*>("reportHeading")->isVisible(), false);
        for (const QString& card : {"Net Income", "Sales", "Expence", "Net Profit"})
            QCOMPARE(percent(&screen, card), "0.0%");
        QCOMPARE(chips(&screen, "Net Income"), QStringList({"Fee: Rs 0", "Sales: Rs 0", "Rs 0"}));
        QCOMPARE(chips(&screen, "Net Profit"), QStringList({"Rs 0"}));
        // Only the first three slices are checked, and each must start at 0.
        for (QPieSlice* s : screen.chart()->series()->slices().mid(0, 3))
            QCOMPARE(s->value(), 0.0);
        // The 50 ms wait lets any read the screen might have started reach the server before the
        // server is checked for being empty.
        QTest::qWait(50);
        QVERIFY(server->requests().isEmpty()); // nothing is read on opening
    }

    // The worked month: expenses 5,000, fees 20,000, sales at 150 (3 pieces, profit 150) and 200
    // (1 piece, profit 50): the sales are what the customers paid, 450 and 200.
    void workedExample()
    {
        // Worked figures: expenses 3000+2000 = 5,000 and fees 15000+5000 = 20,000. Sales are
        // 450+200 = 650 with profit 150+50 = 200. Net income is 20,000+650 = 20,650, and net
        // profit is 20,000+200−5,000 = 15,200.
        serve({{"3000", "2000"}, {"15000", "5000"}, {sale("150", "150", "3"), sale("200", "50", "1")}});
        ProfitLossScreen* s = shown();
        QVERIFY(s);
        QStringList paths;
        for (const auto& r : server->requests())
            paths << QString::fromLatin1(r.path());
        // The server records requests in arrival order, so this checks that the reads come one
        // after another in this order.
        QCOMPARE(paths,
                 QStringList({"/Test/getExpences.php", "/Test/getMonthlyCollectedFeeRecords.php",
                              "/Test/getSalesByMonth.php"}));
        QCOMPARE(s->findChild<QLabel*>("reportHeading")->text(), "Report: March 2026");
        QVERIFY(s->findChild<QLabel*>("reportHeading")->isVisible());
        // The fee chip shows the figure without grouping ("Rs 20000"), while the total is grouped
        // ("Rs 20,650"). Both formats are pinned here.
        QCOMPARE(chips(s, "Net Income"), QStringList({"Fee: Rs 20000", "Sales: Rs 650", "Rs 20,650"}));
        QCOMPARE(chips(s, "Sales"), QStringList({"Total: Rs 650", "Profit: Rs 200"}));
        QCOMPARE(chips(s, "Expence"), QStringList({"Rs 5,000"}));
        QCOMPARE(chips(s, "Net Profit"), QStringList({"Rs 15,200"}));
        QCOMPARE(percent(s, "Net Income"), "100.0%");
        // Shares of net income rounded to whole per cent: 650/20,650 ≈ 3.1% shows "3.0%",
        // 5,000/20,650 ≈ 24.2% shows "24.0%", and 15,200/20,650 ≈ 73.6% shows "74.0%".
        QCOMPARE(percent(s, "Sales"), "3.0%");
        QCOMPARE(percent(s, "Expence"), "24.0%");
        QCOMPARE(percent(s, "Net Profit"), "74.0%");
        QCOMPARE(s->card("Net Income")->ring()->fraction(), 1.0);
        // The ring's fraction follows the rounded percentage (24 → 0.24), not the exact share.
        QCOMPARE(s->card("Expence")->ring()->fraction(), 0.24);
        QCOMPARE(s->chart()->centreText(), "Total Monthly \nIncome\nRs 20,650");
        QVERIFY(!feedback->isProgressDialogOpen());
        QVERIFY(feedback->messages().isEmpty());
    }

    // Fees and expenses are asked for by the month list's name, sales by the formatter's.
    void februaryMonthNames()
    {
        // An empty month still makes all three reads, which is what lets their targets be
        // compared.
        serve({{}, {}, {}});
        QVERIFY(shown("Febuary", "2027"));
        QCOMPARE(server->requests().size(), 3);
        QCOMPARE(server->requests()[0].target, QByteArray("/Test/getExpences.php?month=Febuary&year=2027&gymId=7"));
        QCOMPARE(server->requests()[1].target,
                 QByteArray("/Test/getMonthlyCollectedFeeRecords.php?month=Febuary&year=2027&gymId=7"));
        QCOMPARE(server->requests()[2].target,
                 QByteArray("/Test/getSalesByMonth.php?month=February&year=2027&gymId=7"));
    }

    void aLoss()
    {
        // Expenses 30,000 against fees 20,000 plus sales of 650 with profit 200: net profit is
        // 20,000+200−30,000 = −9,800. Its share is −9,800/20,650 ≈ −47.5%, which shows as
        // "-47.0%".
        serve({{"30000"}, {"20000"}, {sale("150", "150", "3"), sale("200", "50", "1")}});
        ProfitLossScreen* s = shown();
        QVERIFY(s);
        QCOMPARE(chips(s, "Net Profit"), QStringList({"Rs -9,800"}));
        QCOMPARE(percent(s, "Net Profit"), "-47.0%");
        // Out-of-range shares are clamped on the rings: the negative net profit draws 0, and
        // expenses at 30,000/20,650 ≈ 145% draw 1.0, while their texts keep the real percentages.
        QCOMPARE(s->card("Net Profit")->ring()->fraction(), 0.0);
        QCOMPARE(percent(s, "Expence"), "145.0%");
        QCOMPARE(s->card("Expence")->ring()->fraction(), 1.0);
        // In a loss the chart's slice at index 1 holds 0.0.
        QCOMPARE(s->chart()->series()->slices()[1]->value(), 0.0);
    }

    void feesWithoutSales()
    {
        // Net income is 4,000 in fees alone. The sales share is therefore 0 out of 4,000 and shows
        // as "0.0%".
        serve({{"500"}, {"4000"}, {}});
        ProfitLossScreen* s = shown();
        QVERIFY(s);
        QCOMPARE(chips(s, "Sales"), QStringList({"Total: Rs 0", "Profit: Rs 0"}));
        QCOMPARE(percent(s, "Sales"), "0.0%");
        QCOMPARE(chips(s, "Net Income"), QStringList({"Fee: Rs 4000", "Sales: Rs 0", "Rs 4,000"}));
    }

    // An empty string in a row means the test leaves that part of the picker unset.
    void showNeedsMonthAndYear_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::newRow("month only") << "March"
                                    << "";
        QTest::newRow("year only") << ""
                                   << "2026";
    }
    void showNeedsMonthAndYear()
    {
        QFETCH(QString, month);
        QFETCH(QString, year);
        // The screen is never shown here, and the click alone must be enough to refuse.
        ProfitLossScreen screen(window);
        if (!month.isEmpty())
            screen.picker()->setMonth(month);
        if (!year.isEmpty())
            screen.picker()->setYear(year);
        QTest::mouseClick(screen.findChild<QPushButton*>("showButton"), Qt::LeftButton);
        // Exactly one snackbar with this title and an empty message. The heading stays empty,
        // loading never starts, and after a 50 ms wait still no read has reached the server.
        QCOMPARE(feedback->snackbars().size(), 1);
        QCOMPARE(feedback->snackbars()[0].title, "Please select month and year");
        QCOMPARE(feedback->snackbars()[0].message, "");
        QCOMPARE(screen.headingText(), "");
        QVERIFY(!screen.isLoading());
        QTest::qWait(50);
        QVERIFY(server->requests().isEmpty());
    }

    // A month that cannot be read whole ends the loading state and shows no figures of it.
    void unreadableMonth()
    {
        // The first show is good: fees 15,000 minus expenses 3,000 gives a net profit of 12,000.
        // The second show must then remove these figures.
        serve({{"3000"}, {"15000"}, {}});
        ProfitLossScreen* s = shown();
        QVERIFY(s);
        QCOMPARE(chips(s, "Net Profit"), QStringList({"Rs 12,000"}));

        // Only the expense read succeeds on the second show. The fee read gets a 502 whose body is
        // HTML, not JSON.
        server->setHandler([](const ScriptedHttpServer::Request& r) {
            if (r.path() == "/Test/getExpences.php")
                return Reply::json(200, fetched(amounts({"100"})));
            return Reply::raw(502, "text/html", "<html>Bad gateway</html>");
        });
        QSignalSpy done(s, &ProfitLossScreen::reportShown);
        // reportShown is still emitted after the failed read, which is what `done` waits for.
        s->showReport();
        QVERIFY(done.wait(10000));
        QVERIFY(!s->isLoading());
        QCOMPARE(s->findChild<QStackedWidget*>()->currentIndex(), 1);
        QCOMPARE(s->headingText(), "");
        QCOMPARE(chips(s, "Net Profit"), QStringList({"Rs 0"}));
        QCOMPARE(feedback->dialogs().size(), 1);
        QCOMPARE(feedback->dialogs()[0].title, "Error");
        QCOMPARE(server->requests().size(), 5); // the sales were not asked for after the failure
    }

    // Leaving the screen while its reads are under way: the late answer finds no screen to draw on
    // and nothing more is asked for.
    void leftWhileReading()
    {
        // The first request the server receives is held without an answer until releaseHeld(), so
        // the screen stays in the middle of its reads.
        server->enqueue(Reply::held());
        auto* screen = new ProfitLossScreen(window);
        screen->picker()->setMonth("March");
        screen->picker()->setYear("2026");
        QSignalSpy received(server, &ScriptedHttpServer::requestReceived);
        screen->showReport();
        // Waiting for requestReceived makes sure the first read has reached the server before the
        // screen is deleted.
        QVERIFY(received.wait(10000));
        delete screen;
        // Good answers are installed only after the delete. If the deleted screen still went on to
        // the fee and sales reads, they would succeed and be counted, so the count of 1 below
        // rules that out.
        serve({{"100"}, {"200"}, {}});
        server->releaseHeld(Reply::json(200, fetched(amounts({"100"}))));
        // 300 ms gives any late reply and any follow-up read time to happen before the count is
        // checked.
        QTest::qWait(300);
        QCOMPARE(server->requests().size(), 1);
        QVERIFY(feedback->messages().isEmpty());
    }

    // A read that failed behind the figures (each of the three, with a readable refusal): no
    // figures, no heading, and the operator is told.
    void aFailedReadShowsNoFigures_data()
    {
        // Each row names the one read whose reply fails.
        QTest::addColumn<QString>("failing");
        QTest::newRow("expenses") << "/Test/getExpences.php";
        QTest::newRow("collected fees") << "/Test/getMonthlyCollectedFeeRecords.php";
        QTest::newRow("sales") << "/Test/getSalesByMonth.php";
    }
    void aFailedReadShowsNoFigures()
    {
        QFETCH(QString, failing);
        // March is good first: 15,000 in fees plus 150 of sale profit minus 3,000 in expenses
        // gives 12,150.
        serve({{"3000"}, {"15000"}, {sale("150", "150", "3")}});
        ProfitLossScreen* s = shown("March");
        QVERIFY(s);
        QCOMPARE(chips(s, "Net Profit"), QStringList({"Rs 12,150"}));
        const Month april{{"100"}, {"900"}, {}};
        // The failing path gets a 500 with a readable JSON message, and the other paths answer
        // with April's records. The last return serves sales for any remaining path.
        server->setHandler([failing, april](const ScriptedHttpServer::Request& r) {
            if (r.path() == failing.toLatin1())
                return Reply::json(500, {{"message", "Internal error"}});
            if (r.path() == "/Test/getExpences.php")
                return Reply::json(200, fetched(amounts(april.expenses)));
            if (r.path() == "/Test/getMonthlyCollectedFeeRecords.php")
                return Reply::json(200, {{"data", amounts(april.fees)}}, "application/json; charset=UTF-8");
            return Reply::json(200, fetchedWithStatus(april.sales));
        });
        // Only the month changes, so the year stays at 2026 from shown().
        s->picker()->setMonth("April");
        QSignalSpy done(s, &ProfitLossScreen::reportShown);
        s->showReport();
        QVERIFY(done.wait(10000));
        QCOMPARE(s->headingText(), "");
        QCOMPARE(chips(s, "Net Income"), QStringList({"Fee: Rs 0", "Sales: Rs 0", "Rs 0"}));
        QCOMPARE(chips(s, "Net Profit"), QStringList({"Rs 0"}));
        QCOMPARE(percent(s, "Net Income"), "0.0%");
        // Whichever of the three reads fails, exactly one message reaches the operator.
        QCOMPARE(feedback->messages().size(), 1);
    }

    // Shares in whole per cent, halves away from zero, worked in whole numbers.
    void sharesRoundHalvesAwayFromZero_data()
    {
        QTest::addColumn<QString>("expenses");
        QTest::addColumn<QString>("fees");
        QTest::addColumn<QString>("expencePercent");
        // With no sales, net income equals the fees. 29/200 is exactly 14.5%, which rounds up to
        // 15, and 23/40 is exactly 57.5%, which rounds up to 58. 1/3 ≈ 33.3% gives 33 and 2/3 ≈
        // 66.7% gives 67.
        QTest::newRow("29 of 200") << "29"
                                   << "200"
                                   << "15.0%";
        QTest::newRow("23 of 40") << "23"
                                  << "40"
                                  << "58.0%";
        QTest::newRow("1 of 3") << "1"
                                << "3"
                                << "33.0%";
        QTest::newRow("2 of 3") << "2"
                                << "3"
                                << "67.0%";
    }
    void sharesRoundHalvesAwayFromZero()
    {
        QFETCH(QString, expenses);
        QFETCH(QString, fees);
        QFETCH(QString, expencePercent);
        serve({{expenses}, {fees}, {}});
        ProfitLossScreen* s = shown();
        QVERIFY(s);
        QCOMPARE(percent(s, "Expence"), expencePercent);
    }

    // The chart as drawn: walking around the ring from the top, the slices come in the order
    // expenses, net profit, sales, each in its colour.
    void ringChartPicture_data()
    {
        // Each share is a fraction of the whole ring. Shares summing to more than 1 fill the ring
        // ("a loss"), and shares summing to less leave a grey rest.
        QTest::addColumn<double>("expenses");
        QTest::addColumn<double>("netProfit");
        QTest::addColumn<double>("sales");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("the worked month") << 0.25 << 0.75 << 0.02 << QStringList{"blue", "yellow", "orange"};
        // A negative net profit draws no yellow, so the walk goes straight from blue to orange.
        QTest::newRow("a loss") << 1.47 << -0.48 << 0.02 << QStringList{"blue", "orange"};
        QTest::newRow("less than the whole ring")
            << 0.30 << 0.20 << 0.10 << QStringList{"blue", "yellow", "orange", "grey"};
        QTest::newRow("nothing yet") << 0.0 << 0.0 << 0.0 << QStringList{"grey"};
    }
    void ringChartPicture()
    {
        QFETCH(double, expenses);
        QFETCH(double, netProfit);
        QFETCH(double, sales);
        QFETCH(QStringList, order);
        // Without animation, one processEvents() lets the chart draw the new shares before the
        // picture is grabbed. The "20,350" is the centre text and is not checked here.
        IncomeRingChart still(window);
        still.setAnimated(false);
        still.show();
        still.setShares(expenses, netProfit, sales, "20,350");
        QCoreApplication::processEvents();
        QCOMPARE(ringOrder(&still), order);

        // As on the screen: shown empty, growing in, then the month's shares grow from there.
        IncomeRingChart grown(window);
        // This chart skips setAnimated(false). Its picture is grabbed again and again, for up to
        // 20 s, until it settles on the expected order.
        grown.show();
        QCoreApplication::processEvents();
        grown.setShares(expenses, netProfit, sales, "20,350");
        QTRY_COMPARE_WITH_TIMEOUT(ringOrder(&grown), order, 20000);
    }
};

// QTEST_MAIN creates the application and runs the private slots in order. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestProfitLossScreen)
#include "tst_profitloss_screen.moc"
