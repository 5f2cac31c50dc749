#pragma once

#include "ui/fees/PendingDuesList.h"

class QPushButton;

// "Cleared Dues Records": the dues already received. Any admin can delete one, or all at once.
class ClearPendingDueFeeRecords : public PendingDuesList
{
    Q_OBJECT
public:
    explicit ClearPendingDueFeeRecords(QWidget* parent = nullptr);

    // "Clear All": nothing on an empty list; else asks "Delete all Records?", deletes all, reloads.
    QCoro::Task<void> clearAll();

protected:
    QCoro::Task<QList<Pending>> fetch(std::shared_ptr<CheckFeeRecordsController> controller) override;
    QList<std::pair<QString, QString>> menuEntries() const override;
    void menuChosen(const QString& value, const Pending& record) override;
};
