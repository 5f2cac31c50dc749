/*
 * Table model shared by both dues screens. m_dues picks the date field, the amount format, the
 * last column and the header labels. setRecords stores the records in reverse service order, and
 * data serves display text through text(). It also serves delegate roles for cell kind, subtitle,
 * photo and weight, and colours open pending amounts red.
 */
#include "ui/fees/PendingDuesModel.h"

#include "service/ServiceClient.h"
#include "ui/fees/FeeRowDelegate.h"
#include "ui/shell/Theme.h"

#include <QColor>

#include <algorithm>

using Kind = FeeRowDelegate::CellKind;

namespace {

// Turns a missing optional field into an empty string.
QString v(const std::optional<QString>& field)
{
    return field.value_or(QString());
}

} // namespace

PendingDuesModel::PendingDuesModel(Dues dues, QObject* parent)
    : QAbstractTableModel(parent)
    , m_dues(dues)
{}

void PendingDuesModel::setRecords(QList<Pending> records)
{
    beginResetModel();
    m_records = std::move(records);
    // The service's [A, B, C] becomes the rows C, B, A, so its last record is shown first.
    std::reverse(m_records.begin(), m_records.end());
    endResetModel();
}

int PendingDuesModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: child indexes have no rows.
    return parent.isValid() ? 0 : m_records.size();
}

int PendingDuesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString PendingDuesModel::text(const Pending& p, int column) const
{
    const bool open = m_dues == Dues::Open;
    switch (column) {
    case IdColumn: return v(p.student_id);
    case MemberColumn: return v(p.name);
    // Open dues show the due's date; received dues show recieve_date.
    case DateColumn: return open ? v(p.date) : v(p.recieve_date);
    case RegardingColumn: return v(p.regarding);
    case AmountColumn:
        // With a total of "500" and a pending amount of "200", open dues show "Rs 500" and
        // received dues show "Rs 500/ Rs 200".
        return open ? QStringLiteral("Rs ") + v(p.total_amount)
                    : QStringLiteral("Rs ") + v(p.total_amount) + QStringLiteral("/ Rs ") + v(p.pending_amount);
    // Open dues end with the pending amount; received dues end with takenBy.
    case LastColumn: return open ? QStringLiteral("Rs ") + v(p.pending_amount) : v(p.takenBy);
    default: return {};
    }
}

QVariant PendingDuesModel::data(const QModelIndex& index, int role) const
{
    // Guards against indexes left over from before a reset.
    if (!index.isValid() || index.row() >= m_records.size())
        return {};
    const Pending& p = m_records.at(index.row());
    const int column = index.column();
    switch (role) {
    case FeeRowDelegate::KindRole:
        // Member cells draw as a person with a subtitle and photo, the menu cell as the dots, and
        // every other cell as text.
        return int(column == MemberColumn ? Kind::Person : column == MenuColumn ? Kind::Menu : Kind::Text);
    case Qt::DisplayRole: return text(p, column);
    case Qt::AccessibleTextRole: {
        QStringList parts;
        // Joins every column before MenuColumn into one comma-separated line for screen readers.
        for (int c = IdColumn; c < MenuColumn; ++c)
            parts << text(p, c);
        return parts.join(QStringLiteral(", "));
    }
    case Qt::ForegroundRole:
        if (m_dues == Dues::Open && column == LastColumn)
            return Theme::alertRed;
        return {};
    case FeeRowDelegate::SubtitleRole: return v(p.father_name);
    case FeeRowDelegate::PhotoUrlRole:
        // A photo URL is built only when image_url is non-empty; otherwise an empty string is
        // returned.
        return v(p.image_url).isEmpty() ? QString() : ServiceClient::imageUrl(*p.image_url);
    default: return {};
    }
}

QVariant PendingDuesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    static const QStringList open{QStringLiteral("ID"),
                                  QStringLiteral("Member"),
                                  QStringLiteral("Date"),
                                  QStringLiteral("Regarding"),
                                  QStringLiteral("Total Amount"),
                                  QStringLiteral("Pending Amount"),
                                  QString()};
    static const QStringList received{QStringLiteral("ID"),
                                      QStringLiteral("Member"),
                                      QStringLiteral("Receive Date"),
                                      QStringLiteral("Regarding"),
                                      QStringLiteral("Amount"),
                                      QStringLiteral("Received by"),
                                      QString()};
    // One weight per column: seven entries for the seven columns, ending with the menu.
    static const int weights[] = {1, 3, 2, 2, 2, 2, 1};
    if (role == Qt::DisplayRole)
        return (m_dues == Dues::Open ? open : received).value(section);
    if (role == FeeRowDelegate::WeightRole && section >= 0 && section < ColumnCount)
        return weights[section];
    return {};
}
