#pragma once

#include "records/Pending.h"

#include <QAbstractTableModel>
#include <QList>

// The pending dues of one of the two dues screens, last received first.
// Open dues:     ID | Member | Date | Regarding | Total Amount | Pending Amount (red) | menu
// Received dues: ID | Member | Receive Date | Regarding | Amount ("Rs total/ Rs pending") | Received by | menu
class PendingDuesModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Dues { Open, Received };
    enum Column {
        IdColumn,
        MemberColumn,
        DateColumn,
        RegardingColumn,
        AmountColumn,
        LastColumn,
        MenuColumn,
        ColumnCount
    };

    explicit PendingDuesModel(Dues dues, QObject* parent = nullptr);

    // The records in the service's order; they are shown in reverse.
    void setRecords(QList<Pending> records);
    const Pending& recordAt(int row) const { return m_records.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString text(const Pending& p, int column) const;

    Dues m_dues;
    QList<Pending> m_records;
};
