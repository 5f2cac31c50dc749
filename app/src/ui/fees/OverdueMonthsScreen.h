#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QWidget>

#include <memory>
#include <optional>

class AllStudentsController;
class DueMembersModel;
class FeeListPanel;
class QLabel;

// "Overdue Months": every member with the months since the last fee payment ("Clear" in green
// when none, "<n> Month ago" in red), and a row menu to delete the member.
class OverdueMonthsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit OverdueMonthsScreen(QWidget* parent = nullptr);
    ~OverdueMonthsScreen() override;

    // Whole months from the last fee date ("dd MMM, yyyy") to `now`: 12 x years + months, one
    // fewer while this month's day is before the date's day; never below 0. None when the date
    // cannot be read.
    static std::optional<int> calculateLateMonths(const QString& date, const QDateTime& now);

    QCoro::Task<void> getStudentsList();
    // "Delete" on a row: asks "Delete Member", then deletes the member and reloads on success.
    QCoro::Task<void> showDeleteDialog(QString memberId, QString imageUrl);
    void openRowMenu(int row, const QPoint& globalPos);

    DueMembersModel* model() const { return m_model; }
    FeeListPanel* panel() const { return m_panel; }
    QString countText() const;
    bool isLoading() const { return m_loading; }

signals:
    void listLoaded();

private:
    std::shared_ptr<AllStudentsController> m_controller;
    DueMembersModel* m_model = nullptr;
    FeeListPanel* m_panel = nullptr;
    QLabel* m_count = nullptr;
    bool m_loading = true;
};
