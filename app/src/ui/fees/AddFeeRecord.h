#pragma once

#include "records/Student.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class AddFeeRecordController;
class AllStudentsController;
class CheckFeeRecordsController;
class MemberSearch;
class MonthYearPicker;
class QStackedWidget;
class QWidget;

// The fee entry: find a member by name, pick "Submit Fee" on the result card, choose the month
// and year and take the fee, whole or in part (Remaining becomes a pending due). After a payment
// only the member's fields are cleared, so several members can be charged for one month in a row;
// older dues of the member are then pointed out.
class AddFeeRecord : public QWidget
{
    Q_OBJECT
public:
    explicit AddFeeRecord(QWidget* parent = nullptr);
    ~AddFeeRecord() override;

    // Loads all members; a failed load ends the loading state with nobody to pick.
    QCoro::Task<void> getAlltudentsFunc();
    // What "Submit Fee" on a result row does.
    void chooseMember(const Student& member);
    // The "Submit Fee" sequence: the checks in order, the payment, then the pending-dues warning.
    QCoro::Task<void> submit();

    bool isLoading() const { return m_loading; }
    QString photoPath() const { return m_photoPath; }
    std::shared_ptr<AddFeeRecordController> controller() const { return m_controller; }
    MemberSearch* memberSearch() const { return m_search; }
    MonthYearPicker* monthYearPicker() const { return m_picker; }

signals:
    void membersLoaded();
    // Each finished "Submit Fee" sequence, whatever its outcome (for tests and the end-to-end run).
    void submitFinished();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildLayout();

    std::shared_ptr<AddFeeRecordController> m_controller;
    std::shared_ptr<AllStudentsController> m_students;
    std::shared_ptr<CheckFeeRecordsController> m_feeRecords;
    QList<Student> m_allStudents;
    bool m_loading = true;
    QString m_photoPath;

    QStackedWidget* m_pages = nullptr;
    MemberSearch* m_search = nullptr;
    MonthYearPicker* m_picker = nullptr;
    QWidget* m_gap = nullptr;
};
