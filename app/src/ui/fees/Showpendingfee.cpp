/*
 * Builds the monthly paid/pending screen: a month-year picker with "Show Record" and export on
 * top, a summary row of two count buttons and a filter box, and the member list below. The members
 * are read once at construction. Each "Show Record" reads that month's fee records, and the model
 * marks members against them and returns both counts. Each read keeps only its newest answer, and
 * either read finishing may recount, so the marks come out the same whichever lands first.
 * redraw() maps the flags to the summary's visibility, the filter text and the loading state.
 */
#include "ui/fees/Showpendingfee.h"

#include "controllers/ShowPendingFeeController.h"
#include "core/Commons.h"
#include "core/ReminderMessage.h"
#include "ui/fees/FeeCard.h"
#include "ui/fees/FeeListPanel.h"
#include "ui/fees/PaidPendingModel.h"
#include "ui/fees/ReminderEntries.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/ExportButton.h"
#include "ui/widgets/MonthYearPicker.h"
#include "ui/widgets/OptionSheet.h"
#include "ui/widgets/RowMenu.h"
#include "ui/widgets/SelectBox.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// The sheet lists these in this order and a choice comes back as an index into this same list; the
// first entry is the filter shown at start.
const QStringList& filters()
{
    static const QStringList list{QStringLiteral("All"), QStringLiteral("Paid"), QStringLiteral("Pending")};
    return list;
}

// A clickable count button for the summary row, tagged through Theme::mark with a role and a tone
// so the paid and pending counts can be told apart.
QPushButton* countBox(QWidget* parent, const QString& objectName, const QString& tone)
{
    auto* box = new QPushButton(parent);
    box->setObjectName(objectName);
    box->setFont(Theme::font(15, 600));
    box->setFixedHeight(44);
    box->setMinimumWidth(150);
    box->setCursor(Qt::PointingHandCursor);
    Theme::mark(box, "role", QStringLiteral("count"));
    Theme::mark(box, "tone", tone);
    return box;
}

} // namespace

Showpendingfee::Showpendingfee(QWidget* parent)
    : QWidget(parent)
    , m_controller(std::make_shared<ShowPendingFeeController>())
{
    setObjectName(QStringLiteral("Showpendingfee"));
    auto* card = new FeeCard(this);

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    m_picker = new MonthYearPicker(card);
    m_picker->setMinimumWidth(440);
    top->addWidget(m_picker);
    auto* show = FeeCard::actionButton(card, QStringLiteral("Show Record"), QStringLiteral("showRecord"));
    top->addWidget(show, 0, Qt::AlignBottom);
    top->addStretch();
    card->column()->addLayout(top);

    m_summary = new QWidget(card);
    auto* summary = new QHBoxLayout(m_summary);
    summary->setContentsMargins(0, 4, 0, 4);
    summary->setSpacing(16);
    m_paid = countBox(m_summary, QStringLiteral("paidCount"), QStringLiteral("paid"));
    m_pending = countBox(m_summary, QStringLiteral("pendingCount"), QStringLiteral("pending"));
    summary->addWidget(m_paid, 0, Qt::AlignBottom);
    summary->addWidget(m_pending, 0, Qt::AlignBottom);
    summary->addStretch();
    m_filterBox = new SelectBox(QStringLiteral("Filter Members"));
    m_filterBox->setObjectName(QStringLiteral("filterBox"));
    m_filterBox->setText(filters().first());
    summary->addWidget(FeeCard::captioned(m_summary, QStringLiteral("Filter Members"), m_filterBox));
    card->column()->addWidget(m_summary);

    m_model = new PaidPendingModel(this);
    m_panel = new FeeListPanel(QStringLiteral("paidPending"), m_model, QString(), card);
    card->column()->addWidget(m_panel, 1);
    // Added only now because the button comes from the panel; the title is built when an export
    // runs, from the picker's month and year at that moment.
    top->addWidget(m_panel->makeExportButton([this] {
        return QStringLiteral("Track Monthly Fee ") + m_picker->month() + QLatin1Char(' ') + m_picker->year();
    }),
                   0, Qt::AlignBottom);

    connect(show, &QPushButton::clicked, this, [this] { showRecord(); });
    // The counts open the month sheet, as the month box does.
    connect(m_paid, &QPushButton::clicked, this, [this] { m_picker->chooseMonth(); });
    connect(m_pending, &QPushButton::clicked, this, [this] { m_picker->chooseMonth(); });
    connect(m_filterBox, &SelectBox::clicked, this, [this] { showFilterBottomSheet(); });
    connect(m_panel, &FeeListPanel::menuRequested, this, &Showpendingfee::openRowMenu);

    redraw();
    // Not awaited: the member read starts here and construction does not wait for it.
    getMembers();
}

Showpendingfee::~Showpendingfee() = default;

QString Showpendingfee::paidText() const
{
    return m_paid->text();
}
QString Showpendingfee::pendingText() const
{
    return m_pending->text();
}
QString Showpendingfee::filter() const
{
    return m_model->filter();
}

