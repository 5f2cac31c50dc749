#pragma once

#include "ui/fees/CollectedFeeReport.h"

#include <memory>

class DailyCollectedFeeController;
class DateField;

// "Daily Collected Fee": the payments the service counts for one picked day, with their total.
class DailyCollectedFeeRecord : public CollectedFeeReport
{
    Q_OBJECT
public:
    explicit DailyCollectedFeeRecord(QWidget* parent = nullptr);
    ~DailyCollectedFeeRecord() override;

    // Sets the date text as a date picked in the box would ("dd MMM, yyyy").
    void setPickedDate(const QString& date);
    QString pickedDate() const { return m_pickedDate; }
    // "Show": nothing without a date; else fetches the day, admin back to "All".
    QCoro::Task<void> getRecords();

protected:
    QString exportTitle() const override;

private:
    std::shared_ptr<DailyCollectedFeeController> m_controller;
    DateField* m_dateBox = nullptr;
    QString m_pickedDate;
};
