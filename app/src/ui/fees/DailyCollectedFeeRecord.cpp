#include "ui/fees/DailyCollectedFeeRecord.h"

#include "controllers/DailyCollectedFeeController.h"
#include "core/Commons.h"
#include "ui/fees/FeeCard.h"
#include "ui/widgets/DatePickerDialog.h"
#include "ui/widgets/SelectBox.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>

#include <exception>

DailyCollectedFeeRecord::DailyCollectedFeeRecord(QWidget* parent)
    : CollectedFeeReport(QStringLiteral("DailyCollectedFeeRecord"), parent)
    , m_controller(std::make_shared<DailyCollectedFeeController>())
{
    m_dateBox
        = new SelectBox(QStringLiteral("Pick Date"), QIcon(QStringLiteral(":/lib/assets/icons/datepickerIcon.svg")));
    m_dateBox->setObjectName(QStringLiteral("dateBox"));
    m_dateBox->setMinimumWidth(200);
    topRow()->addWidget(FeeCard::captioned(card(), QStringLiteral("Pick Date"), m_dateBox));
    auto* show = qobject_cast<QPushButton*>(addAdminBoxAndShow());
    connect(m_dateBox, &SelectBox::clicked, this, [this] { pickDate(); });
    connect(show, &QPushButton::clicked, this, [this] { getRecords(); });
}

DailyCollectedFeeRecord::~DailyCollectedFeeRecord() = default;

QCoro::Task<void> DailyCollectedFeeRecord::pickDate()
{
    QPointer<DailyCollectedFeeRecord> self(this);
    const std::optional<QDate> picked
        = co_await DatePickerDialog::pick(this, QDate::currentDate(), QDate(2000, 1, 1), QDate(2100, 1, 1));
    if (!self || !picked)
        co_return;
    // Built as day-month-year and converted, as every picked date of the desk is.
    setPickedDate(Commons::convertDateFormat(picked->toString(QStringLiteral("dd-MM-yyyy"))));
}

void DailyCollectedFeeRecord::setPickedDate(const QString& date)
{
    m_pickedDate = date;
    m_dateBox->setText(date);
}

QCoro::Task<void> DailyCollectedFeeRecord::getRecords()
{
    if (m_pickedDate.isEmpty())
        co_return;
    const LatestRequest::Ticket ticket = m_recordsRead.next();
    const std::shared_ptr<DailyCollectedFeeController> controller = m_controller;
    setRecordsLoading(true);
    QList<StudentFee> records;
    bool read = true;
    try {
        records = co_await ticket.join([&] { return controller->getDailyCollectedFee(m_pickedDate); });
    } catch (const std::exception&) {
        read = false; // told to the operator: no records and no total for it
    }
    if (!ticket.isCurrent())
        co_return;
    setRecordsLoading(false);
    if (read)
        setFetched(std::move(records));
    else
        setFailed();
    emit recordsShown();
}

QString DailyCollectedFeeRecord::exportTitle() const
{
    return QStringLiteral("Daily Collected Fee ") + m_pickedDate;
}
