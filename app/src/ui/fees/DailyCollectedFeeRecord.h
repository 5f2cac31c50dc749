#pragma once

#include "service/LatestRequest.h"
#include "ui/fees/CollectedFeeReport.h"

#include <memory>

class DailyCollectedFeeController;

// "Daily Collected Fee": the payments the service counts for one picked day, with their total.
class DailyCollectedFeeRecord : public CollectedFeeReport
{
    Q_OBJECT
public:
    explicit DailyCollectedFeeRecord(QWidget* parent = nullptr);
    ~DailyCollectedFeeRecord() override;

    // Opens the date picker (today first, 2000 to 2100); a picked day becomes the date text.
    QCoro::Task<void> pickDate();
    // Sets the date text as a picked date would ("dd MMM, yyyy").
    void setPickedDate(const QString& date);
    QString pickedDate() const { return m_pickedDate; }
    // "Show": nothing without a date; else fetches the day, admin back to "All".
    QCoro::Task<void> getRecords();

protected:
    QString exportTitle() const override;

private:
    std::shared_ptr<DailyCollectedFeeController> m_controller;
    SelectBox* m_dateBox = nullptr;
    QString m_pickedDate;
    LatestRequest m_recordsRead; // the latest "Show"; older answers are dropped
};