void Showpendingfee::redraw()
{
    // The summary stays hidden until a month has been read; a failed month read sets m_firstTime
    // again to hide it.
    m_summary->setVisible(!m_firstTime);
    m_filterBox->setText(m_model->filter());
    m_panel->setLoading(m_loading);
}

QCoro::Task<void> Showpendingfee::getMembers()
{
    // A later getMembers() call makes this ticket stale, and its answer is dropped at isCurrent();
    // the local controller copy stays alive across the suspension.
    const LatestRequest::Ticket ticket = m_membersRead.next();
    const std::shared_ptr<ShowPendingFeeController> controller = m_controller;
    QList<StudentByFeeRecord> members;
    try {
        members = co_await ticket.join([&] { return controller->getAllStudentsByFeeRecordsList(); });
    } catch (const std::exception&) {
        // Told to the operator by the controller; the screen goes on without members.
    }
    if (!ticket.isCurrent())
        co_return;
    m_model->setMembers(std::move(members));
    m_membersLoaded = true;
    // A month shown before the members arrived is counted again against them.
    if (!m_firstTime && !m_loading) {
        // Skipped while a month read is in flight, since that read counts when it lands; a
        // counts.paid of 12, for example, shows "Paid: 12".
        const ShowPendingFeeController::Counts counts = m_model->applyPaidRecords(m_paidRecords);
        m_paid->setText(QStringLiteral("Paid: ") + QString::number(counts.paid));
        m_pending->setText(QStringLiteral("Pending: ") + QString::number(counts.pending));
    }
    redraw();
    emit membersLoadedChanged();
}

QCoro::Task<void> Showpendingfee::showRecord()
{
    // Both parts are required; the dialog is the only effect and no state changes.
    if (!m_picker->hasYear() || !m_picker->hasMonth()) {
        Commons::showCommonDialog(QStringLiteral("Select Month and Year"),
                                  QStringLiteral("Please select month and year"));
        co_return;
    }
    const LatestRequest::Ticket ticket = m_monthRead.next();
    const std::shared_ptr<ShowPendingFeeController> controller = m_controller;
    const QString month = m_picker->month();
    const QString year = m_picker->year();
    // Set before the await so the summary appears, with the list in its loading state, while the
    // request runs.
    m_firstTime = false;
    m_loading = true;
    redraw();
    QList<StudentFee> paid;
    bool read = true;
    try {
        paid = co_await ticket.join([&] { return controller->getPaidFeeByMonth(m_picker->month(), m_picker->year()); });
    } catch (const std::exception&) {
        read = false; // told to the operator by the controller
    }
    // A newer "Show Record" has started; only its answer may change the counts and marks.
    if (!ticket.isCurrent())
        co_return;
    if (!read) {
        // No counts and no paid or pending marks from a month that could not be read.
        m_paidRecords.clear();
        m_model->clearMonth();
        m_paid->setText(QString());
        m_pending->setText(QString());
        m_firstTime = true;
        m_loading = false;
        redraw();
        emit recordShown();
        co_return;
    }
    // Kept so that members arriving later are marked against this month; month and year are stored
    // only on success, so reminders name the month the marks came from.
    m_paidRecords = std::move(paid);
    m_shownMonth = month;
    m_shownYear = year;
    const ShowPendingFeeController::Counts counts = m_model->applyPaidRecords(m_paidRecords);
    m_paid->setText(QStringLiteral("Paid: ") + QString::number(counts.paid));
    m_pending->setText(QStringLiteral("Pending: ") + QString::number(counts.pending));
    m_loading = false;
    redraw();
    emit recordShown();
}

QCoro::Task<void> Showpendingfee::showFilterBottomSheet()
{
    QPointer<Showpendingfee> self(this);
    QList<OptionSheet::Option> rows;
    for (const QString& f : filters())
        rows.append({f, QString()});
    const int chosen = co_await OptionSheet::choose(this, QStringLiteral("Select Filter"), rows);
    // The widget may be destroyed while the sheet is open, hence the guard; a negative choice
    // applies nothing.
    if (self && chosen >= 0)
        self->applyFilter(filters().at(chosen));
}

void Showpendingfee::applyFilter(const QString& filter)
{
    m_model->setFilter(filter);
    // Copies the model's filter back into the box so the two agree.
    redraw();
}

void Showpendingfee::openRowMenu(int row, const QPoint& globalPos)
{
    // Out-of-range rows and paid members get no menu.
    if (row < 0 || row >= m_model->rowCount() || m_model->memberAt(row).isPaid)
        return;
    const StudentByFeeRecord& member = m_model->memberAt(row);
    // A missing name, phone or fee becomes empty text in the reminder.
    const QString message = ReminderMessage::forMonth(ReminderEntries::gymName(), member.name.value_or(QString()),
                                                      m_shownMonth, m_shownYear, member.fee.value_or(QString()));
    RowMenu::popup(this, QStringLiteral("paidPendingRowMenu"),
                   ReminderEntries::entries(ReminderEntries::reminder(member.phone.value_or(QString()), message)),
                   globalPos);
}
