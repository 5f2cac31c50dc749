/*
 * Builds the day-attendance screen. A stacked page shows a spinner until the gym's member roll is
 * read, then the content page with a date form and a list backed by AttendeeListModel. Picking a
 * date stores its text in the m_date observable, whose subscription writes it back into the box.
 * Show reads that text and fetches the day's records through the shared controller. Member loading
 * and list loading are separate flags that redraw maps onto the widgets, so each change to them is
 * followed by redraw. LatestRequest lets a newer Show make an older, late fetch drop its result.
 */
#include "ui/attendance/AttendeesByDate.h"

#include "controllers/AllStudentsController.h"
#include "controllers/AttendanceRecordController.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "ui/attendance/AttendeeListModel.h"
#include "ui/attendance/AttendeeRowDelegate.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/ColumnHeadings.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/ExportButton.h"
#include "ui/widgets/FormKit.h"
#include "ui/widgets/HeadingTextW600.h"
#include "ui/widgets/ListShell.h"
#include "ui/widgets/LoadingSpinner.h"
#include "ui/widgets/MemberRoll.h"
#include "ui/widgets/PhotoViewer.h"

#include <QHBoxLayout>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

// Indexes into m_page, in the order the constructor adds the pages; the spinner page must be added
// first.
enum Page { MembersLoadingPage, ContentPage };

} // namespace

