/*
 * Builds the open-dues screen on the shared dues list and adds reminder entries to each row's
 * menu. Because the dues carry no phone numbers, the first load that has rows starts a read of the
 * whole member list, which fills a member-ID-to-phone map. The phone state then decides whether a
 * reminder can be sent or only copied. Menu choices go through menuChosen into the base class's
 * confirm-then-run flow, which reloads the list after each action.
 */
#include "ui/fees/PendingDueFeeRecords.h"

#include "controllers/AllStudentsController.h"
#include "controllers/CheckFeeRecordsController.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "core/Feedback.h"
#include "core/ReminderMessage.h"
#include "ui/fees/ReminderEntries.h"

#include <exception>

PendingDueFeeRecords::PendingDueFeeRecords(QWidget* parent)
    : PendingDuesList(PendingDuesModel::Dues::Open, QStringLiteral("PendingDueFeeRecords"), parent)
{
    // The numbers are read once there are dues to remind of, after the dues themselves, so a
    // service that cannot be reached is reported once.
    connect(this, &PendingDuesList::listLoaded, this, [this] {
        // Only Unread or Failed with at least one row starts a read. Reading and Read do not, so
        // the reloads that follow every action reuse the numbers already held.
        if ((m_phones == Phones::Unread || m_phones == Phones::Failed) && model()->rowCount() > 0)
            readPhones();
    });
    reload();
}

QCoro::Task<void> PendingDueFeeRecords::readPhones()
{
    // Each read takes a new ticket, so a read started later makes this one stale.
    const LatestRequest::Ticket ticket = m_phonesRead.next();
    const std::shared_ptr<AllStudentsController> members = ControllerRegistry::findOrPut<AllStudentsController>();
    m_phones = Phones::Reading;
    QList<Student> list;
    bool failed = false;
    try {
        list = co_await ticket.join([&] { return members->getAllStudentsList(); });
    } catch (const std::exception&) {
        failed = true; // told to the operator; reminders can still be copied
    }
    // A newer read has taken over, so this result is dropped and the map and state are left to it.
    if (!ticket.isCurrent())
        co_return;
    // The map is cleared before it is refilled, so a failed read leaves it empty with the state
    // Failed.
    m_phoneOf.clear();
    for (const Student& member : std::as_const(list))
        m_phoneOf.insert(member.local_id, member.phone);
    m_phones = failed ? Phones::Failed : Phones::Read;
    emit phonesLoaded();
}

DueReminder PendingDueFeeRecords::reminderFor(const Pending& record) const
{
    // Fields missing from the due become empty strings in the message.
    const QString message
        = ReminderMessage::forDue(ReminderEntries::gymName(), record.name.value_or(QString()),
                                  record.regarding.value_or(QString()), record.pending_amount.value_or(QString()));
    // Only the Read state gets past this switch to the number lookup; every other state gives a
    // copy-only reminder with its reason.
    switch (m_phones) {
    case Phones::Unread:
    case Phones::Reading: return ReminderEntries::withoutNumber(message, QStringLiteral("phone numbers still loading"));
    case Phones::Failed:
        return ReminderEntries::withoutNumber(message, QStringLiteral("phone numbers could not be read"));
    case Phones::Read: break;
    }
    const auto phone = m_phoneOf.constFind(record.student_id.value_or(QString()));
    if (phone == m_phoneOf.cend())
        return ReminderEntries::withoutNumber(message, QStringLiteral("member not found"));
    return ReminderEntries::reminder(*phone, message);
}

QList<RowMenu::Entry> PendingDueFeeRecords::rowMenu(const Pending& record)
{
    QList<RowMenu::Entry> entries = PendingDuesList::rowMenu(record);
    // After "Mark as Received", before "Delete".
    const QList<RowMenu::Entry> reminder = ReminderEntries::entries(reminderFor(record));
    // Each reminder entry goes in at index 1 plus its offset. For the base entries ["Mark as
    // Received", "Delete"] the result is Mark, Send, Copy, Delete. qMin keeps the index in range
    // when the base list is empty.
    for (qsizetype i = 0; i < reminder.size(); ++i)
        entries.insert(qMin<qsizetype>(1, entries.size()) + i, reminder.at(i));
    return entries;
}

QCoro::Task<QList<Pending>> PendingDueFeeRecords::fetch(std::shared_ptr<CheckFeeRecordsController> controller)
{
    co_return co_await controller->fetchPendingDuesFeeRecords();
}

QList<std::pair<QString, QString>> PendingDueFeeRecords::menuEntries() const
{
    QList<std::pair<QString, QString>> entries{{QStringLiteral("Mark as Received"), QStringLiteral("received")}};
    // "Delete" is offered only to a super-admin; "Mark as Received" is always first.
    if (Commons::isSuperAdmin())
        entries.append({QStringLiteral("Delete"), QStringLiteral("delete")});
    return entries;
}

void PendingDueFeeRecords::menuChosen(const QString& value, const Pending& record)
{
    // The values match those set in menuEntries; any other value does nothing.
    if (value == QLatin1String("received"))
        markAsReceived(record);
    else if (value == QLatin1String("delete"))
        deleteRecord(record);
}

QCoro::Task<void> PendingDueFeeRecords::markAsReceived(Pending record)
{
    Feedback::Confirmation question;
    question.title = QStringLiteral("Receive Pending Payment");
    question.message = QStringLiteral("Are you sure you want to Clear this Record of Pending Rs ")
        + record.pending_amount.value_or(QString()) + QStringLiteral("?");
    question.confirmText = QStringLiteral("Yes");
    question.cancelText = QStringLiteral("Cancel");
    question.closesOnTapOutside = true;
    // The base class's receive action runs only after the operator confirms, and the list reloads
    // afterwards.
    co_await confirmThenRun(std::move(question), std::move(record), &PendingDuesList::receive);
}
