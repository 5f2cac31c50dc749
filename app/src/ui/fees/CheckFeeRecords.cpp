/*
 * Builds the fee history screen. An outer stack shows a member spinner, then the content: a
 * MemberSearch, a member header and an inner stack for the records area. Members load once at
 * construction. Picking one fetches that member's records through the shared
 * CheckFeeRecordsController, fills the header observables and the FeeHistoryModel, and then
 * redrawRecordsArea chooses the records page from the search results, the loading flag and the
 * record count. A row menu appears only when the delegate offers one; its "View Slip" entry looks
 * up the record's pending amount and opens the receipt dialog. LatestRequest keeps only the latest
 * pick's answer.
 */
#include "ui/fees/CheckFeeRecords.h"

#include "controllers/AllStudentsController.h"
#include "controllers/CheckFeeRecordsController.h"
#include "controllers/FeeReceipt.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "core/Feedback.h"
#include "service/ServiceClient.h"
#include "ui/fees/FeeHistoryDelegate.h"
#include "ui/fees/FeeHistoryModel.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/ExportButton.h"
#include "ui/widgets/LoadingSpinner.h"
#include "ui/widgets/MemberPhoto.h"
#include "ui/widgets/MemberRoll.h"
#include "ui/widgets/MemberSearch.h"
#include "ui/widgets/RowMenu.h"
#include "ui/widgets/RowMenuIcon.h"
#include "ui/widgets/TextBinding.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

// These values are the indices of m_pages in the order buildLayout adds the pages.
enum Page { LoadingPage, ContentPage };
// These values must match the order buildLayout adds pages to m_records. The names list in
// recordsPage follows the same order.
enum RecordsPage { ResultsShown, RecordsLoading, RecordsList, Prompt };

// Makes one centred, mouse-selectable header line with a Theme font and a "tone" mark used for
// styling.
QLabel* headerText(QWidget* parent, const QString& objectName, qreal size, int weight, const QString& tone)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFont(Theme::font(size, weight));
    Theme::mark(label, "tone", tone);
    label->setAlignment(Qt::AlignHCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The print mark of "View Slip" (the program ships no picture for it).
} // namespace

CheckFeeRecords::CheckFeeRecords(QWidget* parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::findOrPut<CheckFeeRecordsController>())
    , m_students(ControllerRegistry::findOrPut<AllStudentsController>())
{
    setObjectName(QStringLiteral("CheckFeeRecords"));
    // The controller is shared through the registry, so text left from an earlier use is cleared
    // before buildLayout binds the search field to it.
    m_controller->searchText().set(QString());
    buildLayout();
    // The task starts eagerly and resumes when the members arrive. Its result is not kept.
    getAlltudentsFunc();
}

CheckFeeRecords::~CheckFeeRecords() = default;

