/*
 * Lays out one member-ID field and a button in a card. The field's text is bound to the shared
 * controller's memberId, so the controller, not the widget, holds the ID. Both the button and
 * Enter run markTodaysAttendance, which checks that text and hands it to the controller.
 */
#include "ui/attendance/MarkStudentAttendance.h"

#include "controllers/MarkAttendanceController.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "ui/widgets/FormKit.h"
#include "ui/widgets/TextBinding.h"
#include "ui/widgets/Textformfield1.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

MarkStudentAttendance::MarkStudentAttendance(QWidget* parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::findOrPut<MarkAttendanceController>())
{
    setObjectName(QStringLiteral("MarkStudentAttendance"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 24, 24);
    auto* card = FormKit::card(this, QStringLiteral("markAttendanceCard"));
    outer->addWidget(card);

    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    column->addStretch();
    auto* input = new Textformfield1(QStringLiteral("Member ID"), false, nullptr, card);
    input->setFixedWidth(500);
    m_field = input->field();
    m_field->setObjectName(QStringLiteral("memberIdField"));
    column->addWidget(input, 0, Qt::AlignHCenter);
    column->addSpacing(24);
    m_button = FormKit::actionButton(card, QStringLiteral("Mark Today's Attendance"),
                                     QStringLiteral("markAttendanceButton"));
    column->addWidget(m_button, 0, Qt::AlignHCenter);
    column->addStretch();

    // From here on the ID is read from m_controller->memberId, never from the field directly.
    TextBinding::bind(m_field, m_controller->memberId);
    connect(m_button, &QPushButton::clicked, this, [this] { markTodaysAttendance(); });
    // Enter in the field marks, as the button does.
    connect(m_field, &QLineEdit::returnPressed, this, [this] { markTodaysAttendance(); });
}

QCoro::Task<void> MarkStudentAttendance::markTodaysAttendance()
{
    // ASCII digits and nothing else: no sign, no space, no trailing line break.
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+")));
    const QString id = m_controller->memberId.value();
    // Emptiness is checked before digits, so a blank field gets its own message.
    if (id.isEmpty()) {
        Commons::showCommonDialog(QStringLiteral("Error"), QStringLiteral("Field cannot be empty"));
        co_return;
    }
    // The anchored pattern must match the whole string, so "12a" and " 12" both fail.
    if (!digits.match(id).hasMatch()) {
        Commons::showCommonDialog(QStringLiteral("Put Number Only"), QStringLiteral("Please write numeric ID"));
        co_return;
    }
    // The controller outlives this screen while the request runs.
    const std::shared_ptr<MarkAttendanceController> controller = m_controller;
    // Only an ID that passed both checks reaches the controller; each failure ends above with a
    // dialog and no request.
    co_await controller->markStudentAttendance(id);
}
