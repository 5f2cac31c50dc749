/*
 * Lists the dues already received. PendingDuesList does the loading and the rows for Received
 * dues. This subclass supplies the fetch, a single "Delete" menu entry that hands the record to
 * the base's deleteRecord, and a "Clear All" button placed first in the top row. Clearing asks for
 * confirmation, deletes everything through the controller and reloads.
 */
#include "ui/fees/ClearPendingDueFeeRecords.h"

#include "controllers/CheckFeeRecordsController.h"
#include "core/ConfirmThenAct.h"
#include "core/Feedback.h"
#include "ui/fees/FeeCard.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>

#include <exception>

ClearPendingDueFeeRecords::ClearPendingDueFeeRecords(QWidget* parent)
    : PendingDuesList(PendingDuesModel::Dues::Received, QStringLiteral("ClearPendingDueFeeRecords"), parent)
{
    auto* clear = FeeCard::actionButton(this, QStringLiteral("Clear All"), QStringLiteral("clearAll"));
    topRow()->insertWidget(0, clear);
    connect(clear, &QPushButton::clicked, this, [this] { clearAll(); });
    // The first load starts only after the button is in place.
    reload();
}

QCoro::Task<QList<Pending>> ClearPendingDueFeeRecords::fetch(std::shared_ptr<CheckFeeRecordsController> controller)
{
    co_return co_await controller->getClearPendingDuesRecords();
}

QList<std::pair<QString, QString>> ClearPendingDueFeeRecords::menuEntries() const
{
    return {{QStringLiteral("Delete"), QStringLiteral("delete")}};
}

void ClearPendingDueFeeRecords::menuChosen(const QString& value, const Pending& record)
{
    // Only the "delete" value acts; any other value is ignored.
    if (value == QLatin1String("delete"))
        deleteRecord(record);
}

QCoro::Task<void> ClearPendingDueFeeRecords::clearAll()
{
    // On an empty list nothing is asked.
    if (model()->rowCount() == 0)
        co_return;
    QPointer<ClearPendingDueFeeRecords> self(this);
    // The controller is copied so it stays alive across the awaits.
    const std::shared_ptr<CheckFeeRecordsController> controller = this->controller();
    const Feedback::Confirmation question = ConfirmThenAct::deletion(
        QStringLiteral("Delete all Records?"), QStringLiteral("Are you sure you want to delete all Records?"),
        ConfirmThenAct::TapOutside::Ignored, QStringLiteral("Confirm"));
    if (!co_await ConfirmThenAct::confirmed(question))
        co_return;
    try {
        co_await controller->deleteAllPendingDueRecord();
    } catch (const std::exception&) {
        // Told to the operator; the list still shows the service's state.
    }
    // The list reloads even after a failed delete, so it shows the service's state. It is skipped
    // if the widget is gone.
    if (self)
        co_await self->reload();
}