void CheckFeeRecords::buildLayout()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(this);
    outer->addWidget(m_pages);

    m_pages->addWidget(LoadingSpinner::page(m_pages, QString(), QStringLiteral("Loading members")));

    auto* page = new QWidget(m_pages);
    m_pages->addWidget(page);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(12);

    m_search = new MemberSearch(QStringLiteral("Member Name..."), QStringLiteral("view"), page);
    m_search->setFieldSize(QSize(440, 45));
    m_search->setCardWidthDivisor(2.9);
    m_search->setAlignment(Qt::AlignHCenter);
    TextBinding::bind(m_search->searchField(), m_controller->searchText());
    column->addWidget(m_search);

    m_header = new QWidget(page);
    m_header->setObjectName(QStringLiteral("memberHeader"));
    auto* header = new QVBoxLayout(m_header);
    header->setContentsMargins(0, 4, 0, 4);
    header->setSpacing(4);
    m_photo = new MemberPhoto(85, m_header);
    m_photo->setObjectName(QStringLiteral("memberHeaderPhoto"));
    header->addWidget(m_photo, 0, Qt::AlignHCenter);
    QLabel* idLine = headerText(m_header, QStringLiteral("memberHeaderId"), 18, 700, QStringLiteral("dark"));
    QLabel* name = headerText(m_header, QStringLiteral("memberHeaderName"), 16, 600, QStringLiteral("dark"));
    QLabel* father = headerText(m_header, QStringLiteral("memberHeaderFather"), 12.5, 400, QStringLiteral("faint"));
    header->addWidget(idLine);
    header->addWidget(name);
    header->addWidget(father);
    column->addWidget(m_header);

    m_records = new QStackedWidget(page);
    // An empty page: the records area shows nothing while the search results are visible.
    m_records->addWidget(new QWidget(m_records));
    m_records->addWidget(LoadingSpinner::page(m_records, QString(), QStringLiteral("Loading fee records")));

    // The model must exist before exportButton hands it to TableExport. The export button is added
    // to the header, under the member's lines.
    m_model = new FeeHistoryModel(this);
    header->addWidget(exportButton(), 0, Qt::AlignHCenter);
    m_view = new QListView(m_records);
    m_view->setObjectName(QStringLiteral("feeRecordList"));
    m_view->setAccessibleName(QStringLiteral("Fee Records"));
    m_view->setModel(m_model);
    m_view->setUniformItemSizes(true);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setFrameShape(QFrame::NoFrame);
    Theme::mark(m_view, "role", QStringLiteral("clearList"));
    // The delegate is told whether the signed-in admin is a super-admin. openRowMenu does nothing
    // unless the delegate reports a menu.
    m_delegate = new FeeHistoryDelegate(Commons::isSuperAdmin(), m_view);
    m_view->setItemDelegate(m_delegate);
    m_records->addWidget(m_view);

    auto* prompt = new QLabel(QStringLiteral("Search Member Name to see Fee Records"), m_records);
    prompt->setObjectName(QStringLiteral("feeRecordsPrompt"));
    prompt->setAlignment(Qt::AlignCenter);
    prompt->setFont(Theme::font(16, 500));
    Theme::mark(prompt, "tone", QStringLiteral("faint"));
    m_records->addWidget(prompt);
    column->addWidget(m_records, 1);

    // The header labels follow observables: setting m_idLine, m_name or m_fatherName updates the
    // text. The whole header is hidden while m_photoUrl is empty, and clearHeader relies on that.
    m_idLine.subscribe(idLine, [idLine](const QString& text) { idLine->setText(text); });
    m_name.subscribe(name, [name](const QString& text) { name->setText(text); });
    m_fatherName.subscribe(father, [father](const QString& text) { father->setText(text); });
    m_photoUrl.subscribe(m_header, [this](const QString& url) { m_header->setVisible(!url.isEmpty()); });

    connect(m_search, &MemberSearch::memberChosen, this, [this](const Student& member) { chooseMember(member); });
    // Non-empty search text clears the shown member and records, so old records never sit behind
    // new results. Empty text keeps them. Either way the area is redrawn, because the result list
    // may have appeared or gone.
    connect(m_search->searchField(), &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) {
            clearHeader();
            m_model->clear();
        }
        redrawRecordsArea();
    });
    connect(m_delegate, &FeeHistoryDelegate::menuClicked, this,
            [this](const QModelIndex& index, const QPoint& pos) { openRowMenu(index.row(), pos); });
    // Keyboard activation opens the same menu at the centre of the row, converted to screen
    // coordinates as the delegate's menu click provides.
    connect(m_view, &QListView::activated, this, [this](const QModelIndex& index) {
        openRowMenu(index.row(), m_view->viewport()->mapToGlobal(m_view->visualRect(index).center()));
    });
    m_pages->setCurrentIndex(LoadingPage);
    // redrawRecordsArea uses m_export, m_search and m_records, so it runs only after all three
    // exist. With m_recordCount at 0 the prompt shows first.
    redrawRecordsArea();
}

