/*
 * Builds the next-fee-date form: a member ID field and a date box, both bound to the registry's
 * AddFeeRecordController, and an Update button. Picking a date writes its text to a local
 * observable, which drives the box, and to the controller, which the request reads. update()
 * checks the ID, then the date, then awaits the controller's request.
 */
#include "ui/fees/UpdateComingFeeDate.h"

#include "controllers/AddFeeRecordController.h"
#include "core/AmountText.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "core/Feedback.h"
#include "ui/widgets/DateField.h"
#include "ui/widgets/FormKit.h"
#include "ui/widgets/Textformfield1.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

UpdateComingFeeDate::UpdateComingFeeDate(QWidget* parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::findOrPut<AddFeeRecordController>())
{
    setObjectName(QStringLiteral("UpdateComingFeeDate"));
    AddFeeRecordController& c = *m_controller;
    // The controller is found or created in the registry rather than owned here, so both values
    // are emptied on each construction and the form starts blank.
    c.upcomingMemberId.set(QString());
    c.upcomingFeeDate.set(QString());

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    outer->addStretch();
    QWidget* card = FormKit::card(this, QStringLiteral("nextFeeDateCard"));
    card->setFixedWidth(560);
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch();
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(30, 28, 30, 28);
    column->setSpacing(12);

    Textformfield1* id = FormKit::field(card, QStringLiteral("Member ID"), c.upcomingMemberId);
    id->setFixedWidth(500);
    column->addWidget(id, 0, Qt::AlignHCenter);
    QWidget* heading = FormKit::heading(card, QStringLiteral("Pick Date"));
    heading->setFixedWidth(500);
    column->addWidget(heading, 0, Qt::AlignHCenter);
    m_dateBox = new DateField(QStringLiteral("Pick Date"), card);
    m_dateBox->setObjectName(QStringLiteral("dateBox"));
    m_dateBox->setFixedWidth(500);
    column->addWidget(m_dateBox, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    auto* button = static_cast<QPushButton*>(
        FormKit::primaryButton(card, QStringLiteral("Update"), QStringLiteral("updateDateButton")));
    column->addWidget(button, 0, Qt::AlignHCenter);

    // The box's text follows m_pickedDate; clearing the observable after a successful update is
    // what empties the box.
    m_pickedDate.subscribe(m_dateBox, [this](const QString& text) { m_dateBox->setText(text); });
    connect(m_dateBox, &DateField::picked, this, [this](const QDate&, const QString& text) {
        m_pickedDate.set(text);
        m_controller->upcomingFeeDate.set(text);
    });
    connect(button, &QPushButton::clicked, this, [this] { update(); });
}

UpdateComingFeeDate::~UpdateComingFeeDate() = default;

void UpdateComingFeeDate::setPickedDate(const QDate& date)
{
    m_dateBox->choose(date);
}

QCoro::Task<void> UpdateComingFeeDate::update()
{
    QPointer<UpdateComingFeeDate> self(this);
    const std::shared_ptr<AddFeeRecordController> controller = m_controller;
    // The ID is checked before the date, so a form missing both reports only the ID; each refusal
    // emits updateFinished(false) without sending a request.
    if (!AmountText::isDigits(controller->upcomingMemberId)) {
        Feedback::instance().showSnackbar(QStringLiteral("Please write numeric ID"), QString(),
                                          Feedback::SnackbarStyle::Error);
        emit updateFinished(false);
        co_return;
    }
    if (controller->upcomingFeeDate.value().isEmpty()) {
        Feedback::instance().showSnackbar(QStringLiteral("Please Pick Date"), QString(),
                                          Feedback::SnackbarStyle::Error);
        emit updateFinished(false);
        co_return;
    }
    bool updated = false;
    try {
        updated = co_await controller->pleseUpdateUpcomingFeeDate();
    } catch (const std::exception&) {
        // Told already; the form keeps its values.
    }
    // Guarded after the await because the form may be gone; a thrown error leaves updated false,
    // so nothing is cleared and false is emitted.
    if (!self)
        co_return;
    if (updated)
        m_pickedDate.set(QString());
    emit updateFinished(updated);
}
