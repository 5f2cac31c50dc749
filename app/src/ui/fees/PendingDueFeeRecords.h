#pragma once

#include "core/DueReminder.h"
#include "ui/fees/PendingDuesList.h"

#include <QHash>

// "Pending Dues Records": the open dues. Each can be marked as received or reminded of (the
// members' phone numbers are read with the member list once dues are shown: the dues answer
// carries none); a super-admin can also delete one.
class PendingDueFeeRecords : public PendingDuesList
{
    Q_OBJECT
public:
    explicit PendingDueFeeRecords(QWidget* parent = nullptr);

    // "Mark as Received": asks "Receive Pending Payment", then clears the due and reloads.
    QCoro::Task<void> markAsReceived(Pending record);
    // The reminder of `record`'s open part, to the member's number when it is known.
    DueReminder reminderFor(const Pending& record) const;
    // The phone numbers are read (or their read failed).
    bool phonesSettled() const { return m_phones == Phones::Read || m_phones == Phones::Failed; }

signals:
    void phonesLoaded();

protected:
    QCoro::Task<QList<Pending>> fetch(std::shared_ptr<CheckFeeRecordsController> controller) override;
    QList<std::pair<QString, QString>> menuEntries() const override;
    void menuChosen(const QString& value, const Pending& record) override;
    QList<RowMenu::Entry> rowMenu(const Pending& record) override;

private:
    QCoro::Task<void> readPhones();

    enum class Phones { Unread, Reading, Read, Failed };
    Phones m_phones = Phones::Unread;
    QHash<QString, QString> m_phoneOf; // member ID -> phone number as typed
    LatestRequest m_phonesRead;
};
