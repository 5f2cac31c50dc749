#include "ui/fees/PendingDueFeeRecords.h"

#include "controllers/CheckFeeRecordsController.h"
#include "core/Commons.h"
#include "core/Feedback.h"


PendingDueFeeRecords::PendingDueFeeRecords(QWidget* parent)
    : PendingDuesList(PendingDuesModel::Dues::Open, QStringLiteral("PendingDueFeeRecords"), parent)
{
    reload();
}

QCoro::Task<QList<Pending>> PendingDueFeeRecords::fetch(std::shared_ptr<CheckFeeRecordsController> controller)
{
    co_return co_await controller->fetchPendingDuesFeeRecords();
}

QList<std::pair<QString, QString>> PendingDueFeeRecords::menuEntries() const
{
    QList<std::pair<QString, QString>> entries{{QStringLiteral("Mark as Received"), QStringLiteral("received")}};
    if (Commons::isSuperAdmin())
        entries.append({QStringLiteral("Delete"), QStringLiteral("delete")});
    return entries;
}

void PendingDueFeeRecords::menuChosen(const QString& value, const Pending& record)
{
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
    co_await confirmThenRun(std::move(question), std::move(record), &PendingDuesList::receive);
}
