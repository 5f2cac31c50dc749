/*
 * Form that edits the gym's standard, premium and admission fees. The controller's three
 * observables are seeded from the stored schedule, and each one is handed to a form field. Update
 * checks that all three are digits only, then awaits the controller's reset call. It emits
 * updateFinished with the result, or with false when validation stops it.
 */
#include "ui/fees/ResetGymFee.h"

#include "controllers/ResetFeeController.h"
#include "core/AmountText.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "ui/widgets/FormKit.h"
#include "ui/widgets/Textformfield1.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

ResetGymFee::ResetGymFee(QWidget* parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::findOrPut<ResetFeeController>())
{
    setObjectName(QStringLiteral("ResetGymFee"));
    // A gym without a stored schedule starts empty and stores a new one.
    const MonthlyFee& schedule = Commons::monthlyFee();
    ResetFeeController& c = *m_controller;
    // Missing values from the stored schedule become empty strings.
    c.standardFee.set(schedule.standard_monthly_fee.value_or(QString()));
    c.premiumFee.set(schedule.premium_monthly_fee.value_or(QString()));
    c.admissionFee.set(schedule.admission_fee.value_or(QString()));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    outer->addStretch();
    QWidget* card = FormKit::card(this, QStringLiteral("resetFeeCard"));
    card->setFixedWidth(560);
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch();
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(30, 28, 30, 28);
    column->setSpacing(16);
    // Each label is paired with a pointer to its observable, and the field is built on that
    // observable.
    for (auto [label, text] : {std::pair{QStringLiteral("Standard Monthly Fee"), &c.standardFee},
                               std::pair{QStringLiteral("Premium Monthly Fee"), &c.premiumFee},
                               std::pair{QStringLiteral("Admission Fee"), &c.admissionFee}}) {
        Textformfield1* field = FormKit::field(card, label, *text);
        field->setFixedWidth(500);
        column->addWidget(field, 0, Qt::AlignHCenter);
    }
    column->addSpacing(8);
    auto* button = static_cast<QPushButton*>(
        FormKit::primaryButton(card, QStringLiteral("Update"), QStringLiteral("updateFeeButton")));
    column->addWidget(button, 0, Qt::AlignHCenter);
    // The coroutine is started here and is not awaited; its outcome arrives through
    // updateFinished.
    connect(button, &QPushButton::clicked, this, [this] { update(); });
    FormKit::submitOnEnter(this, QStringLiteral("Admission Fee"), button);
}

ResetGymFee::~ResetGymFee() = default;

QCoro::Task<void> ResetGymFee::update()
{
    // The widget may be destroyed while the reset call is pending; QPointer detects that.
    QPointer<ResetGymFee> self(this);
    // A local copy keeps the controller alive across the suspension.
    const std::shared_ptr<ResetFeeController> controller = m_controller;
    for (const Observable<QString>* text :
         {&controller->standardFee, &controller->premiumFee, &controller->admissionFee}) {
        // The first value that fails the check shows the dialog and stops; no request is sent.
        if (!AmountText::isDigits(*text)) {
            Commons::showCommonDialog(QStringLiteral("Put Numbers Only"),
                                      QStringLiteral("Please write number values only!"));
            emit updateFinished(false);
            co_return;
        }
    }
    // Stays false when the call throws, so the signal reports failure.
    bool accepted = false;
    try {
        accepted = co_await controller->pleaseResetFee();
    } catch (const std::exception&) {
        // Told already; nothing changed locally.
    }
    // Emitted only if the widget still exists.
    if (self)
        emit self->updateFinished(accepted);
}