ExportButton* CheckFeeRecords::exportButton()
{
    using Column = TableExport::Column;
    using Model = FeeHistoryModel;
    // Each export column reads one model role from column 0. The amount column is written with the
    // Amount format.
    const QList<Column> columns{{QStringLiteral("Month"), 0, Model::PeriodRole},
                                {QStringLiteral("Year"), 0, Model::YearRole},
                                {QStringLiteral("Amount Recieved"), 0, Model::AmountRole, TableExport::Format::Amount},
                                {QStringLiteral("Submitted at"), 0, Model::DateRole},
                                {QStringLiteral("Recieved by"), 0, Model::TakenByRole}};
    // The export title follows the current ID line. For example, after picking member 42 it is
    // "Fee Records ID: 42".
    m_export = new ExportButton(
        TableExport(m_model, columns), [this] { return QStringLiteral("Fee Records ") + m_idLine.value(); }, m_header);
    return m_export;
}

void CheckFeeRecords::clearHeader()
{
    // Emptying the four observables blanks the labels and hides the header. The photo widget is
    // not bound to them, so it is cleared separately.
    for (Observable<QString>* text : {&m_idLine, &m_name, &m_fatherName, &m_photoUrl})
        text->set(QString());
    m_photo->setUrl(QString());
}

QString CheckFeeRecords::recordsPage() const
{
    static const QStringList names{QStringLiteral("results"), QStringLiteral("loading"), QStringLiteral("records"),
                                   QStringLiteral("prompt")};
    // value returns an empty string for an index outside the four names, for example -1.
    return names.value(m_records->currentIndex());
}

void CheckFeeRecords::redrawRecordsArea()
{
    // The order of precedence is: visible results, then loading, then records, then the prompt.
    // While a fetch runs, loading wins even though m_recordCount is -1. A finished fetch with no
    // records shows the prompt.
    m_export->setLoading(m_recordsLoading);
    if (m_search->resultsVisible())
        m_records->setCurrentIndex(ResultsShown);
    else if (m_recordsLoading)
        m_records->setCurrentIndex(RecordsLoading);
    else if (m_recordCount != 0)
        m_records->setCurrentIndex(RecordsList);
    else
        m_records->setCurrentIndex(Prompt);
}

QCoro::Task<void> CheckFeeRecords::getAlltudentsFunc()
{
    QPointer<CheckFeeRecords> self(this);
    // Without the members (the operator was told), nobody to search.
    MemberRoll::Read read = co_await MemberRoll::read(m_students);
    // If the widget was destroyed during the read, nothing of it is touched.
    if (!self)
        co_return;
    m_search->setMembers(std::move(read.members));
    m_membersLoading = false;
    m_pages->setCurrentIndex(ContentPage);
    m_search->searchField()->setFocus(Qt::OtherFocusReason);
    emit membersLoaded();
}

QCoro::Task<void> CheckFeeRecords::chooseMember(Student member)
{
    // The last member picked wins: an earlier pick's records never replace a later one's.
    const LatestRequest::Ticket ticket = m_recordsRead.next();
    const std::shared_ptr<CheckFeeRecordsController> controller = m_controller;
    controller->searchText().set(QString());
    // -1 means the count is unknown while loading. The loading flag is checked before the count,
    // so the spinner shows.
    m_recordCount = -1;
    m_recordsLoading = true;
    redrawRecordsArea();

    QList<StudentFee> records;
    try {
        // The fetch runs under the ticket. If it fails, records stays empty and the member is
        // shown with zero records, which leads to the prompt page.
        records = co_await ticket.join([&] { return controller->fetchFeeRecords(member.local_id); });
    } catch (const std::exception&) {
        // Told already; the member is shown without records.
    }
    // A stale pick leaves everything as the later pick set it, including the loading flag.
    if (!ticket.isCurrent())
        co_return;
    m_recordsLoading = false;
    m_name.set(member.name);
    m_fatherName.set(member.father_name);
    // m_photoUrl, which controls whether the header is visible, always gets imageUrl's result. The
    // photo itself is left empty when the member has no image.
    m_photoUrl.set(ServiceClient::imageUrl(member.image_url));
    m_photo->setUrl(member.image_url.isEmpty() ? QString() : ServiceClient::imageUrl(member.image_url));
    m_idLine.set(QStringLiteral("ID: ") + member.local_id);
    m_model->setRecords(records);
    m_recordCount = records.size();
    redrawRecordsArea();
    // The search card that had the keyboard is gone: the records (or the search) take it over.
    if (m_recordCount > 0) {
        m_view->setFocus(Qt::OtherFocusReason);
        // Making the first row current lets the keyboard activate it at once, which opens its
        // menu.
        m_view->setCurrentIndex(m_model->index(0));
    } else {
        m_search->searchField()->setFocus(Qt::OtherFocusReason);
    }
    emit recordsLoaded();
}

