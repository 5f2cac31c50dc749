/*
 * Shows one month's profit and loss inside a scrolling card. Under the month row and a heading, a
 * stacked body switches between a spinner and the results: four stat cards and the ring chart.
 * showReport reads expenses, collected fees and sales one after another under a LatestRequest
 * ticket, adds them up with ProfitLossReport::compute, and stores the report and heading text. It
 * then sets m_loading. The widgets are filled only by redraw, which a subscription on m_loading
 * runs, so a report shows once loading is set back to false.
 */
#include "ui/expenses/ProfitLossScreen.h"

#include "controllers/ExpensesController.h"
#include "controllers/ProfitLossController.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "core/Feedback.h"
#include "ui/expenses/IncomeRingChart.h"
#include "ui/expenses/MonthShowRow.h"
#include "ui/expenses/StatCard.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/FormKit.h"
#include "ui/widgets/LoadingSpinner.h"
#include "ui/widgets/MonthYearPicker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

// These must match the order in which the pages are added to m_body: the spinner first, then the
// results.
enum BodyPage { LoadingPage, ResultPage };

// These must match the order of m_cards in the constructor.
enum CardIndex { IncomeCard, SalesCard, ExpenceCard, ProfitCard };

// Records without an amount are skipped, so the list can be shorter than the record list.
QStringList amounts(const QList<Expence>& expences)
{
    QStringList list;
    for (const Expence& e : expences)
        if (e.amount)
            list << *e.amount;
    return list;
}

QStringList amounts(const QList<StudentFee>& fees)
{
    QStringList list;
    for (const StudentFee& f : fees)
        if (f.amount)
            list << *f.amount;
    return list;
}

} // namespace

