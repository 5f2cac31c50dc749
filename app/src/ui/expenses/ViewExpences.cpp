/*
 * Lists one month's expenses in a table backed by ExpenceTableModel. A placeholder over the
 * table's viewport shows a spinner or "No Records Found!", a total line sits under the table, and
 * an export button sits in the month row. getRecords reads the month under a LatestRequest ticket,
 * fills the model and works out the total line. Each change of m_loading redraws the screen and
 * sets the export button's loading state. A row's menu offers deletion: showDeleteDialog confirms,
 * waits for the controller, then finds the row again by id and recomputes the total.
 */
#include "ui/expenses/ViewExpences.h"

#include "controllers/ExpensesController.h"
#include "core/Commons.h"
#include "core/ConfirmThenAct.h"
#include "core/ControllerRegistry.h"
#include "core/Feedback.h"
#include "ui/expenses/ExpenceTableModel.h"
#include "ui/expenses/MonthShowRow.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/ExportButton.h"
#include "ui/widgets/FormKit.h"
#include "ui/widgets/LoadingSpinner.h"
#include "ui/widgets/MonthYearPicker.h"
#include "ui/widgets/RowMenu.h"
#include "ui/widgets/TableLook.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <exception>

namespace {

// These must match the order in which the placeholder's pages are added: the spinner first, then
// the empty text.
enum PlaceholderPage { LoadingPage, EmptyPage };

} // namespace

