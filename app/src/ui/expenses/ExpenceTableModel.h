#pragma once

#include "records/Expence.h"

#include <QAbstractTableModel>
#include <QList>

// The expenses of the chosen month as table rows: position, name, amount as stored, month and
// year, date and the row's menu button. Rows alternate light grey (the first) and white.
class ExpenceTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { NumberColumn, NameColumn, AmountColumn, MonthColumn, DateColumn, MenuColumn, ColumnCount };

    explicit ExpenceTableModel(QObject* parent = nullptr);

    void setExpences(QList<Expence> expences);
    const QList<Expence>& expences() const { return m_expences; }
    // Position of the record with this id, or -1.
    int indexOfId(const QString& id) const;
    void removeAt(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<Expence> m_expences;
};