ProfitLossScreen::ProfitLossScreen(QWidget* parent)
    : QWidget(parent)
    , m_expenses(ControllerRegistry::findOrPut<ExpensesController>())
    , m_reads(ControllerRegistry::findOrPut<ProfitLossController>())
{
    setObjectName(QStringLiteral("ProfitLossScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    Theme::mark(scroll, "role", QStringLiteral("clearScroll"));
    outer->addWidget(scroll);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("profitLossPage"));
    Theme::mark(page, "role", QStringLiteral("clearPage"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(16, 8, 16, 16);
    QWidget* card = FormKit::card(page, QStringLiteral("profitLossCard"));
    pageLayout->addWidget(card);
    scroll->setWidget(page);

    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 16, 24, 20);
    column->setSpacing(10);

    auto* top = new MonthShowRow(card);
    m_picker = top->picker();
    column->addWidget(top);

    m_heading = new QLabel(card);
    m_heading->setObjectName(QStringLiteral("reportHeading"));
    m_heading->setFont(Theme::font(18, 700));
    Theme::mark(m_heading, "tone", QStringLiteral("accent"));
    column->addWidget(m_heading);

    m_body = new QStackedWidget(card);
    // This is the spinner page, index LoadingPage.
    m_body->addWidget(LoadingSpinner::page(m_body, QStringLiteral("reportLoading")));

    auto* results = new QWidget(m_body);
    auto* resultColumn = new QVBoxLayout(results);
    resultColumn->setContentsMargins(0, 0, 0, 0);
    resultColumn->setSpacing(14);
    auto* cards = new QHBoxLayout;
    cards->setSpacing(14);
    // The titles are also the keys card() looks up, and StatCard derives its object name from
    // them. Renaming one changes both.
    m_cards = {new StatCard(QStringLiteral("Net Income"), Theme::incomeTeal, QStringLiteral("Income"), results),
               new StatCard(QStringLiteral("Sales"), Theme::salesOrange, QStringLiteral("Sales"), results),
               new StatCard(QStringLiteral("Expence"), Theme::expenceBlue, QStringLiteral("Expence"), results),
               new StatCard(QStringLiteral("Net Profit"), Theme::profitYellow, QStringLiteral("Profit"), results)};
    for (StatCard* c : m_cards)
        cards->addWidget(c, 1);
    resultColumn->addLayout(cards);
    m_chart = new IncomeRingChart(results);
    resultColumn->addWidget(m_chart, 0, Qt::AlignHCenter);
    resultColumn->addStretch();
    m_body->addWidget(results);
    column->addWidget(m_body, 1);

    connect(top, &MonthShowRow::showClicked, this, [this] { showReport(); });
    // Setting m_loading redraws the screen; showReport sets it at the start and at the end of each
    // read.
    m_loading.subscribe(this, [this](bool) { redraw(); });
}

ProfitLossScreen::~ProfitLossScreen() = default;

// This is a linear search by exact title and gives nullptr for an unknown one.
StatCard* ProfitLossScreen::card(const QString& title) const
{
    for (StatCard* c : m_cards)
        if (c->title() == title)
            return c;
    return nullptr;
}

void ProfitLossScreen::redraw()
{
    m_heading->setText(m_headingText);
    // An empty heading, as left by a failed read, hides the label.
    m_heading->setVisible(!m_headingText.isEmpty());
    m_body->setCurrentIndex(m_loading.value() ? LoadingPage : ResultPage);

    const ProfitLossReport& r = m_report;
    const auto text = &ProfitLossReport::percentText;
    const QString rs = QStringLiteral("Rs ");
    // The income and sales rings are always drawn full; only their text shows the percentage.
    m_cards[IncomeCard]->setFigures(
        1.0, text(r.incomePercent),
        {QStringLiteral("Fee: Rs ") + r.feesText(), QStringLiteral("Sales: Rs ") + r.salesText(), rs + r.incomeText()});
    m_cards[SalesCard]->setFigures(
        1.0, text(r.salesPercent),
        {QStringLiteral("Total: Rs ") + r.salesText(), QStringLiteral("Profit: Rs ") + r.salesProfitText()});
    // A percentage becomes a fraction for the ring: 35 gives 0.35. The ring limits it to 0..1, so
    // 120 shows a full ring.
    m_cards[ExpenceCard]->setFigures(r.expensesPercent / 100, text(r.expensesPercent), {rs + r.expensesText()});
    m_cards[ProfitCard]->setFigures(r.netProfitPercent / 100, text(r.netProfitPercent), {rs + r.netProfitText()});
    m_chart->setShares(r.expensesPercent / 100, r.netProfitPercent / 100, r.salesPercent / 100, r.incomeText());
}

QCoro::Task<void> ProfitLossScreen::showReport()
{
    // Without both a month and a year, nothing is read and the loading state stays as it was.
    if (!m_picker->hasMonth() || !m_picker->hasYear()) {
        Feedback::instance().showSnackbar(QStringLiteral("Please select month and year"), QString(),
                                          Feedback::SnackbarStyle::Error);
        co_return;
    }
    // The last "Show" wins: an earlier one still reading, or one whose screen was left, stops
    // at its next answer and draws nothing.
    const LatestRequest::Ticket ticket = m_monthRead.next();
    // Copies: the screen may go away while the reads are under way.
    const auto expensesController = m_expenses;
    const auto reads = m_reads;
    const QString month = m_picker->month();
    const QString year = m_picker->year();
    // These three totals are zeroed before the reads begin.
    m_report.expenses = m_report.fees = m_report.income = 0;
    m_headingText = QStringLiteral("Report: ") + month + QLatin1Char(' ') + year;
    m_loading.set(true);
    QList<Expence> expences;
    QList<StudentFee> fees;
    QList<ProfitLossController::Sale> sales;
    bool read = true;
    try {
        // Each read starts only after the one before it finishes. A ticket that is no longer
        // current returns without touching m_loading, which the newer "Show" now controls.
        expences = co_await ticket.join([&] { return expensesController->fetchExpenceRecords(month, year); });
        if (!ticket.isCurrent())
            co_return;
        fees = co_await ticket.join([&] { return reads->getMonthlyCollectedFee(month, year); });
        if (!ticket.isCurrent())
            co_return;
        sales = co_await ticket.join([&] { return reads->fetchSaleRecords(month, year); });
    } catch (const std::exception&) {
        read = false; // the controller told the operator (or the read was dropped)
    }
    // This check also covers the path that went through the catch.
    if (!ticket.isCurrent())
        co_return;
    std::optional<ProfitLossReport> report;
    if (read) {
        QStringList bills;
        QStringList profits;
        // Each sale adds its bill total and its profit to two parallel lists.
        for (const ProfitLossController::Sale& sale : sales) {
            bills << sale.total_bill;
            profits << sale.profit;
        }
        // An empty result from compute is reported as amounts too large to add up, and it leads to
        // the empty report below.
        report = ProfitLossReport::compute(amounts(expences), amounts(fees), bills, profits);
        if (!report)
            Commons::showCommonDialog(QStringLiteral("Error"),
                                      QStringLiteral("The amounts of %1 %2 are too large to add up.").arg(month, year));
    }
    if (report) {
        m_report = *report;
    } else {
        // A month that could not be read whole shows no figures rather than wrong ones.
        m_report = ProfitLossReport();
        m_headingText.clear();
    }
    // Clearing the loading flag makes the redraw show the new figures, before reportShown is
    // emitted.
    m_loading.set(false);
    emit reportShown();
}