ViewExpences::ViewExpences(QWidget* parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::findOrPut<ExpensesController>())
{
    setObjectName(QStringLiteral("ViewExpences"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    QWidget* card = FormKit::card(this, QStringLiteral("viewExpencesCard"));
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(14);

    auto* top = new MonthShowRow(card);
    m_picker = top->picker();
    column->addWidget(top);

    m_model = new ExpenceTableModel(this);
    m_table = new QTableView(card);
    m_table->setObjectName(QStringLiteral("expenceTable"));
    m_table->setAccessibleName(QStringLiteral("Expences"));
    m_table->setModel(m_model);
    m_table->setFocusPolicy(Qt::StrongFocus);
    TableLook::apply(m_table);
    column->addWidget(m_table, 1);

    // While loading, or with no rows, the body under the header shows a spinner or the empty text.
    m_placeholder = new QStackedWidget(m_table->viewport());
    m_placeholder->setObjectName(QStringLiteral("expencePlaceholder"));
    m_placeholder->setAttribute(Qt::WA_StyledBackground);
    m_placeholder->addWidget(LoadingSpinner::page(m_placeholder, QStringLiteral("expencesLoading")));
    auto* empty = new QLabel(QStringLiteral("No Records Found!"), m_placeholder);
    empty->setObjectName(QStringLiteral("noRecordsFound"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setFont(Theme::font(16, 500));
    Theme::mark(empty, "tone", QStringLiteral("muted"));
    m_placeholder->addWidget(empty);
    m_table->viewport()->installEventFilter(this);

    m_total = new QLabel(card);
    m_total->setObjectName(QStringLiteral("totalExpence"));
    m_total->setFont(Theme::font(16, 600));
    m_total->setMinimumHeight(52);
    m_total->setContentsMargins(20, 0, 20, 0);
    column->addWidget(m_total);

    connect(top, &MonthShowRow::showClicked, this, [this] { getRecords(); });
    // The row's dots open its menu; so does Enter on any cell of the row.
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // Only clicks on the dots column open the menu; clicks on other cells do nothing here.
        if (index.column() == ExpenceTableModel::MenuColumn)
            openRowMenu(index.row(), m_table->viewport()->mapToGlobal(m_table->visualRect(index).center()));
    });
    // activated comes from Enter and from the platform's activation click. The menu opens at the
    // dots cell of that row, whichever cell was activated.
    connect(m_table, &QTableView::activated, this, [this](const QModelIndex& index) {
        const QModelIndex dots = m_model->index(index.row(), ExpenceTableModel::MenuColumn);
        openRowMenu(index.row(), m_table->viewport()->mapToGlobal(m_table->visualRect(dots).center()));
    });
    m_loading.subscribe(this, [this](bool) { redraw(); });

    // The export ends with the month's total under "Amount".
    const ExpenceTableModel* model = m_model;
    // With no total line, the export gets no extra row. Otherwise the amount goes in the third
    // cell, under "Amount" (AmountColumn is 2).
    auto totalRow = [this]() -> QList<QStringList> {
        if (m_totalLine.isEmpty())
            return {};
        return {{QStringLiteral("Total"), QString(), TableExport::plainAmount(m_totalLine), QString(), QString()}};
    };
    auto* exportButton = new ExportButton(
        TableExport(
            model, [model] { return TableExport::headedColumns(model, {ExpenceTableModel::AmountColumn}); }, totalRow),
        [this] { return QStringLiteral("View Expences ") + m_picker->month() + QLatin1Char(' ') + m_picker->year(); },
        top);
    top->addAtEnd(exportButton);
    // The button follows the same loading flag, next to the redraw subscription above.
    m_loading.subscribe(exportButton, [exportButton](bool loading) { exportButton->setLoading(loading); });
}

ViewExpences::~ViewExpences() = default;

bool ViewExpences::eventFilter(QObject* watched, QEvent* event)
{
    // When the viewport is resized, the placeholder is resized to cover it. The base call lets the
    // event continue.
    if (watched == m_table->viewport() && event->type() == QEvent::Resize)
        m_placeholder->setGeometry(m_table->viewport()->rect());
    return QWidget::eventFilter(watched, event);
}

void ViewExpences::redraw()
{
    m_total->setText(m_totalLine);
    m_total->setAccessibleName(m_totalLine);
    // Loading takes precedence, so the spinner shows even while old rows are still in the model.
    if (m_loading.value()) {
        m_placeholder->setCurrentIndex(LoadingPage);
        m_placeholder->show();
    } else if (m_model->rowCount() == 0) {
        m_placeholder->setCurrentIndex(EmptyPage);
        m_placeholder->show();
    } else {
        m_placeholder->hide();
    }
    // The geometry is set on every redraw as well as on resize.
    m_placeholder->setGeometry(m_table->viewport()->rect());
}

QCoro::Task<void> ViewExpences::getRecords()
{
    if (!m_picker->hasYear() || !m_picker->hasMonth()) {
        Feedback::instance().showSnackbar(QStringLiteral("Please select month and year"), QString(),
                                          Feedback::SnackbarStyle::Error);
        co_return;
    }
    // A newer "Show" makes this ticket stale.
    const LatestRequest::Ticket ticket = m_monthRead.next();
    // The shared_ptr copy keeps the controller alive while the coroutine is suspended.
    const std::shared_ptr<ExpensesController> controller = m_controller;
    const QString month = m_picker->month();
    const QString year = m_picker->year();
    m_loading.set(true);
    QList<Expence> expences;
    bool read = true;
    try {
        expences = co_await ticket.join([&] { return controller->fetchExpenceRecords(month, year); });
    } catch (const std::exception&) {
        read = false; // the controller told the operator
    }
    // A stale request returns before it touches the model, the total or the loading flag.
    if (!ticket.isCurrent())
        co_return;
    // After a failed read, expences is still empty, so the table is cleared and the empty text
    // shows.
    m_model->setExpences(std::move(expences));
    TableLook::fitRows(m_table);
    // After a failed read no total is claimed for the chosen month.
    m_totalLine = read ? ExpensesController::totalExpenceLine(m_model->expences()) : QString();
    // Clearing the flag makes redraw show the new total and pick the placeholder page.
    m_loading.set(false);
    emit recordsLoaded();
}

void ViewExpences::openRowMenu(int row, const QPoint& globalPos)
{
    // Positions outside the current rows are ignored.
    if (row < 0 || row >= m_model->rowCount())
        return;
    // The record is copied, so the menu action keeps it even if the model changes before the
    // action runs.
    const Expence expence = m_model->expences().at(row);
    RowMenu::popup(this, QStringLiteral("expenceRowMenu"),
                   {{style()->standardIcon(QStyle::SP_TrashIcon),
                     QStringLiteral("Delete"),
                     {},
                     {},
                     [this, expence] { showDeleteDialog(expence); }}},
                   globalPos);
}

QCoro::Task<void> ViewExpences::showDeleteDialog(Expence expence)
{
    // The QPointer shows whether the screen was destroyed during either wait below.
    QPointer<ViewExpences> self(this);
    const std::shared_ptr<ExpensesController> controller = m_controller;
    const Feedback::Confirmation question
        = ConfirmThenAct::deletion(QStringLiteral("Delete Expence Record?"),
                                   QStringLiteral("Are you sure you want to delete this Record of Expence Rs ")
                                       + expence.amount.value_or(QString()) + QStringLiteral("?"),
                                   ConfirmThenAct::TapOutside::Cancels);
    // A refusal, or a screen that is gone by the answer, ends the deletion before the controller
    // is called.
    const bool confirmed = co_await ConfirmThenAct::confirmed(question);
    if (!confirmed || !self)
        co_return;
    // A record without an id sends an empty string.
    const QString id = expence.id.value_or(QString());
    const QString result = co_await controller->deleteExpence(id);
    // Only the answer "done" counts; any other answer leaves the table as it was.
    if (!self || result != QLatin1String("done"))
        co_return;
    // Looked up again after the wait: another "Show" may have replaced the list meanwhile, and
    // then the deleted record is no longer at the position it had.
    const int row = m_model->indexOfId(id);
    if (row < 0)
        co_return;
    // The row is removed and the total recomputed. m_loading does not change here, so redraw is
    // called directly to show the new total and, if needed, the empty text.
    m_model->removeAt(row);
    m_totalLine = ExpensesController::totalExpenceLine(m_model->expences());
    redraw();
}
