#pragma once

#include "ui/fees/PendingDuesList.h"

// "Pending Dues Records": the open dues. Each can be marked as received; a super-admin can also
// delete one.
class PendingDueFeeRecords : public PendingDuesList
{
    Q_OBJECT
public:
    explicit PendingDueFeeRecords(QWidget* parent = nullptr);

    // "Mark as Received": asks "Receive Pending Payment", then clears the due and reloads.
    QCoro::Task<void> markAsReceived(Pending record);

protected:
    QCoro::Task<QList<Pending>> fetch(std::shared_ptr<CheckFeeRecordsController> controller) override;
    QList<std::pair<QString, QString>> menuEntries() const override;
    void menuChosen(const QString& value, const Pending& record) override;
};
