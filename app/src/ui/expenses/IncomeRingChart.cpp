/*
 * Draws the month's ring chart with a Qt Charts pie series and lays an income caption over the
 * ring's hole, with a three-entry legend below. The constructor appends four slices in a fixed
 * order: expenses, profit, sales and a grey remainder. SliceIndex must follow that order, because
 * setShares finds each slice by its position. setShares writes the three shares, gives the
 * remainder whatever is left of 1, and updates the centre text and the accessible summary.
 * setAnimated switches the series animation on or off, and centreText reads back the two labels in
 * the hole.
 */
#include "ui/expenses/IncomeRingChart.h"

#include "ui/shell/Theme.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The hole size comes from these values. (238 - 2 * 27) / 238 = 184 / 238 ≈ 0.773, so at pie size
// 1.0 the ring is 27 wide. The view adds kGap of room on each side of the diameter.
constexpr int kDiameter = 238;
constexpr int kRingWidth = 27;
constexpr int kGap = 2;

// These must match the order in which the constructor appends the slices; QPieSeries::slices()
// returns them in append order.
enum SliceIndex { ExpenceSlice, ProfitSlice, SaleSlice, RestSlice };

// The dot gets no colour here, only the "legendDot" role and a tone named after its slice. The
// text is also the accessible name, so a screen reader reads the entry as its label.
QWidget* legendEntry(QWidget* parent, const QString& slice, const QString& text)
{
    auto* entry = new QWidget(parent);
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* dot = new QLabel(entry);
    dot->setFixedSize(12, 12);
    Theme::mark(dot, "role", QStringLiteral("legendDot"));
    Theme::mark(dot, "tone", slice);
    row->addWidget(dot);
    auto* label = new QLabel(text, entry);
    label->setFont(Theme::font(13, 500));
    Theme::mark(label, "tone", QStringLiteral("legend"));
    row->addWidget(label);
    entry->setAccessibleName(text);
    return entry;
}

} // namespace