AttendeesByDate::AttendeesByDate(QWidget* parent)
    : QWidget(parent)
    , m_members(ControllerRegistry::findOrPut<AllStudentsController>())
    , m_controller(ControllerRegistry::findOrPut<AttendanceRecordController>())
{
    setObjectName(QStringLiteral("AttendeesByDate"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 24, 24);
    m_page = new QStackedWidget(this);
    outer->addWidget(m_page);
    m_page->addWidget(
        LoadingSpinner::page(m_page, QStringLiteral("membersLoading"), QStringLiteral("Loading members")));

    auto* content = new QWidget(m_page);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    // The date and "Show".
    auto* form = FormKit::card(content, QStringLiteral("attendeesFormCard"));
    auto* row = new QHBoxLayout(form);
    row->setContentsMargins(20, 16, 20, 16);
    row->setSpacing(16);
    auto* dateColumn = new QVBoxLayout;
    dateColumn->setSpacing(6);
    dateColumn->addWidget(new HeadingTextW600(QStringLiteral("Pick Date"), false, 15, Theme::black.rgba(), form));
    // Dates outside 2000 to 2100 cannot be picked.
    m_dateBox = new DateField(QStringLiteral("Pick Date"), form,
                              QIcon(QStringLiteral(":/lib/assets/icons/overview_icon.svg")), QDate(2000, 1, 1),
                              QDate(2100, 12, 31));
    m_dateBox->setObjectName(QStringLiteral("dateBox"));
    m_dateBox->setFixedWidth(200);
    dateColumn->addWidget(m_dateBox);
    row->addLayout(dateColumn);
    row->addStretch();
    m_showButton = FormKit::actionButton(form, QStringLiteral("Show"), QStringLiteral("showButton"));
    row->addWidget(m_showButton, 0, Qt::AlignBottom);
    column->addWidget(form);

    // The attendees.
    auto* listCard = FormKit::card(content, QStringLiteral("attendeesListCard"));
    auto* listColumn = new QVBoxLayout(listCard);
    listColumn->setContentsMargins(20, 12, 20, 12);
    listColumn->setSpacing(4);
    listColumn->addWidget(new ColumnHeadings(
        {QStringLiteral("ID"), QStringLiteral("Member"), QStringLiteral("Date"), QStringLiteral("Time")},
        &AttendeeRowDelegate::columns, listCard));
    m_body = new ListShell(
        {ListShell::Spinner::Circle, QStringLiteral("listLoading"), QStringLiteral("Loading attendees")},
        QStringLiteral("No Records Found"), QStringLiteral("noRecordsFound"), listCard);
    m_model = new AttendeeListModel(this);
    m_view = m_body->setRowList(QStringLiteral("attendeeList"), QStringLiteral("Attendees"), m_model);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The headings leave room for a scroll bar; so the rows always keep it.
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* delegate = new AttendeeRowDelegate(m_view);
    m_view->setItemDelegate(delegate);
    listColumn->addWidget(m_body, 1);
    column->addWidget(listCard, 1);
    // Added second, matching ContentPage.
    m_page->addWidget(content);

    // A mouse click on the photo and keyboard activation of a row both open the viewer with that
    // row's PhotoUrlRole. That URL is empty for a member without a photo and for an unknown
    // member.
    const auto openPhoto = [this](const QModelIndex& index) {
        PhotoViewer::open(this, index.data(AttendeeListModel::PhotoUrlRole).toString());
    };
    connect(delegate, &AttendeeRowDelegate::photoClicked, this, openPhoto);
    // The keyboard reaches the photo too: Enter on the current row.
    connect(m_view, &QListView::activated, this, openPhoto);
    // Only the text form of the picked date is kept; the QDate is dropped, so the fetch sends the
    // text exactly as the box produced it.
    connect(m_dateBox, &DateField::picked, this, [this](const QDate&, const QString& text) { m_date.set(text); });
    connect(m_showButton, &QPushButton::clicked, this, [this] { showAttendees(); });
    // Any later set of m_date is written back into the box, keeping the two in agreement.
    m_date.subscribe(this, [this](const QString& date) { m_dateBox->setText(date); });

    // The export holds the drawn columns, the member's father name beside the name.
    using Column = TableExport::Column;
    using Model = AttendeeListModel;
    // Every column reads model column 0, the list's only column, and differs only in its role.
    const QList<Column> columns{{QStringLiteral("ID"), 0, Model::StudentIdRole},
                                {QStringLiteral("Member"), 0, Model::NameRole},
                                {QStringLiteral("Father Name"), 0, Model::FatherNameRole},
                                {QStringLiteral("Date"), 0, Model::DateRole},
                                {QStringLiteral("Time"), 0, Model::TimeRole}};
    m_export = new ExportButton(
        TableExport(m_model, columns), [this] { return QStringLiteral("View Attendees ") + m_date.value(); }, form);
    m_export->setFixedHeight(44);
    m_body->setExportButton(m_export);
    row->addWidget(m_export, 0, Qt::AlignBottom);

    // Shows the spinner page at once, since m_membersLoading starts true.
    redraw();
    // Not awaited, so the constructor returns while the roll is read.
    loadMembers();
}

QCoro::Task<void> AttendeesByDate::loadMembers()
{
    // The widget may be destroyed while suspended; the QPointer becomes null then, and nothing
    // after the await may touch members.
    QPointer<AttendeesByDate> self(this);
    // Without the members (the operator was told), rows show "Unknown member".
    const MemberRoll::Read read = co_await MemberRoll::read(m_members);
    if (!self)
        co_return;
    // Members that arrive after the records still show up, because the model joins them at each
    // data call.
    m_model->setMembers(read.members);
    m_membersLoading = false;
    redraw();
    emit membersLoaded();
}

void AttendeesByDate::setPickedDate(const QDate& date)
{
    m_dateBox->choose(date);
}

QCoro::Task<void> AttendeesByDate::showAttendees()
{
    // With no date chosen, nothing happens, not even a spinner.
    const QString date = m_date.value();
    if (date.isEmpty())
        co_return;
    // Taking a ticket makes any earlier fetch still in flight stale.
    const LatestRequest::Ticket ticket = m_dayRead.next();
    // The shared pointer is copied to a local so the controller stays alive across the suspension.
    const std::shared_ptr<AttendanceRecordController> controller = m_controller;
    m_listLoading = true;
    // Old rows are cleared before fetching, so the previous day's attendees never sit under the
    // new date.
    m_model->setRecords({});
    redraw();
    QList<Attendance> records;
    // On failure records stays empty, and the code still goes on to clear the spinner.
    try {
        records = co_await ticket.join([&] { return controller->getAttendanceByDate(date); });
    } catch (const std::exception&) {
        // The controller told the user; the list stays empty.
    }
    // A newer Show has taken over. It clears the loading flag and sets the rows itself, so this
    // one leaves both alone.
    if (!ticket.isCurrent())
        co_return;
    m_model->setRecords(std::move(records));
    m_listLoading = false;
    redraw();
}

void AttendeesByDate::redraw()
{
    // While members load, the whole content page is hidden, the list's own spinner included.
    m_page->setCurrentIndex(m_membersLoading ? MembersLoadingPage : ContentPage);
    m_body->setLoading(m_listLoading);
}
