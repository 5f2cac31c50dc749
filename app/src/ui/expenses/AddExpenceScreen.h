#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

class ExpensesController;
class MonthYearPicker;
class QPushButton;

// The entry form of one expense: name, amount, the month and year it is booked to. After an
// expense is added the month and year stay chosen, so a month's expenses go in one after another.
class AddExpenceScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AddExpenceScreen(QWidget* parent = nullptr);
    ~AddExpenceScreen() override;

    // "Add Expence": month and year chosen, name and amount not empty, then the request.
    QCoro::Task<void> addExpence();

    MonthYearPicker* picker() const { return m_picker; }
    ExpensesController* controller() const { return m_controller.get(); }

signals:
    // Each finished request (for tests that wait for it).
    void requestFinished(bool added);

private:
    std::shared_ptr<ExpensesController> m_controller;
    MonthYearPicker* m_picker = nullptr;
};
