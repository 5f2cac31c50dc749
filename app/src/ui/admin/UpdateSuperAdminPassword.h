#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

class UpdateSuperAdminPasswordController;

// The super-admin's own credentials: the current user name and password, then the new ones. The
// texts live in the shared controller and survive leaving the screen until they are sent.
class UpdateSuperAdminPassword : public QWidget
{
    Q_OBJECT
public:
    explicit UpdateSuperAdminPassword(QWidget* parent = nullptr);

    // "Update Password": the checks in order (the first failure in the message dialog, nothing
    // sent), then the progress dialog and the request. The button does not wait for it; the task
    // completes with the request's result ("" when a check failed).
    QCoro::Task<QString> updatePassword();

    std::shared_ptr<UpdateSuperAdminPasswordController> controller() const { return m_controller; }

private:
    std::shared_ptr<UpdateSuperAdminPasswordController> m_controller;
};
