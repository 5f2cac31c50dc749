#pragma once

#include "records/StudentFee.h"
#include "service/LatestRequest.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <memory>

class FeeListPanel;
class MonthYearPicker;
class PaidPendingModel;
class QPushButton;
class SelectBox;
class ShowPendingFeeController;

// "Track Monthly Fee": for a chosen month and year every member marked paid (a fee record of that
// month exists) or pending, with both counts and a filter; a pending member's passed due date is red.
class Showpendingfee : public QWidget
{
    Q_OBJECT
public:
    explicit Showpendingfee(QWidget* parent = nullptr);
    ~Showpendingfee() override;

    // "Show Record": asks for month and year first, then marks and counts the month's payers.
    QCoro::Task<void> showRecord();
    // Opens the "Select Filter" sheet; the chosen filter is applied at once.
    QCoro::Task<void> showFilterBottomSheet();
    void applyFilter(const QString& filter);
    // The row menu of a pending member: the reminders of the month shown.
    void openRowMenu(int row, const QPoint& globalPos);

    MonthYearPicker* picker() const { return m_picker; }
    PaidPendingModel* model() const { return m_model; }
    FeeListPanel* panel() const { return m_panel; }
    QString paidText() const;
    QString pendingText() const;
    QString filter() const;
    bool isLoading() const { return m_loading; }
    bool membersLoaded() const { return m_membersLoaded; }

signals:
    // Each finished "Show Record" and the first member load (for tests that wait).
    void recordShown();
    void membersLoadedChanged();

private:
    QCoro::Task<void> getMembers();
    void redraw();

    std::shared_ptr<ShowPendingFeeController> m_controller;
    MonthYearPicker* m_picker = nullptr;
    PaidPendingModel* m_model = nullptr;
    FeeListPanel* m_panel = nullptr;
    QWidget* m_summary = nullptr;
    QPushButton* m_paid = nullptr;
    QPushButton* m_pending = nullptr;
    SelectBox* m_filterBox = nullptr;
    QList<StudentFee> m_paidRecords;
    QString m_shownMonth; // the month and year the marks are of
    QString m_shownYear;
    bool m_firstTime = true; // no record shown yet
    bool m_loading = false;
    bool m_membersLoaded = false;
    LatestRequest m_membersRead;
    LatestRequest m_monthRead; // the latest "Show Record"; older answers are dropped
};
