/*
 * Base widget of the dues screens. It builds a card with a top row holding the count label and
 * export button, and a list panel over PendingDuesModel, and it sends the panel's menu requests to
 * openRowMenu. reload reads through the subclass's fetch under a LatestRequest ticket, so only the
 * newest read updates the model and count and emits listLoaded. An action runs rowMenu, then the
 * subclass's menuChosen, then an action such as deleteRecord, then confirmThenRun. That asks
 * first, runs the controller call with the signed-in admin, then sets the panel loading and
 * reloads whatever the outcome.
 */
#include "ui/fees/PendingDuesList.h"

#include "controllers/CheckFeeRecordsController.h"
#include "core/Commons.h"
#include "core/ConfirmThenAct.h"
#include "core/Feedback.h"
#include "ui/fees/FeeCard.h"
#include "ui/fees/FeeListPanel.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/ExportButton.h"
#include "ui/widgets/RowMenu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

#include <exception>

PendingDuesList::PendingDuesList(PendingDuesModel::Dues dues, const QString& objectName, QWidget* parent)
    : QWidget(parent)
    , m_controller(std::make_shared<CheckFeeRecordsController>())
{
    setObjectName(objectName);
    auto* card = new FeeCard(this);
    m_top = new QHBoxLayout;
    m_top->addStretch();
    m_count = FeeCard::countLabel(card, QStringLiteral("recordsCount"));
    m_top->addWidget(m_count);
    card->column()->addLayout(m_top);

    m_model = new PendingDuesModel(dues, this);
    m_panel = new FeeListPanel(objectName, m_model, QStringLiteral("No Records Found"), card);
    // The panel shows loading until the first reload finishes.
    m_panel->setLoading(true);
    card->column()->addWidget(m_panel, 1);
    connect(m_panel, &FeeListPanel::menuRequested, this, &PendingDuesList::openRowMenu);
    // Built after m_model and m_panel exist, because exportButton uses both.
    m_top->addWidget(exportButton(dues));
    m_count->setText(QStringLiteral("Records: 0"));
}

PendingDuesList::~PendingDuesList() = default;

ExportButton* PendingDuesList::exportButton(PendingDuesModel::Dues dues)
{
    using Model = PendingDuesModel;
    // Open dues export with a fixed column setup and a file name stamped with the current date.
    if (dues == Model::Dues::Open)
        return m_panel->makeExportButton(
            [] { return QStringLiteral("Pending Dues Records ") + Commons::getCurrentDate(); },
            {Model::AmountColumn, Model::LastColumn});
    // A received due shows "Rs <total>/ Rs <pending>" in one cell: two columns of plain amounts.
    const Model* model = m_model;
    // The column list is built when an export runs, from the model's current headers.
    auto columns = [model] {
        QList<TableExport::Column> all = FeeListPanel::exportColumns(model, {Model::AmountColumn});
        for (qsizetype i = 0; i < all.size(); ++i)
            if (all.at(i).column == Model::AmountColumn) {
                // An extra "Pending Amount" column is inserted right after the Amount entry. It
                // reads the same model column and differs only in its last field. The break keeps
                // it to a single insertion.
                all.insert(i + 1,
                           {QStringLiteral("Pending Amount"), Model::AmountColumn, Qt::DisplayRole,
                            TableExport::Format::Amount, 1});
                break;
            }
        return all;
    };
    return m_panel->makeExportButton([] { return QStringLiteral("Cleared Dues Records ") + Commons::getCurrentDate(); },
                                     {}, {}, columns);
}

QString PendingDuesList::countText() const
{
    return m_count->text();
}

