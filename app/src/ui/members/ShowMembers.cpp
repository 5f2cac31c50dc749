/*
 * Shows the gym's member list: a heading with a search field and export button, a record count,
 * column headings, and a ListShell holding the list or its loading, empty or no-match states.
 * getStudentsList reads the members through MemberRoll and hands them to setAllMembers; the search
 * text filters the model, and redraw then brings the count, the loading state and the no-match
 * note up to date. A click on a row's photo opens a viewer, and the row menu offers View, Update
 * and Delete; Update reloads the list after it is saved, and Delete reloads it when the delete
 * succeeds.
 */
#include "ui/members/ShowMembers.h"

#include "controllers/AllStudentsController.h"
#include "core/Commons.h"
#include "core/ConfirmThenAct.h"
#include "core/ControllerRegistry.h"
#include "core/Feedback.h"
#include "ui/members/MemberOverview.h"
#include "ui/members/MemberRowDelegate.h"
#include "ui/members/UpdateMember.h"
#include "ui/shell/OverlayDialog.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/ExportButton.h"
#include "ui/widgets/ListShell.h"
#include "ui/widgets/MemberListModel.h"
#include "ui/widgets/MemberRoll.h"
#include "ui/widgets/PhotoViewer.h"
#include "ui/widgets/RowMenu.h"
#include "ui/widgets/RowMenuIcon.h"

#include <QAction>
#include <QCoro/QCoroSignal>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <optional>

