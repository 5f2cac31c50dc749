/*
 * Declares the today's-dues screen, which loads once on construction and exposes its model, panel,
 * count text, date and loading flag to callers that wait on listLoaded().
 */
#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

class CheckFeeRecordsController;
class DueMembersModel;
class FeeListPanel;
class QLabel;

// "Today Fee Payers": the members whose fee the service says falls due today.
class TodayFeePayingStudents : public QWidget
{
    Q_OBJECT
public:
    explicit TodayFeePayingStudents(QWidget* parent = nullptr);
    ~TodayFeePayingStudents() override;

    QCoro::Task<void> getStudentsList();

    DueMembersModel* model() const { return m_model; }
    FeeListPanel* panel() const { return m_panel; }
    QString countText() const;
    QString date() const { return m_date; }
    bool isLoading() const { return m_loading; }

signals:
    void listLoaded();

private:
    std::shared_ptr<CheckFeeRecordsController> m_controller;
    DueMembersModel* m_model = nullptr;
    FeeListPanel* m_panel = nullptr;
    QLabel* m_count = nullptr;
    QString m_date;
    // Starts true because the constructor begins the load; it turns false only when that load
    // finishes.
    bool m_loading = true;
};
