#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

class MakeSubAdminController;

// The add-admin form: name, user name and password of a new plain admin. The texts live in the
// shared controller, so leaving the form and coming back shows what was typed.
class MakeSubAdmin : public QWidget
{
    Q_OBJECT
public:
    explicit MakeSubAdmin(QWidget* parent = nullptr);

    // "Add Admin": the checks in order (the first failure in the message dialog, nothing sent),
    // then the progress dialog and the request. The button does not wait for it; the task
    // completes with the request's result ("" when a check failed).
    QCoro::Task<QString> addAdmin();

    std::shared_ptr<MakeSubAdminController> controller() const { return m_controller; }

private:
    std::shared_ptr<MakeSubAdminController> m_controller;
};
