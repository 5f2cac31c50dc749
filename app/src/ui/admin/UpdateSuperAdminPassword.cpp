/*
 * Builds a scrollable form for replacing the super-admin's credentials. Its four fields are bound
 * to the texts of the shared UpdateSuperAdminPasswordController: the current user name and
 * password, then the new ones. The button and Enter in the new-password field both run
 * updatePassword. updatePassword checks the inputs through the controller, awaits updateData, and
 * on success asks every AdminCard in the window to refresh.
 */
#include "ui/admin/UpdateSuperAdminPassword.h"

#include "controllers/UpdateSuperAdminPasswordController.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/AdminCard.h"
#include "ui/widgets/FormKit.h"
#include "ui/widgets/PasswordEye.h"
#include "ui/widgets/Textformfield1.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

UpdateSuperAdminPassword::UpdateSuperAdminPassword(QWidget* parent)
    : QWidget(parent)
    , m_controller(ControllerRegistry::findOrPut<UpdateSuperAdminPasswordController>())
{
    setObjectName(QStringLiteral("UpdateSuperAdminPassword"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 24, 24);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    // The page is created without a parent; QScrollArea::setWidget reparents it and takes
    // ownership.
    auto* page = FormKit::card(nullptr, QStringLiteral("updateSuperAdminPasswordPage"));
    scroll->setWidget(page);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addStretch();

    UpdateSuperAdminPasswordController& c = *m_controller;
    // Adds one 500-wide centred field bound to a controller text and returns its line edit, so the
    // password eye and the Enter connection can reach it.
    const auto add = [&](const QString& label, Observable<QString>& text) {
        auto* field = FormKit::field(page, label, text);
        field->setFixedWidth(500);
        column->addWidget(field, 0, Qt::AlignHCenter);
        return field->field();
    };
    add(QStringLiteral("Previous Username"), c.previousUsername);
    PasswordEye::attach(add(QStringLiteral("Previous Password"), c.previousPassword));
    // The wider gap sets the current credentials apart from the new ones.
    column->addSpacing(24);
    add(QStringLiteral("New Username"), c.newUsername);
    QLineEdit* last = add(QStringLiteral("New Password"), c.newPassword);
    PasswordEye::attach(last);
    column->addSpacing(8);
    auto* button = qobject_cast<QPushButton*>(
        FormKit::primaryButton(page, QStringLiteral("Update Password"), QStringLiteral("updatePasswordButton")));
    button->setFixedWidth(500);
    Theme::mark(button, "corners", QStringLiteral("small"));
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch();
    connect(button, &QPushButton::clicked, this, [this] { updatePassword(); });
    // Enter in the new-password field clicks the button, so it goes through the same
    // updatePassword path as a click.
    connect(last, &QLineEdit::returnPressed, button, &QPushButton::click);
}

QCoro::Task<QString> UpdateSuperAdminPassword::updatePassword()
{
    // The local copy of the shared pointer keeps the controller alive across the co_await, even if
    // this widget is destroyed meanwhile.
    const std::shared_ptr<UpdateSuperAdminPasswordController> controller = m_controller;
    // When check() reports a problem, the problem is shown and the task returns an empty string
    // without sending anything.
    if (const auto problem = controller->check()) {
        problem->show();
        co_return QString();
    }
    // The QPointer becomes null if the screen is destroyed during the request, so the card refresh
    // below is skipped instead of reaching a deleted widget.
    QPointer<UpdateSuperAdminPassword> self(this);
    const QString result = co_await controller->updateData();
    // The signed-in admin may have been the one changed: the cards showing it follow.
    if (self && result == UpdateSuperAdminPasswordController::dataUpdated)
        for (AdminCard* card : self->window()->findChildren<AdminCard*>())
            card->refresh();
    // The request's result is passed back unchanged, whether or not any cards were refreshed.
    co_return result;
}
