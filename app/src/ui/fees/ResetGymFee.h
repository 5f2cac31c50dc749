#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

class ResetFeeController;

// "Update Fee": the gym's standard, premium (special training) and admission fees. Once the
// service accepted them they are the fees the fee entry and the registration form propose.
class ResetGymFee : public QWidget
{
    Q_OBJECT
public:
    explicit ResetGymFee(QWidget* parent = nullptr);
    ~ResetGymFee() override;

    // The "Update" sequence: digits only in all three, then the request.
    QCoro::Task<void> update();

    std::shared_ptr<ResetFeeController> controller() const { return m_controller; }

signals:
    void updateFinished(bool accepted);

private:
    std::shared_ptr<ResetFeeController> m_controller;
};
