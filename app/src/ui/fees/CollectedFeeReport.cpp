/*
 * Builds the shared body of a collection report screen: a card holding a top control row, the
 * record list panel and a total card, all fed by one CollectedFeeModel. The constructor builds the
 * widgets and starts loading the admin names. Until that finishes, m_loading hides the controls
 * and the total and keeps the panel loading. A subclass puts its own controls in the top row, then
 * calls addAdminBoxAndShow. It starts each read through showRecords, which routes the result to
 * setFetched or setFailed. Every state change ends in redraw, which derives visibility and texts
 * from the loading flags, m_totalText and m_selectedAdmin.
 */
#include "ui/fees/CollectedFeeReport.h"

#include "controllers/AllAdminsController.h"
#include "core/ControllerRegistry.h"
#include "ui/fees/CollectedFeeModel.h"
#include "ui/fees/FeeCard.h"
#include "ui/fees/FeeListPanel.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/ExportButton.h"
#include "ui/widgets/OptionSheet.h"
#include "ui/widgets/SelectBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <exception>

CollectedFeeReport::CollectedFeeReport(const QString& objectName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    // The card installs itself in this widget's layout; everything below is parented under the
    // card.
    m_card = new FeeCard(this);
    m_controls = new QWidget(m_card);
    m_top = new QHBoxLayout(m_controls);
    m_top->setContentsMargins(0, 0, 0, 0);
    m_top->setSpacing(16);
    m_card->column()->addWidget(m_controls);

    m_model = new CollectedFeeModel(this);
    // Stretch factor 1 lets the panel take the free height, which keeps the total card at the
    // bottom.
    m_panel = new FeeListPanel(objectName, m_model, QStringLiteral("No Records Found!"), m_card);
    m_card->column()->addWidget(m_panel, 1);

    m_totalCard = new QWidget(m_card);
    m_totalCard->setObjectName(QStringLiteral("totalCard"));
    m_totalCard->setAttribute(Qt::WA_StyledBackground);
    // Only the height is fixed here; resizeEvent sets the width from the window.
    m_totalCard->setFixedHeight(55);
    auto* totalLayout = new QHBoxLayout(m_totalCard);
    totalLayout->setContentsMargins(20, 0, 20, 0);
    m_total = new QLabel(m_totalCard);
    m_total->setObjectName(QStringLiteral("totalIncome"));
    m_total->setFont(Theme::font(17, 600));
    Theme::mark(m_total, "tone", QStringLiteral("accent"));
    totalLayout->addWidget(m_total);
    m_card->column()->addWidget(m_totalCard, 0, Qt::AlignHCenter);

    // redraw applies the initial loading state before getAdmins runs. getAdmins is started without
    // being awaited; its result arrives later through adminsLoaded.
    redraw();
    getAdmins();
}

CollectedFeeReport::~CollectedFeeReport() = default;

QWidget* CollectedFeeReport::card() const
{
    return m_card;
}

QString CollectedFeeReport::totalText() const
{
    return m_totalText;
}

QWidget* CollectedFeeReport::addAdminBoxAndShow()
{
    // The box is created without a parent; captioned reparents it into its caption column.
    m_adminBox = new SelectBox(QStringLiteral("Filter By Admin"));
    m_adminBox->setObjectName(QStringLiteral("adminBox"));
    m_adminBox->setText(m_selectedAdmin);
    m_adminBox->setMinimumWidth(200);
    m_top->addWidget(FeeCard::captioned(m_controls, QStringLiteral("Filter By Admin"), m_adminBox));
    auto* show = FeeCard::actionButton(m_controls, QStringLiteral("Show"), QStringLiteral("show"));
    m_top->addWidget(show, 0, Qt::AlignBottom);
    m_top->addStretch();
    // The export holds the rows as filtered and their total under "Amount Received".
    const CollectedFeeModel* model = m_model;
    // Builds the extra export row: "Total Income" in the first cell and the unformatted total
    // under each exported Amount column. It adds nothing while no total is shown, such as before
    // any read or after a failed one.
    auto totalRow = [this, model]() -> QList<QStringList> {
        if (m_totalText.isEmpty())
            return {};
        const QList<TableExport::Column> columns = FeeListPanel::exportColumns(model);
        // QStringList(n) starts with n empty strings, so cells can be assigned by position.
        QStringList row(columns.size());
        row[0] = QStringLiteral("Total Income");
        for (int i = 0; i < columns.size(); ++i)
            if (columns.at(i).column == CollectedFeeModel::AmountColumn)
                row[i] = QString::number(model->total());
        return {row};
    };
    m_top->addWidget(m_panel->makeExportButton(
                         [this] {
                             // The title gains the admin name only while a filter is active: the
                             // title plus " Ali" for admin "Ali", the title alone for "All".
                             return exportTitle()
                                 + (m_selectedAdmin == QLatin1String("All") ? QString()
                                                                            : QLatin1Char(' ') + m_selectedAdmin);
                         },
                         {CollectedFeeModel::AmountColumn}, totalRow),
                     0, Qt::AlignBottom);
    // The sheet's task is not awaited, so the click handler returns at once.
    connect(m_adminBox, &SelectBox::clicked, this, [this] { showAdminBottomSheet(); });
    return show;
}

