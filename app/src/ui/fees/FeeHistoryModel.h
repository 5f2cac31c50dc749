#pragma once

#include "records/StudentFee.h"

#include <QAbstractListModel>
#include <QList>

// A member's fee records as the history lists them: the last one the service sent first.
class FeeHistoryModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // One role per drawn value, for export; DisplayRole reads the whole row aloud.
    enum Role { PeriodRole = Qt::UserRole + 1, YearRole, AmountRole, DateRole, TakenByRole };

    explicit FeeHistoryModel(QObject* parent = nullptr);

    // `records` in the service's order.
    void setRecords(const QList<StudentFee>& records);
    void clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const StudentFee& recordAt(int row) const { return m_records.at(row); }

    // "Admission Fee" for a record without a month, else the month; then the lines of the row.
    static QString periodText(const StudentFee& record);
    static QString amountText(const StudentFee& record);

private:
    QList<StudentFee> m_records;
};