IncomeRingChart::IncomeRingChart(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("incomeRingChart"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    m_series = new QPieSeries;
    m_series->setPieSize(1.0);
    // The hole is a fraction of the pie's size. Here it is about 0.773, which leaves a 27-wide
    // band.
    m_series->setHoleSize(double(kDiameter - 2 * kRingWidth) / kDiameter);
    // The remainder slice has an empty label and no legend entry. It only fills the part of the
    // ring that the three shares leave free.
    const QList<std::pair<QString, QColor>> slices{{QStringLiteral("Expence"), expenceColour},
                                                   {QStringLiteral("Profit"), profitColour},
                                                   {QStringLiteral("Sale"), saleColour},
                                                   {QString(), restColour}};
    for (const auto& [label, colour] : slices) {
        // Every slice starts at 0, and the constructor's final setShares call then turns the whole
        // ring grey.
        auto* slice = m_series->append(label, 0);
        slice->setBrush(colour);
        // The white edge of each slice is the gap between neighbours.
        slice->setPen(QPen(Qt::white, kGap));
    }

    m_chart = new QChart;
    m_chart->addSeries(m_series);
    m_chart->legend()->hide();
    m_chart->setBackgroundVisible(false);
    m_chart->setMargins(QMargins());
    m_chart->layout()->setContentsMargins(0, 0, 0, 0);
    m_chart->setAnimationDuration(2000);
    // SeriesAnimations makes the slices grow in over the two-second duration set on the line
    // above; setAnimated can turn this off.
    m_chart->setAnimationOptions(QChart::SeriesAnimations);

    m_view = new QChartView(m_chart, this);
    m_view->setObjectName(QStringLiteral("ringChartView"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setFixedSize(kDiameter + 2 * kGap, kDiameter + 2 * kGap);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setFocusPolicy(Qt::NoFocus);

    // The income sits in the ring's hole, above the chart.
    auto* centre = new QWidget(this);
    // The overlay covers the chart view, so it lets mouse events through to the chart underneath.
    centre->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* centreColumn = new QVBoxLayout(centre);
    centreColumn->setSpacing(2);
    // The caption holds its own line break, so it shows on two lines above the amount.
    m_caption = new QLabel(QStringLiteral("Total Monthly \nIncome"), centre);
    m_caption->setObjectName(QStringLiteral("ringCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFont(Theme::font(13, 500));
    Theme::mark(m_caption, "tone", QStringLiteral("note"));
    m_income = new QLabel(centre);
    m_income->setObjectName(QStringLiteral("ringIncome"));
    m_income->setAlignment(Qt::AlignCenter);
    m_income->setFont(Theme::font(17, 700));
    Theme::mark(m_income, "tone", QStringLiteral("heading"));
    centreColumn->addStretch();
    centreColumn->addWidget(m_caption);
    centreColumn->addWidget(m_income);
    centreColumn->addStretch();

    auto* ring = new QGridLayout;
    ring->setContentsMargins(0, 0, 0, 0);
    ring->addWidget(m_view, 0, 0, Qt::AlignCenter);
    // The view and the centre share grid cell (0, 0). The centre was created later, so it paints
    // over the middle of the ring.
    ring->addWidget(centre, 0, 0, Qt::AlignCenter);
    column->addLayout(ring);

    auto* legend = new QHBoxLayout;
    legend->setSpacing(22);
    legend->addStretch();
    legend->addWidget(legendEntry(this, QStringLiteral("expence"), QStringLiteral("Expence")));
    legend->addWidget(legendEntry(this, QStringLiteral("sale"), QStringLiteral("Sale")));
    legend->addWidget(legendEntry(this, QStringLiteral("profit"), QStringLiteral("Profit")));
    legend->addStretch();
    column->addLayout(legend);

    // Start state: all shares are 0, so the remainder is 1 and the whole ring is grey, with "Rs 0"
    // in the middle.
    setShares(0, 0, 0, QStringLiteral("0"));
}

void IncomeRingChart::setShares(double expences, double netProfit, double sales, const QString& incomeText)
{
    // Negative inputs become 0, so a negative share gets no slice.
    const double e = std::max(0.0, expences);
    const double n = std::max(0.0, netProfit);
    const double s = std::max(0.0, sales);
    const QList<QPieSlice*> slices = m_series->slices();
    slices[ExpenceSlice]->setValue(e);
    slices[ProfitSlice]->setValue(n);
    slices[SaleSlice]->setValue(s);
    // Example: shares 0.4, 0.2 and 0.3 leave a remainder of 0.1. For 0.6, 0.3 and 0.5 the sum is
    // 1.4, so the remainder is 0, and the pie splits the ring by each value's part of the sum;
    // expenses then take 0.6 / 1.4 ≈ 43%.
    slices[RestSlice]->setValue(std::max(0.0, 1.0 - (e + n + s)));
    // An empty slice would still draw its white edge across the ring.
    for (QPieSlice* slice : slices)
        slice->setPen(slice->value() > 0 ? QPen(Qt::white, kGap) : QPen(Qt::NoPen));
    m_income->setText(QStringLiteral("Rs ") + incomeText);
    // The summary uses the arguments as passed, not the clamped values. For example, 0.25 is read
    // as "25.0%".
    m_view->setAccessibleName(QStringLiteral("Expence %1, Profit %2, Sale %3 of the income")
                                  .arg(QString::number(expences * 100, 'f', 1) + QLatin1Char('%'),
                                       QString::number(netProfit * 100, 'f', 1) + QLatin1Char('%'),
                                       QString::number(sales * 100, 'f', 1) + QLatin1Char('%')));
}

void IncomeRingChart::setAnimated(bool animated)
{
    // NoAnimation makes new values show at once.
    m_chart->setAnimationOptions(animated ? QChart::SeriesAnimations : QChart::NoAnimation);
}

QString IncomeRingChart::centreText() const
{
    // The caption already holds one line break, so the result has three lines: the two caption
    // lines and "Rs " with the income.
    return m_caption->text() + QLatin1Char('\n') + m_income->text();
}
