#pragma once

#include "records/StudentFee.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// The fee payments of a collection report, narrowed by the admin who received them, with the
// total of what is shown. Columns: ID | Member | Received By | Amount Received | Month.
class CollectedFeeModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { IdColumn, MemberColumn, TakenByColumn, AmountColumn, MonthColumn, ColumnCount };

    explicit CollectedFeeModel(QObject* parent = nullptr);

    // Replaces the fetched records and shows them all.
    void setRecords(QList<StudentFee> records);
    // "All" shows every fetched record; any other name those whose takenBy, in lower case,
    // contains the name in lower case.
    void filterStudents(const QString& admin);

    int fetchedCount() const { return m_records.size(); }
    const StudentFee& recordAt(int row) const { return m_records.at(m_shown.at(row)); }
    // The sum of the shown amounts; an amount that is not a whole number counts 0.
    qint64 total() const;
    // "Total Income : Rs " and the total with its thousands grouped.
    QString totalText() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<StudentFee> m_records;
    QList<QString> m_lowerTakenBy; // folded once per fetch, so the filter only compares
    QList<int> m_shown;
};
