/*
 * Adds a date field ahead of the shared admin box and Show button, and fetches one day's payments
 * when Show is pressed. A pick in the date field only stores its text. getRecords hands
 * showRecords a read bound to that text and to the controller, so nothing is fetched until the
 * button is pressed.
 */
#include "ui/fees/DailyCollectedFeeRecord.h"

#include "controllers/DailyCollectedFeeController.h"
#include "ui/fees/FeeCard.h"
#include "ui/widgets/DateField.h"

#include <QHBoxLayout>
#include <QPushButton>

DailyCollectedFeeRecord::DailyCollectedFeeRecord(QWidget* parent)
    : CollectedFeeReport(QStringLiteral("DailyCollectedFeeRecord"), parent)
    , m_controller(std::make_shared<DailyCollectedFeeController>())
{
    m_dateBox = new DateField(QStringLiteral("Pick Date"));
    m_dateBox->setObjectName(QStringLiteral("dateBox"));
    m_dateBox->setMinimumWidth(200);
    // The date field goes in before addAdminBoxAndShow, which appends the admin box, the Show
    // button and the export button after it.
    topRow()->addWidget(FeeCard::captioned(card(), QStringLiteral("Pick Date"), m_dateBox));
    // actionButton creates a QPushButton, so the cast yields the button whose clicked signal is
    // connected below.
    auto* show = qobject_cast<QPushButton*>(addAdminBoxAndShow());
    connect(m_dateBox, &DateField::picked, this, [this](const QDate&, const QString& text) { setPickedDate(text); });
    connect(show, &QPushButton::clicked, this, [this] { getRecords(); });
}

DailyCollectedFeeRecord::~DailyCollectedFeeRecord() = default;

void DailyCollectedFeeRecord::setPickedDate(const QString& date)
{
    m_pickedDate = date;
    m_dateBox->setText(date);
}

QCoro::Task<void> DailyCollectedFeeRecord::getRecords()
{
    // Without a picked date, Show does nothing and the list keeps its current rows.
    if (m_pickedDate.isEmpty())
        co_return;
    // Named, not a temporary: GCC 12 cannot keep a converted lambda across a suspension.
    std::function<QCoro::Task<QList<StudentFee>>()> read
        = [controller = m_controller, day = m_pickedDate] { return controller->getDailyCollectedFee(day); };
    co_await showRecords(std::move(read));
}

QString DailyCollectedFeeRecord::exportTitle() const
{
    return QStringLiteral("Daily Collected Fee ") + m_pickedDate;
}
