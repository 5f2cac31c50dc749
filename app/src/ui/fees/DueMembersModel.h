#pragma once

#include "records/Student.h"

#include <QAbstractTableModel>
#include <QList>

#include <optional>

// Members with their fee dates, in the service's order.
// Today's payers: ID | Member | Due Date | Last Fee Date | (empty)
// Overdue months: ID | Member | Last Fee Date | Due Date | Late By Months | menu
class DueMembersModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Report { Today, Overdue };

    explicit DueMembersModel(Report report, QObject* parent = nullptr);

    // `lateMonths` runs parallel to `members` (overdue only; none where the date cannot be read).
    void setMembers(QList<Student> members, QList<std::optional<int>> lateMonths = {});
    const Student& memberAt(int row) const { return m_members.at(row); }
    std::optional<int> lateMonthsAt(int row) const { return m_lateMonths.value(row); }

    // "Clear" for 0, "<n> Month ago" for any other number, "-" when unknown.
    static QString lateMonthsText(const std::optional<int>& months);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString text(int row, int column) const;

    Report m_report;
    QList<Student> m_members;
    QList<std::optional<int>> m_lateMonths;
};