void CollectedFeeReport::redraw()
{
    m_controls->setVisible(!m_loading);
    // The total card shows only after the admins have loaded and while a total text exists;
    // setFailed clears the text to hide it.
    m_totalCard->setVisible(!m_loading && !m_totalText.isEmpty());
    m_total->setText(m_totalText);
    // The list area shows loading during both the admin fetch and a record read.
    m_panel->setLoading(m_loading || m_recordsLoading);
    if (m_adminBox)
        m_adminBox->setText(m_selectedAdmin);
}

void CollectedFeeReport::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Half the window wide.
    m_totalCard->setFixedWidth(qMax(320, window()->width() / 2));
}

QCoro::Task<void> CollectedFeeReport::getAdmins()
{
    // The ticket is taken before the fetch, so a later getAdmins call can outdate this one.
    const LatestRequest::Ticket ticket = m_adminsRead.next();
    const std::shared_ptr<AllAdminsController> controller = ControllerRegistry::findOrPut<AllAdminsController>();
    QList<Admin> admins;
    try {
        // RequestDropped is caught and leaves admins empty; the isCurrent check below decides
        // whether anything is applied.
        admins = co_await ticket.join([&] { return controller->fetchAdmins(); });
    } catch (const RequestDropped&) {
    }
    if (!ticket.isCurrent())
        co_return;
    // "All" always heads the choices; an admin without a name adds an empty entry.
    m_adminChoices = QStringList{QStringLiteral("All")};
    for (const Admin& admin : admins)
        m_adminChoices.append(admin.name.value_or(QString()));
    // m_loading only goes false here, so the controls stay hidden until a current admin fetch
    // completes.
    m_loading = false;
    redraw();
    emit adminsLoaded();
}

QCoro::Task<void> CollectedFeeReport::showAdminBottomSheet()
{
    // The QPointer tracks this widget across the suspension; if it is destroyed while the sheet is
    // open, the choice is dropped.
    QPointer<CollectedFeeReport> self(this);
    QList<OptionSheet::Option> rows;
    // The choices are copied, so a getAdmins that finishes while the sheet is open cannot shift
    // what `chosen` indexes.
    const QStringList choices = m_adminChoices;
    for (const QString& name : choices)
        rows.append({name, QString()});
    const int chosen = co_await OptionSheet::choose(this, QStringLiteral("Select Admin"), rows);
    // A negative index is treated as no choice.
    if (self && chosen >= 0)
        self->filterStudents(choices.at(chosen));
}

void CollectedFeeReport::filterStudents(const QString& admin)
{
    m_selectedAdmin = admin;
    m_model->filterStudents(admin);
    // Filtering changes which rows are summed, so the total text is recomputed.
    m_totalText = m_model->totalText();
    redraw();
}

void CollectedFeeReport::setFetched(QList<StudentFee> records)
{
    m_model->setRecords(std::move(records));
    // setRecords shows every row, so the selection returns to "All" to match.
    m_selectedAdmin = QStringLiteral("All");
    m_totalText = m_model->totalText();
    redraw();
}

void CollectedFeeReport::setFailed()
{
    m_model->setRecords({});
    m_selectedAdmin = QStringLiteral("All");
    // A cleared total text hides the total card and makes the export's total row empty.
    m_totalText.clear();
    redraw();
}

void CollectedFeeReport::setRecordsLoading(bool loading)
{
    m_recordsLoading = loading;
    redraw();
}

QCoro::Task<void> CollectedFeeReport::showRecords(std::function<QCoro::Task<QList<StudentFee>>()> start)
{
    const LatestRequest::Ticket ticket = m_recordsRead.next();
    // Loading starts before the await, so the list shows progress while `start` runs.
    setRecordsLoading(true);
    QList<StudentFee> records;
    bool read = true;
    try {
        // Any std::exception from `start` is caught. An outdated ticket then returns before
        // touching any state, so only the latest Show clears loading or replaces the rows.
        records = co_await ticket.join(start);
    } catch (const std::exception&) {
        read = false; // told to the operator: no records and no total for it
    }
    if (!ticket.isCurrent())
        co_return;
    setRecordsLoading(false);
    if (read)
        setFetched(std::move(records));
    else
        setFailed();
    // recordsShown fires only for the current read, after the model and total are updated.
    emit recordsShown();
}