QCoro::Task<void> PendingDuesList::reload()
{
    // A new ticket makes any reload still in flight stale.
    const LatestRequest::Ticket ticket = m_listRead.next();
    const std::shared_ptr<CheckFeeRecordsController> controller = m_controller;
    QList<Pending> records;
    bool failed = false;
    try {
        records = co_await ticket.join([&] { return fetch(controller); });
    } catch (const std::exception&) {
        failed = true; // told to the operator; the rows shown before stay
    }
    // A newer reload has started, so this one leaves the model, count and loading state to it.
    if (!ticket.isCurrent())
        co_return;
    // On failure the previous rows stay, so the count below still reflects them.
    if (!failed)
        m_model->setRecords(std::move(records));
    m_loading = false;
    m_count->setText(QStringLiteral("Records: ") + QString::number(m_model->rowCount()));
    m_panel->setLoading(false);
    // Emitted after failed reads too, but not after stale ones.
    emit listLoaded();
}

void PendingDuesList::openRowMenu(int row, const QPoint& globalPos)
{
    // Rows outside the model, such as a click on empty space, open no menu.
    if (row < 0 || row >= m_model->rowCount())
        return;
    // A copy: a reload may replace the list while the menu or a dialog is open.
    const Pending record = m_model->recordAt(row);
    RowMenu::popup(this, QStringLiteral("duesRowMenu"), rowMenu(record), globalPos);
}

QList<RowMenu::Entry> PendingDuesList::rowMenu(const Pending& record)
{
    QList<RowMenu::Entry> entries;
    // Each entry's callback holds its own copy of the value and the record.
    for (const auto& [text, value] : menuEntries())
        entries.append({{}, text, {}, value, [this, value, record] { menuChosen(value, record); }});
    return entries;
}

QCoro::Task<void> PendingDuesList::deleteRecord(Pending record)
{
    const Feedback::Confirmation question
        = ConfirmThenAct::deletion(QStringLiteral("Delete Permanently?"),
                                   QStringLiteral("Are you sure you want to delete this Record of Pending Rs ")
                                       + record.pending_amount.value_or(QString()) + QStringLiteral("?"),
                                   ConfirmThenAct::TapOutside::Cancels);
    // The static remove is passed as the DueAction, so it gets the controller, the due and the
    // admin's name.
    co_await confirmThenRun(std::move(question), std::move(record), &PendingDuesList::remove);
}

QCoro::Task<void> PendingDuesList::confirmThenRun(Feedback::Confirmation question, Pending record, DueAction action)
{
    // The dialog and the controller call suspend this coroutine, and the widget may be destroyed
    // meanwhile. QPointer detects that, and the controller copy stays alive on its own.
    QPointer<PendingDuesList> self(this);
    const std::shared_ptr<CheckFeeRecordsController> controller = m_controller;
    // If the operator declines, the coroutine returns with no call and no reload.
    if (!co_await ConfirmThenAct::confirmed(question))
        co_return;
    try {
        // The boolean result is not used; the reload shows what the service now holds. The admin's
        // name is empty when it is unset.
        co_await action(*controller, record, Commons::admin().name.value_or(QString()));
    } catch (const std::exception&) {
        // Told to the operator; the list still shows the service's state.
    }
    // The widget was destroyed during the call, so nothing is left to reload.
    if (!self)
        co_return;
    // The row just acted on is not offered again until the list says what became of it.
    self->m_panel->setLoading(true);
    co_await self->reload();
}

QCoro::Task<bool> PendingDuesList::receive(CheckFeeRecordsController& controller, const Pending& due,
                                           const QString& admin)
{
    // The clear call takes id, member, regarding, total, name, admin, and then the pending amount.
    // Missing fields are sent as empty strings.
    return controller.clearPendingDueRecord(due.id.value_or(QString()), due.student_id.value_or(QString()),
                                            due.regarding.value_or(QString()), due.total_amount.value_or(QString()),
                                            due.name.value_or(QString()), admin,
                                            due.pending_amount.value_or(QString()));
}

QCoro::Task<bool> PendingDuesList::remove(CheckFeeRecordsController& controller, const Pending& due,
                                          const QString& admin)
{
    // Same arguments as the clear call, without the pending amount.
    return controller.deletePendingDueRecord(due.id.value_or(QString()), due.student_id.value_or(QString()),
                                             due.regarding.value_or(QString()), due.total_amount.value_or(QString()),
                                             due.name.value_or(QString()), admin);
}
