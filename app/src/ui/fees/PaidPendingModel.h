#pragma once

#include "controllers/ShowPendingFeeController.h"
#include "records/StudentByFeeRecord.h"
#include "records/StudentFee.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QString>

// The members of the monthly paid/pending screen: every member with the mark whether a fee record
// of the chosen month exists, narrowed by the filter ("All", "Paid", "Pending"). Rows stay empty
// until the first month is shown. Columns: ID | Member | Due Date | Last Fee Date | badge | menu
// (the dots only on pending members' rows).
class PaidPendingModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { IdColumn, MemberColumn, DueDateColumn, LastFeeDateColumn, BadgeColumn, MenuColumn, ColumnCount };

    explicit PaidPendingModel(QObject* parent = nullptr);

    // All members in the service's order; rows shown only once a month was applied.
    void setMembers(QList<StudentByFeeRecord> members);
    // Marks the members paid by `paidRecords`, shows them all (filter "All") and returns the counts.
    ShowPendingFeeController::Counts applyPaidRecords(const QList<StudentFee>& paidRecords);
    // Back to no month: no rows, no marks (a month that could not be read).
    void clearMonth();
    // "All" shows every member, "Paid" the paid ones, any other value the others; list order.
    void setFilter(const QString& filter);
    QString filter() const { return m_filter; }
    // The day due dates are compared with (today unless set).
    void setToday(const QDate& today);

    int memberCount() const { return m_members.size(); }
    const StudentByFeeRecord& memberAt(int row) const { return m_members.at(m_shown.at(row)); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void showFiltered();

    QList<StudentByFeeRecord> m_members;
    QList<int> m_shown;
    QString m_filter = QStringLiteral("All");
    QDate m_today = QDate::currentDate();
    bool m_applied = false;
};
