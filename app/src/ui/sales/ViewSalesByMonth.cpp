/*
 * Shows one month's product sales in a table, with the month's total sales and profit under it.
 * The constructor builds the picker, the Show button, the table with its export button and the two
 * total labels. Show runs showSales, which reads the month through the controller into m_sales and
 * then redraws the rows and totals from it. m_sales is the one list that the rows, the row menu
 * and the totals come from. Table row i is m_sales[i], and the delete and slip actions find their
 * sale again by id, because the list may be replaced while they wait.
 */
#include "ui/sales/ViewSalesByMonth.h"

#include "core/AmountText.h"
#include "core/BidiText.h"

#include "controllers/ProductSaleController.h"
#include "core/Commons.h"
#include "core/ConfirmThenAct.h"
#include "core/ControllerRegistry.h"
#include "core/Feedback.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/ExportButton.h"
#include "ui/widgets/FormKit.h"
#include "ui/widgets/MonthYearPicker.h"
#include "ui/widgets/RecordTable.h"
#include "ui/widgets/RowMenu.h"
#include "ui/widgets/RowMenuIcon.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QtNumeric>

#include <algorithm>

namespace {

// Position of the first sale whose id equals `id`, or -1 when there is none.
qsizetype positionOf(const QList<SaleRecord>& sales, const QString& id)
{
    const auto it = std::find_if(sales.begin(), sales.end(), [&id](const SaleRecord& s) { return s.id == id; });
    return it == sales.end() ? -1 : it - sales.begin();
}

} // namespace

