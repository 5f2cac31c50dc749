/*
 * Shows the members whose fee the service reports due on the current day, with a count above the
 * list and an export button beside it. The constructor starts the read at once, and the list shows
 * loading until it answers.
 */
#include "ui/fees/TodayFeePayingStudents.h"

#include "controllers/CheckFeeRecordsController.h"
#include "core/Commons.h"
#include "ui/fees/DueMembersModel.h"
#include "ui/fees/FeeCard.h"
#include "ui/fees/FeeListPanel.h"
#include "ui/widgets/ExportButton.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <exception>

TodayFeePayingStudents::TodayFeePayingStudents(QWidget* parent)
    : QWidget(parent)
    , m_controller(std::make_shared<CheckFeeRecordsController>())
{
    setObjectName(QStringLiteral("TodayFeePayingStudents"));
    auto* card = new FeeCard(this);
    m_count = FeeCard::countLabel(card, QStringLiteral("recordsFound"));
    card->column()->addWidget(m_count);
    m_model = new DueMembersModel(DueMembersModel::Report::Today, this);
    m_panel = new FeeListPanel(QStringLiteral("todayFeePayers"), m_model, QStringLiteral("No Records Found"), card);
    m_panel->setLoading(true);
    card->column()->addWidget(m_panel, 1);
    card->addAtRightOf(m_count,
                       m_panel->makeExportButton([this] { return QStringLiteral("Today Fee Payers ") + m_date; }));
    getStudentsList();
}

TodayFeePayingStudents::~TodayFeePayingStudents() = default;

QString TodayFeePayingStudents::countText() const
{
    return m_count->text();
}

QCoro::Task<void> TodayFeePayingStudents::getStudentsList()
{
    QPointer<TodayFeePayingStudents> self(this);
    const std::shared_ptr<CheckFeeRecordsController> controller = m_controller;
    // The date is taken at each load and also names the export, as "Today Fee Payers " followed by
    // that date.
    m_date = Commons::getCurrentDate();
    QList<Student> members;
    try {
        members = co_await controller->getTodayFeePayingStudents(m_date);
    } catch (const std::exception&) {
        // Told to the operator; the list stays empty.
    }
    // The widget may have been destroyed during the await; a failed read still reaches here and
    // shows "Records Found: 0" with an empty list.
    if (!self)
        co_return;
    m_count->setText(QStringLiteral("Records Found: ") + QString::number(members.size()));
    m_model->setMembers(std::move(members));
    m_loading = false;
    m_panel->setLoading(false);
    emit listLoaded();
}
