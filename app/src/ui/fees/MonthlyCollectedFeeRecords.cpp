#include "ui/fees/MonthlyCollectedFeeRecords.h"

#include "controllers/MonthlyCollectedFeeController.h"
#include "core/Feedback.h"
#include "ui/widgets/MonthYearPicker.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>

#include <exception>

MonthlyCollectedFeeRecords::MonthlyCollectedFeeRecords(QWidget* parent)
    : CollectedFeeReport(QStringLiteral("MonthlyCollectedFeeRecords"), parent)
    , m_controller(std::make_shared<MonthlyCollectedFeeController>())
{
    m_picker = new MonthYearPicker(card());
    // Room for "September" in each box; the admin filter and "Show" still fit beside it at 1024 wide.
    m_picker->setMinimumWidth(300);
    topRow()->addWidget(m_picker);
    auto* show = qobject_cast<QPushButton*>(addAdminBoxAndShow());
    connect(show, &QPushButton::clicked, this, [this] { getRecords(); });
}

MonthlyCollectedFeeRecords::~MonthlyCollectedFeeRecords() = default;

QCoro::Task<void> MonthlyCollectedFeeRecords::getRecords()
{
    if (!m_picker->hasYear() || !m_picker->hasMonth()) {
        Feedback::instance().showSnackbar(QStringLiteral("Please select month and year"), QString(),
                                          Feedback::SnackbarStyle::Error);
        co_return;
    }
    const LatestRequest::Ticket ticket = m_recordsRead.next();
    const std::shared_ptr<MonthlyCollectedFeeController> controller = m_controller;
    setRecordsLoading(true);
    QList<StudentFee> records;
    bool read = true;
    try {
        records = co_await ticket.join(
            [&] { return controller->getMonthlyCollectedFee(m_picker->month(), m_picker->year()); });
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

QString MonthlyCollectedFeeRecords::exportTitle() const
{
    return QStringLiteral("Monthly Collected Fee ") + m_picker->month() + QLatin1Char(' ') + m_picker->year();
}