void CheckFeeRecords::openRowMenu(int row, const QPoint& globalPos)
{
    // Nothing opens when the delegate has no menu, or when the row is outside the model, for
    // example after the list was replaced.
    if (!m_delegate->hasMenu() || row < 0 || row >= m_model->rowCount())
        return;
    // The menu has a single "View Slip" entry and opens leftwards from the given point.
    RowMenu::popup(this, QStringLiteral("feeRecordMenu"),
                   {{RowMenuIcon::icon(QStringLiteral("print")),
                     QStringLiteral("View Slip"),
                     QStringLiteral("print"),
                     {},
                     [this, row] { viewSlip(row); }}},
                   globalPos, /*leftwards=*/true);
}

QCoro::Task<void> CheckFeeRecords::viewSlip(int row)
{
    // The row is checked again because it comes from a menu that may have been opened on an older
    // list.
    if (row < 0 || row >= m_model->rowCount())
        co_return;
    // A copy: the list may be replaced while the look-up and the dialog are open.
    const StudentFee record = m_model->recordAt(row);
    const std::shared_ptr<CheckFeeRecordsController> controller = m_controller;
    // The amount stays "0" when there is no pending, when the look-up fails, or when the first
    // pending has no amount. Only the first pending is used.
    QString pendingAmount = QStringLiteral("0");
    try {
        const QList<Pending> pendings = co_await controller->getPendingofFeeRecord(record.id.value_or(QString()));
        if (!pendings.isEmpty())
            pendingAmount = pendings.first().pending_amount.value_or(QStringLiteral("0"));
    } catch (const std::exception&) {
        // Told already; the receipt shows no pending amount.
    }
    // The receipt opens only after the pending look-up has settled, whether it succeeded or
    // failed.
    co_await showFeeSubmittedDialog(record, pendingAmount);
}

QCoro::Task<void> CheckFeeRecords::showFeeSubmittedDialog(StudentFee record, QString pendingAmount)
{
    // A value the service left out is shown empty rather than dropping the whole receipt.
    FeeReceipt receipt;
    receipt.title = QStringLiteral("Fee Submitted");
    receipt.payment.feeId = record.id.value_or(QString());
    receipt.payment.memberId = record.student_id.value_or(QString());
    receipt.payment.name = record.name.value_or(QString());
    receipt.payment.fatherName = record.father_name.value_or(QString());
    receipt.payment.amount = record.amount.value_or(QString());
    receipt.payment.pending = pendingAmount;
    receipt.payment.month = record.month.value_or(QString());
    receipt.payment.year = record.year.value_or(QString());
    receipt.payment.date = record.recieve_date.value_or(QString());
    // The slip names the admin printing it again ("N/A" without a name), the dialog who took it.
    receipt.payment.receivedBy = Commons::admin().name.value_or(QString());
    receipt.admin = record.takenBy.value_or(QString());
    receipt.amountPrefix = QStringLiteral("Rs. ");
    // The FeeHistory slip kind and the "Rs. " prefix tell FeeReceipt how to print and show the
    // amount.
    receipt.slip = SlipPrinter::FeeSlip::FeeHistory;
    co_await FeeReceipt::show(std::move(receipt));
}
