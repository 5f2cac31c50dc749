/*
 * Holds one member's fee records with the newest first, and serves each drawn value under its own
 * role plus a whole-row sentence for display and screen readers. Both setRecords and clear swap
 * the list inside a model reset, so attached views read every row again. The period and amount
 * texts are static, so the model and other code share the same wording.
 */
#include "ui/fees/FeeHistoryModel.h"

#include <algorithm>

FeeHistoryModel::FeeHistoryModel(QObject* parent)
    : QAbstractListModel(parent)
{}

void FeeHistoryModel::setRecords(const QList<StudentFee>& records)
{
    beginResetModel();
    m_records = records;
    // The service's order is reversed so that its last record becomes row 0: records sent as
    // January, February, March are listed as March, February, January.
    std::reverse(m_records.begin(), m_records.end());
    endResetModel();
}

void FeeHistoryModel::clear()
{
    beginResetModel();
    m_records.clear();
    endResetModel();
}

int FeeHistoryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_records.size();
}

QString FeeHistoryModel::periodText(const StudentFee& record)
{
    const QString month = record.month.value_or(QString());
    return month.isEmpty() ? QStringLiteral("Admission Fee") : month;
}

QString FeeHistoryModel::amountText(const StudentFee& record)
{
    return QStringLiteral("Rs ") + record.amount.value_or(QString());
}

QVariant FeeHistoryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_records.size())
        return {};
    const StudentFee& r = m_records.at(index.row());
    switch (role) {
    case PeriodRole: return periodText(r);
    // An admission record has no month, so no year is shown beside "Admission Fee".
    case YearRole: return r.month.value_or(QString()).isEmpty() ? QString() : r.year.value_or(QString());
    case AmountRole: return amountText(r);
    case DateRole: return r.recieve_date.value_or(QString());
    case TakenByRole: return r.takenBy.value_or(QString());
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: break;
    default: return {};
    }
    // Without a month, "Admission Fee" is followed directly by the comma. With a month, a space
    // and the year follow it.
    const bool admission = r.month.value_or(QString()).isEmpty();
    return QStringLiteral("%1%2, Amount Recieved: %3, Submitted at: %4, Recieved by: %5")
        .arg(periodText(r), admission ? QString() : QLatin1Char(' ') + r.year.value_or(QString()), amountText(r),
             r.recieve_date.value_or(QString()), r.takenBy.value_or(QString()));
}