ViewSalesByMonth::ViewSalesByMonth(QWidget* parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::findOrPut<ProductSaleController>())
{
    setObjectName(QStringLiteral("ViewSalesByMonth"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    QWidget* card = FormKit::card(this, QStringLiteral("viewSalesCard"));
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* top = new QHBoxLayout;
    m_picker = new MonthYearPicker(card);
    top->addWidget(m_picker);
    auto* show = new QPushButton(QStringLiteral("Show"), card);
    show->setObjectName(QStringLiteral("showSalesButton"));
    show->setAccessibleName(QStringLiteral("Show"));
    show->setFixedSize(120, 40);
    show->setFont(Theme::font(15, 500));
    Theme::makePrimary(show);
    top->addWidget(show, 0, Qt::AlignBottom);
    top->addStretch();
    column->addLayout(top);

    m_table = new RecordTable({QStringLiteral("No."), QStringLiteral("Product Name"), QStringLiteral("Selling Price"),
                               QStringLiteral("Total Price"), QStringLiteral("Profit"), QStringLiteral("Quantity"),
                               QStringLiteral("Date"), QString()},
                              card);
    m_table->view()->setAccessibleName(QStringLiteral("Sales"));
    column->addWidget(m_table, 1);
    // The export ends with the month's totals under "Total Price" and "Profit".
    auto totalRow = [this]() -> QList<QStringList> {
        // An empty sales label means no totals are shown, so the export then gets no total row.
        if (m_totalSales->text().isEmpty())
            return {};
        return {{QStringLiteral("Total"), QString(), QString(), TableExport::plainAmount(m_totalSales->text()),
                 TableExport::plainAmount(m_totalProfit->text()), QString(), QString()}};
    };
    // The title lambda runs when the export runs, so it uses the month and year picked at that
    // moment. Columns 2 to 4 are Selling Price, Total Price and Profit.
    top->addWidget(
        m_table->makeExportButton(
            [this] { return QStringLiteral("View Sales ") + m_picker->month() + QLatin1Char(' ') + m_picker->year(); },
            {2, 3, 4}, totalRow),
        0, Qt::AlignBottom);

    auto* totals = new QFrame(card);
    totals->setObjectName(QStringLiteral("salesTotals"));
    auto* totalsRow = new QHBoxLayout(totals);
    totalsRow->setContentsMargins(16, 10, 16, 10);
    m_totalSales = new QLabel(totals);
    m_totalSales->setObjectName(QStringLiteral("totalSales"));
    m_totalProfit = new QLabel(totals);
    m_totalProfit->setObjectName(QStringLiteral("totalProfit"));
    // Both labels share one font and stretch factor, so they split the row in equal halves. They
    // are selectable so the operator can copy a total.
    for (QLabel* label : {m_totalSales, m_totalProfit}) {
        label->setFont(Theme::font(16, 600));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        totalsRow->addWidget(label, 1, Qt::AlignCenter);
    }
    column->addWidget(totals);

    // The task that showSales returns is not kept: the coroutine goes on by itself after its first
    // suspension.
    connect(show, &QPushButton::clicked, this, [this] { showSales(); });
    connect(m_table, &RecordTable::menuRequested, this, &ViewSalesByMonth::openRowMenu);
}

ViewSalesByMonth::~ViewSalesByMonth() = default;

QString ViewSalesByMonth::totalSalesText() const
{
    return m_totalSales->text();
}

QString ViewSalesByMonth::totalProfitText() const
{
    return m_totalProfit->text();
}

bool ViewSalesByMonth::isLoading() const
{
    return m_table->isLoading();
}

QCoro::Task<void> ViewSalesByMonth::showSales()
{
    // Both parts must be picked, otherwise nothing is fetched and the table keeps what it showed.
    if (!m_picker->hasYear() || !m_picker->hasMonth()) {
        Commons::showCommonDialog(QStringLiteral("Select month and year"),
                                  QStringLiteral("Please select month and year"));
        co_return;
    }
    // Each run takes a new ticket. If the ticket is no longer current once the read returns, this
    // run stops without touching m_sales, the table, the totals or the loading state.
    const LatestRequest::Ticket ticket = m_monthRead.next();
    const std::shared_ptr<ProductSaleController> controller = m_controller;
    m_table->setLoading(true);
    QList<SaleRecord> sales;
    bool read = true;
    try {
        // The picker is read inside the lambda, when join runs it, not when the ticket was taken.
        sales = co_await ticket.join([&] { return controller->fetchSaleRecords(m_picker->month(), m_picker->year()); });
    } catch (const std::exception&) {
        // A failed read still goes on below with an empty list, so the table is emptied rather
        // than left showing another month.
        read = false; // the controller told the operator
    }
    if (!ticket.isCurrent())
        co_return;
    m_sales = std::move(sales);
    showRows();
    if (read) {
        // On success computeTotals may still keep the old lines when a sum cannot be made.
        computeTotals();
    } else {
        // No totals from a month that could not be read, nor the last month's under this one.
        m_totalSales->clear();
        m_totalProfit->clear();
    }
    // Loading ends only on the current run, after the rows and totals are in place, and then
    // salesLoaded fires.
    m_table->setLoading(false);
    emit salesLoaded();
}

// Sums bills and profits as qint64. A single sale whose amount does not parse, or a sum that
// overflows, drops both lines. For example, bills parsed as 1200 and 300 with profits 150 and 40
// give sales 1500 and profit 190, each written by AmountText::grouped after its prefix. An empty
// list gives 0 for both.
std::optional<ViewSalesByMonth::Totals> ViewSalesByMonth::totalLines(const QList<SaleRecord>& sales)
{
    qint64 sold = 0;
    qint64 profit = 0;
    for (const SaleRecord& sale : sales) {
        // What each customer paid (the bill, every piece), and each sale's whole profit.
        const auto price = AmountText::wholeNumber(sale.total_bill, AmountText::Sign::PlusOrMinus);
        const auto gain = AmountText::wholeNumber(sale.profit, AmountText::Sign::PlusOrMinus);
        // The checks short-circuit, so no sum is taken for a sale whose amounts do not parse.
        // qAddOverflow writes the sum back into sold or profit and returns true on overflow.
        if (!price || !gain || qAddOverflow(sold, *price, &sold) || qAddOverflow(profit, *gain, &profit))
            return std::nullopt;
    }
    return Totals{QStringLiteral("Total Sales : Rs ") + AmountText::grouped(sold),
                  QStringLiteral("Total Profit : Rs ") + AmountText::grouped(profit)};
}

void ViewSalesByMonth::computeTotals()
{
    // On nullopt both labels keep their earlier text. They are only cleared by showSales after a
    // failed read.
    if (const auto totals = totalLines(m_sales)) {
        m_totalSales->setText(totals->sales);
        m_totalProfit->setText(totals->profit);
    }
}

void ViewSalesByMonth::showRows()
{
    // Rebuilds every row from m_sales in order, so table row i stays m_sales[i], which openRowMenu
    // relies on. The No. column counts from 1.
    QList<RecordTableModel::Row> rows;
    rows.reserve(m_sales.size());
    int number = 0;
    for (const SaleRecord& sale : m_sales) {
        RecordTableModel::Row row;
        row.cells = {QString::number(++number),
                     sale.name,
                     QStringLiteral("Rs ") + sale.selling_price,
                     QStringLiteral("Rs. ") + sale.total_bill,
                     QStringLiteral("Rs ") + sale.profit,
                     sale.quantity,
                     sale.date,
                     QString()};
        rows.append(row);
    }
    m_table->setRows(std::move(rows));
}

void ViewSalesByMonth::openRowMenu(int row, const QPoint& globalPos)
{
    // The row comes from the table's signal, so it is checked against the current list before it
    // is used.
    if (row < 0 || row >= m_sales.size())
        return;
    // The id, not the row number, goes into the actions, because the list may change before one is
    // picked.
    const QString id = m_sales.at(row).id;
    RowMenu::popup(this, QStringLiteral("salesRowMenu"),
                   {{RowMenuIcon::icon(QStringLiteral("delete")),
                     QStringLiteral("Delete"),
                     QStringLiteral("delete"),
                     {},
                     [this, id] { showDeleteDialog(id); }},
                    {RowMenuIcon::icon(QStringLiteral("print")),
                     QStringLiteral("View Slip"),
                     QStringLiteral("view_slip"),
                     {},
                     [this, id] { showSlipDialog(id); }}},
                   globalPos);
}

QCoro::Task<void> ViewSalesByMonth::showSlipDialog(QString id)
{
    // The id is looked up again, since the list may have changed since the menu opened. A missing
    // sale does nothing.
    const qsizetype at = positionOf(m_sales, id);
    if (at < 0)
        co_return;
    // The reference is used only before the co_await, by which time its fields are copied into
    // slip.
    const SaleRecord& sale = m_sales.at(at);
    // Named, not braced temporaries: GCC 12 cannot keep those across a suspension.
    SalePayment slip{sale.id,       sale.name, sale.selling_price, sale.total_bill,
                     sale.quantity, sale.date, sale.admin_name};
    co_await ProductSaleController::showSubmittedDialog(std::move(slip), SlipPrinter::SaleSlip::MonthSale);
}

QCoro::Task<void> ViewSalesByMonth::showDeleteDialog(QString id)
{
    const qsizetype at = positionOf(m_sales, id);
    if (at < 0)
        co_return;
    // The widget may be destroyed while the question or the request is open. self becomes null
    // then and is checked before any member is touched.
    QPointer<ViewSalesByMonth> self(this);
    const std::shared_ptr<ProductSaleController> controller = m_controller;
    const Feedback::Confirmation question
        = ConfirmThenAct::deletion(QStringLiteral("Delete Sale Record?"),
                                   QStringLiteral("Are you sure you want to delete this Record of Sale ")
                                       + BidiText::isolate(m_sales.at(at).name) + QLatin1Char('?'),
                                   ConfirmThenAct::TapOutside::Cancels);
    if (!co_await ConfirmThenAct::confirmed(question))
        co_return;
    // Only the reply "done" counts as deleted. Any other reply leaves the list as it was.
    const QString result = co_await controller->deleteSale(id);
    if (!self || result != QLatin1String("done"))
        co_return;
    // Looked up again: a "Show" may have replaced the list while the question or request was open.
    const qsizetype now = positionOf(self->m_sales, id);
    if (now >= 0) {
        self->m_sales.removeAt(now);
        self->showRows();
        // The totals are summed again from the sales that are left.
        self->computeTotals();
    }
}
