/*
 * Lists every member with the whole months since their last fee. The list is loaded once, at
 * construction, through MemberRoll and handed to DueMembersModel together with a late count for
 * each member. The panel shows its loading state until getStudentsList ends, which also sets the
 * count label, clears isLoading and emits listLoaded. A row menu offers reminder entries for late
 * members and a Delete entry for every member. A confirmed deletion calls the controller and, when
 * it succeeds, loads the list again.
 */
#include "ui/fees/OverdueMonthsScreen.h"

#include "controllers/AllStudentsController.h"
#include "core/Commons.h"
#include "core/ConfirmThenAct.h"
#include "core/ControllerRegistry.h"
#include "core/Feedback.h"
#include "core/ReminderMessage.h"
#include "ui/fees/DueMembersModel.h"
#include "ui/fees/FeeCard.h"
#include "ui/fees/FeeListPanel.h"
#include "ui/fees/ReminderEntries.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/ExportButton.h"
#include "ui/widgets/MemberRoll.h"
#include "ui/widgets/RowMenu.h"

#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

#include <exception>

OverdueMonthsScreen::OverdueMonthsScreen(QWidget* parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::findOrPut<AllStudentsController>())
{
    setObjectName(QStringLiteral("OverdueMonthsScreen"));
    auto* card = new FeeCard(this);
    m_count = FeeCard::countLabel(card, QStringLiteral("recordsFound"));
    card->column()->addWidget(m_count);
    m_model = new DueMembersModel(DueMembersModel::Report::Overdue, this);
    m_panel = new FeeListPanel(QStringLiteral("overdueMonths"), m_model, QStringLiteral("No Records Found"), card);
    m_panel->setLoading(true);
    card->column()->addWidget(m_panel, 1);
    connect(m_panel, &FeeListPanel::menuRequested, this, &OverdueMonthsScreen::openRowMenu);
    card->addAtRightOf(m_count, m_panel->makeExportButton([] {
        return QStringLiteral("Overdue Months ") + Commons::getCurrentDate();
    }));
    // The load is not awaited here; callers learn that it has ended from listLoaded or isLoading.
    getStudentsList();
}

OverdueMonthsScreen::~OverdueMonthsScreen() = default;

QString OverdueMonthsScreen::countText() const
{
    return m_count->text();
}

std::optional<int> OverdueMonthsScreen::calculateLateMonths(const QString& date, const QDateTime& now)
{
    const std::optional<QDate> last = Commons::parseDate(date);
    if (!last)
        return std::nullopt;
    const QDate today = now.date();
    // The day check counts only completed months. With a last payment on day 15 of month 3 and
    // today on day 10 of month 5 of the same year, the result is 12×0 + 2 = 2, then 1 because 10 <
    // 15.
    int late = 12 * (today.year() - last->year()) + (today.month() - last->month());
    if (today.day() < last->day())
        --late;
    // A last date later than `now` would give a negative count, which becomes 0.
    return qMax(0, late);
}

QCoro::Task<void> OverdueMonthsScreen::getStudentsList()
{
    QPointer<OverdueMonthsScreen> self(this);
    // Without the members (the operator was told), the list stays empty.
    MemberRoll::Read read = co_await MemberRoll::read(m_controller);
    // The screen may be destroyed while the members are read; nothing is touched after that.
    if (!self)
        co_return;
    QList<Student> members = std::move(read.members);
    // One `now` is used for every member, so all rows are measured against the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    QList<std::optional<int>> late;
    late.reserve(members.size());
    for (const Student& s : std::as_const(members))
        late.append(calculateLateMonths(s.last_fee_date, now));
    m_count->setText(QStringLiteral("Records Found: ") + QString::number(members.size()));
    // The late counts are in the same order as the members, one entry per member.
    m_model->setMembers(std::move(members), std::move(late));
    m_loading = false;
    m_panel->setLoading(false);
    emit listLoaded();
}

void OverdueMonthsScreen::openRowMenu(int row, const QPoint& globalPos)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Copies: a reload may replace the list while the menu or the dialog is open.
    const Student& member = m_model->memberAt(row);
    const QString id = member.local_id;
    const QString image = member.image_url;
    QList<RowMenu::Entry> entries;
    // A late member can be reminded of the months since the last payment.
    if (const std::optional<int> late = m_model->lateMonthsAt(row); late.value_or(0) > 0)
        entries = ReminderEntries::entries(ReminderEntries::reminder(
            member.phone,
            ReminderMessage::forMonths(ReminderEntries::gymName(), member.name,
                                       Commons::parseDate(member.last_fee_date).value_or(QDate()), *late, member.fee)));
    // The Delete action captures copies of the id and image, not the row, so it still names the
    // right member after a reload.
    entries.append({{}, QStringLiteral("Delete"), {}, QStringLiteral("delete"), [this, id, image] {
                        showDeleteDialog(id, image);
                    }});
    RowMenu::popup(this, QStringLiteral("overdueRowMenu"), entries, globalPos);
}

QCoro::Task<void> OverdueMonthsScreen::showDeleteDialog(QString memberId, QString imageUrl)
{
    QPointer<OverdueMonthsScreen> self(this);
    // The controller is held here so it outlives the screen if the screen is closed while the
    // dialog is open or the deletion runs.
    const std::shared_ptr<AllStudentsController> controller = m_controller;
    const Feedback::Confirmation question = ConfirmThenAct::deletion(
        QStringLiteral("Delete Member"),
        QStringLiteral("Are you sure you want to delete Mmber id ") + memberId + QStringLiteral(" Permanently?"),
        ConfirmThenAct::TapOutside::Ignored);
    if (!co_await ConfirmThenAct::confirmed(question))
        co_return;
    const bool deleted = co_await controller->deleteStudentPlease(memberId, imageUrl);
    // The list is reloaded only after a successful deletion and only while the screen still
    // exists.
    if (deleted && self)
        co_await self->getStudentsList();
}
