#pragma once

#include "ui/fees/CollectedFeeReport.h"

#include <memory>

class MonthYearPicker;
class MonthlyCollectedFeeController;

// "Monthly Collected Fee": the payments the service counts for one month and year, filterable by
// the admin who received them, with the total of what is shown.
class MonthlyCollectedFeeRecords : public CollectedFeeReport
{
    Q_OBJECT
public:
    explicit MonthlyCollectedFeeRecords(QWidget* parent = nullptr);
    ~MonthlyCollectedFeeRecords() override;

    // "Show": asks for month and year first; else fetches the month, admin back to "All".
    QCoro::Task<void> getRecords();

    MonthYearPicker* picker() const { return m_picker; }

protected:
    QString exportTitle() const override;

private:
    std::shared_ptr<MonthlyCollectedFeeController> m_controller;
    MonthYearPicker* m_picker = nullptr;
};
