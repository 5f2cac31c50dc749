/*
 * Builds the add-admin form inside a card and binds its three fields to the texts of the shared
 * MakeSubAdminController, so what is typed lands in the controller. The button click and Enter in
 * the password field both run addAdmin. addAdmin runs the controller's check first and only sends
 * the request when the check finds no problem.
 */
#include "ui/admin/MakeSubAdmin.h"

#include "controllers/MakeSubAdminController.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/FormKit.h"
#include "ui/widgets/PasswordEye.h"
#include "ui/widgets/Textformfield1.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

MakeSubAdmin::MakeSubAdmin(QWidget* parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::findOrPut<MakeSubAdminController>())
{
    setObjectName(QStringLiteral("MakeSubAdmin"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 24, 24);
    auto* card = FormKit::card(this, QStringLiteral("makeSubAdminCard"));
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addStretch();
    MakeSubAdminController& c = *m_controller;
    Textformfield1* password = nullptr;
    // The fields are added in this order, and `password` ends up pointing at the last one. That
    // last field gets the eye toggle and the Enter connection below, so reordering the list would
    // move both to another field.
    for (auto [label, text] :
         {std::pair{QStringLiteral("Name"), &c.name}, std::pair{QStringLiteral("Username (e.g. abc123)"), &c.username},
          std::pair{QStringLiteral("Password"), &c.password}}) {
        auto* field = FormKit::field(card, label, *text);
        field->setFixedWidth(500);
        column->addWidget(field, 0, Qt::AlignHCenter);
        password = field;
    }
    PasswordEye::attach(password->field());
    column->addSpacing(8);
    auto* button = qobject_cast<QPushButton*>(
        FormKit::primaryButton(card, QStringLiteral("Add Admin"), QStringLiteral("addAdminButton")));
    button->setFixedWidth(500);
    Theme::mark(button, "corners", QStringLiteral("small"));
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch();
    connect(button, &QPushButton::clicked, this, [this] { addAdmin(); });
    // Enter clicks the button, so it takes the same addAdmin path as a mouse click.
    connect(password->field(), &QLineEdit::returnPressed, button, &QPushButton::click);
}

QCoro::Task<QString> MakeSubAdmin::addAdmin()
{
    // The local copy of the shared pointer keeps the controller alive across the co_await, even if
    // the widget is deleted while the request runs.
    const std::shared_ptr<MakeSubAdminController> controller = m_controller;
    // A non-empty result from check() is the first failing check: it is shown and the task ends
    // with an empty string, with nothing sent.
    if (const auto problem = controller->check()) {
        problem->show();
        co_return QString();
    }
    co_return co_await controller->pleaseMakeSubAdmin();
}