namespace {

// The column headings, laid out with the rows' own weights so they always line up.
class MemberHeadings : public QWidget
{
public:
    explicit MemberHeadings(QWidget* parent)
        : QWidget(parent)
    {
        setFixedHeight(40);
        setAccessibleName(QStringLiteral("ID, Member Name, Membership, Status, Phone"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(Theme::font(14, 500));
        p.setPen(Theme::slate400);
        static const QStringList titles{QStringLiteral("ID"),         QStringLiteral("Member Name"),
                                        QStringLiteral("Membership"), QStringLiteral("Status"),
                                        QStringLiteral("Phone"),      QString()};
        // The rows leave room for the list's scroll bar at the right; so do the headings.
        const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        // The same column split the rows use, so each title sits over its column; the sixth, empty
        // title is the menu column.
        const QList<QRect> cols = MemberRowDelegate::columns(rect().adjusted(0, 0, -scrollBar, 0));
        for (int i = 0; i < cols.size(); ++i)
            p.drawText(cols[i], Qt::AlignCenter | Qt::TextWordWrap, titles[i]);
    }
};

} // namespace

ShowMembers::ShowMembers(QWidget* parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::findOrPut<AllStudentsController>())
{
    setObjectName(QStringLiteral("ShowMembers"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("showMembersCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    Theme::mark(card, "role", QStringLiteral("card"));
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 20, 20, 12);
    column->setSpacing(8);

    auto* top = new QHBoxLayout;
    auto* heading = new QLabel(QStringLiteral("Gym Members"), card);
    heading->setFont(Theme::font(20, 700));
    top->addWidget(heading);
    top->addStretch();
    m_search = new QLineEdit(card);
    m_search->setObjectName(QStringLiteral("memberSearch"));
    m_search->setFixedSize(440, 45);
    m_search->setPlaceholderText(QStringLiteral("Search Member By Name"));
    m_search->setAccessibleName(QStringLiteral("Search Member By Name"));
    m_search->setFont(Theme::font(14, 400));
    // The icon is a button to a screen reader: it carries a name.
    m_search->addAction(QIcon(QStringLiteral(":/lib/assets/icons/searchIcongray.svg")), QLineEdit::LeadingPosition)
        ->setText(QStringLiteral("Search"));
    Theme::mark(m_search, "role", QStringLiteral("search"));
    top->addWidget(m_search);
    column->addLayout(top);

    m_count = new QLabel(card);
    m_count->setObjectName(QStringLiteral("recordsFound"));
    m_count->setFont(Theme::font(14, 500));
    Theme::mark(m_count, "tone", QStringLiteral("muted"));
    m_count->setAlignment(Qt::AlignRight);
    column->addWidget(m_count);

    column->addWidget(new MemberHeadings(card));

    m_body
        = new ListShell({ListShell::Spinner::Bar, QStringLiteral("membersLoading"), QStringLiteral("Loading members")},
                        QStringLiteral("No Records Found"), QStringLiteral("noRecordsFound"), card);

    m_model = new MemberListModel(this);
    m_view = m_body->setRowList(QStringLiteral("memberList"), QStringLiteral("Gym Members"), m_model);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setMouseTracking(true);
    auto* delegate = new MemberRowDelegate(m_view);
    m_view->setItemDelegate(delegate);

    // A search that matches nobody says so, rather than leaving a blank card.
    m_noMatch = ListShell::note(QString(), QStringLiteral("noMemberMatches"), m_body);
    m_noMatch->setWordWrap(true);
    m_body->addWidget(m_noMatch);
    column->addWidget(m_body, 1);

    connect(m_search, &QLineEdit::textChanged, this, &ShowMembers::filterStudents);
    // A click on a row's photo opens the viewer with that row's photo URL.
    connect(delegate, &MemberRowDelegate::photoClicked, this, [this](const QModelIndex& index) {
        PhotoViewer::open(this, index.data(MemberListModel::PhotoUrlRole).toString());
    });
    connect(delegate, &MemberRowDelegate::menuClicked, this,
            [this](const QModelIndex& index, const QPoint& pos) { openRowMenu(index.row(), pos); });
    // The keyboard reaches the row menu too: Enter or the menu key on the current row.
    connect(m_view, &QListView::activated, this, [this](const QModelIndex& index) {
        openRowMenu(index.row(), m_view->viewport()->mapToGlobal(m_view->visualRect(index).center()));
    });

    // The export holds the members the search leaves, in the drawn columns.
    using Column = TableExport::Column;
    using Model = MemberListModel;
    // Besides the drawn columns the export carries Father Name as a column of its own.
    const QList<Column> columns{{QStringLiteral("ID"), 0, Model::IdRole},
                                {QStringLiteral("Member Name"), 0, Model::NameRole},
                                {QStringLiteral("Father Name"), 0, Model::FatherNameRole},
                                {QStringLiteral("Membership"), 0, Model::PackageRole},
                                {QStringLiteral("Status"), 0, Model::StatusRole},
                                {QStringLiteral("Phone"), 0, Model::PhoneRole}};
    // The title is a function rather than a fixed string, so it is built with
    // Commons::getCurrentDate each time it is called.
    m_export = new ExportButton(
        TableExport(m_model, columns), [] { return QStringLiteral("Gym Members ") + Commons::getCurrentDate(); }, card);
    top->addWidget(m_export);
    m_body->setExportButton(m_export);

    // redraw sets the count label and body state from their starting values; getStudentsList is
    // started without being awaited, so the constructor returns while the members load.
    redraw();
    getStudentsList();
}

ShowMembers::~ShowMembers() = default;

void ShowMembers::redraw()
{
    m_count->setText(QStringLiteral("Records Found: ") + QString::number(m_recordCount));
    m_body->setLoading(m_loading);
    // The note appears only when loading is over, there are members, and the filter left no rows:
    // with 40 members and the search "zz" it reads No member matches "zz". An empty roll is left
    // to the ListShell's own text.
    if (!m_loading && m_recordCount != 0 && m_model->rowCount() == 0) {
        m_noMatch->setText(QStringLiteral("No member matches \"%1\"").arg(m_search->text()));
        m_body->showInstead(m_noMatch);
    }
}

QCoro::Task<void> ShowMembers::getStudentsList()
{
    // The widget can be destroyed while the read is awaited; the QPointer is checked before any
    // member is touched.
    QPointer<ShowMembers> self(this);
    MemberRoll::Read read = co_await MemberRoll::read(m_controller);
    if (!self)
        co_return;
    if (read.failed) {
        // The controller told the operator. A reload keeps the rows shown; a first load ends
        // its loading state with what it has: nothing.
        if (m_loading) {
            m_loading = false;
            redraw();
        }
        // listLoaded is emitted after a failed read too, so anything waiting on it is released
        // either way.
        emit listLoaded();
        co_return;
    }
    setAllMembers(std::move(read.members));
    emit listLoaded();
}

void ShowMembers::setAllMembers(QList<Student> members)
{
    // Reversed, so the last record the read returned is shown first.
    std::reverse(members.begin(), members.end());
    // Counts all members before filtering, so Records Found does not shrink as the search narrows
    // the rows.
    m_recordCount = members.size();
    m_model->setMembers(std::move(members));
    // A search still typed in the field keeps narrowing the fresh list.
    if (!m_search->text().isEmpty())
        m_model->filterStudents(m_search->text());
    m_loading = false;
    redraw();
}

void ShowMembers::filterStudents(const QString& query)
{
    m_model->filterStudents(query);
    redraw();
}

void ShowMembers::openRowMenu(int row, const QPoint& globalPos)
{
    // An index from the view that is out of range does nothing.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const Student& member = m_model->memberAt(row);
    // Copied by value because `member` refers into the model and the menu actions run later.
    const QString id = member.local_id;
    const QString image = member.image_url;
    // The record is looked up again when chosen: a reload may have replaced the list meanwhile.
    RowMenu::popup(this, QStringLiteral("memberRowMenu"),
                   {{RowMenuIcon::icon(QStringLiteral("view")),
                     QStringLiteral("View"),
                     {},
                     {},
                     [this, id] {
                         if (Student* m = m_model->findByLocalId(id))
                             showMemberDetailsDialog(*m);
                     }},
                    {RowMenuIcon::icon(QStringLiteral("update")),
                     QStringLiteral("Update"),
                     {},
                     {},
                     [this, id] {
                         if (Student* m = m_model->findByLocalId(id))
                             showUpdateStudentDialog(*m);
                     }},
                    {RowMenuIcon::icon(QStringLiteral("delete")),
                     QStringLiteral("Delete"),
                     {},
                     {},
                     [this, id, image] { showDeleteDialog(id, image); }}},
                   globalPos);
}

OverlayDialog* ShowMembers::showMemberDetailsDialog(const Student& member)
{
    return MemberOverview::showMemberDetailsDialog(this, member);
}

QCoro::Task<void> ShowMembers::showUpdateStudentDialog(Student member)
{
    QPointer<ShowMembers> self(this);
    QWidget* window = this->window();
    QPointer<OverlayDialog> dialog = new OverlayDialog(window, QStringLiteral("updateMemberDialog"));
    dialog->card()->setAccessibleName(QStringLiteral("Update Member"));
    dialog->setCardStyle(8, 0, 0);
    // The card is 84 smaller than the window in each direction, but at least 360 by 360.
    dialog->card()->setFixedSize(qMax(360, window->width() - 84), qMax(360, window->height() - 84));
    auto* scroll = new QScrollArea(dialog->card());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The form edits its own copy: a reload while the dialog is open replaces the list's records.
    auto* form = new UpdateMember(member);
    scroll->setWidget(form);
    dialog->content()->addWidget(scroll);
    // Closing with "update" is the only way that changes the list.
    constexpr int kUpdated = 2;
    std::optional<Student> accepted;
    // `accepted` lives in the coroutine frame, which stays suspended until finished arrives, so
    // the lambda can write to it; the student is copied before done() so it is there when the wait
    // resumes.
    connect(form, &UpdateMember::updated, dialog, [dialog, form, &accepted] {
        accepted = form->student();
        dialog->done(kUpdated);
    });
    dialog->open();
    // Any way of closing the dialog resumes here; only result kUpdated with a copied student goes
    // on.
    const int result = co_await qCoro(dialog.data(), &OverlayDialog::finished);
    if (!self || result != kUpdated || !accepted)
        co_return;
    // The edited record goes into the model at once, then the whole list is read again.
    self->m_model->replaceMember(*accepted);
    co_await self->getStudentsList();
}

QCoro::Task<void> ShowMembers::showDeleteDialog(QString memberId, QString imageUrl)
{
    QPointer<ShowMembers> self(this);
    // A local copy of the shared_ptr keeps the controller alive for the delete even if this widget
    // is destroyed during the confirmation.
    const std::shared_ptr<AllStudentsController> controller = m_controller;
    const Feedback::Confirmation question = ConfirmThenAct::deletion(
        QStringLiteral("Delete Member"), QStringLiteral("Are you sure you want to delete id ") + memberId,
        ConfirmThenAct::TapOutside::Ignored);
    const bool confirmed = co_await ConfirmThenAct::confirmed(question);
    if (!confirmed)
        co_return;
    const bool deleted = co_await controller->deleteStudentPlease(memberId, imageUrl);
    // Reloads only when the delete succeeded and the screen still exists.
    if (deleted && self)
        co_await self->getStudentsList();
}
