/*
 * Adds a month and year picker to the collected fee report's top row, and fetches that month's
 * payments when "Show" is clicked. The fetch is passed to the base report's showRecords as a
 * callable that carries the controller and the chosen month and year. An export title names the
 * same month and year as the picker.
 */
#include "ui/fees/MonthlyCollectedFeeRecords.h"

#include "controllers/MonthlyCollectedFeeController.h"
#include "core/Feedback.h"
#include "ui/widgets/MonthYearPicker.h"

#include <QHBoxLayout>
#include <QPushButton>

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
    // Nothing is fetched until both a month and a year are chosen; otherwise the error snackbar is
    // shown.
    if (!m_picker->hasYear() || !m_picker->hasMonth()) {
        Feedback::instance().showSnackbar(QStringLiteral("Please select month and year"), QString(),
                                          Feedback::SnackbarStyle::Error);
        co_return;
    }
    // Named, not a temporary: GCC 12 cannot keep a converted lambda across a suspension.
    std::function<QCoro::Task<QList<StudentFee>>()> read
        = [controller = m_controller, month = m_picker->month(), year = m_picker->year()] {
              return controller->getMonthlyCollectedFee(month, year);
          };
    co_await showRecords(std::move(read));
}

QString MonthlyCollectedFeeRecords::exportTitle() const
{
    return QStringLiteral("Monthly Collected Fee ") + m_picker->month() + QLatin1Char(' ') + m_picker->year();
}
