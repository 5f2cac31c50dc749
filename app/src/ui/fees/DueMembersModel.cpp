/*
 * Presents members for one of two reports chosen at construction: today's payers in five columns,
 * or overdue members in six, the last being a menu. One Column numbering serves both layouts, so
 * the two date columns swap meaning by report and the late column stays blank for Today. text()
 * gives each cell's string and feeds both the display role and the accessible row text. setMembers
 * keeps the late-months list parallel to the members.
 */
#include "ui/fees/DueMembersModel.h"

#include "service/ServiceClient.h"
#include "ui/fees/FeeRowDelegate.h"
#include "ui/shell/Theme.h"

#include <QColor>

using Kind = FeeRowDelegate::CellKind;

namespace {

// Shared numbering: Today has no MenuColumn and shows LateColumn empty.
enum Column { IdColumn, MemberColumn, FirstDateColumn, SecondDateColumn, LateColumn, MenuColumn };

} // namespace

DueMembersModel::DueMembersModel(Report report, QObject* parent)
    : QAbstractTableModel(parent)
    , m_report(report)
{}

void DueMembersModel::setMembers(QList<Student> members, QList<std::optional<int>> lateMonths)
{
    beginResetModel();
    m_members = std::move(members);
    m_lateMonths = std::move(lateMonths);
    // Resizing pads a short or absent list with empty optionals (shown as "-") and drops extras,
    // so at(row) is in range for every member.
    m_lateMonths.resize(m_members.size());
    endResetModel();
}

QString DueMembersModel::lateMonthsText(const std::optional<int>& months)
{
    if (!months)
        return QStringLiteral("-");
    if (*months == 0)
        return QStringLiteral("Clear");
    // Example: 3 gives "3 Month ago"; any nonzero number, negatives included, uses this form.
    return QString::number(*months) + QStringLiteral(" Month ago");
}

int DueMembersModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_members.size();
}

int DueMembersModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_report == Report::Today ? 5 : 6;
}

QString DueMembersModel::text(int row, int column) const
{
    const Student& s = m_members.at(row);
    const bool today = m_report == Report::Today;
    switch (column) {
    case IdColumn: return s.local_id;
    case MemberColumn: return s.name;
    // Today lists the due date first; Overdue lists the last fee date first.
    case FirstDateColumn: return today ? s.coming_fee_date : s.last_fee_date;
    case SecondDateColumn: return today ? s.last_fee_date : s.coming_fee_date;
    case LateColumn: return today ? QString() : lateMonthsText(m_lateMonths.at(row));
    default: return {};
    }
}

QVariant DueMembersModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_members.size())
        return {};
    const Student& s = m_members.at(index.row());
    const int column = index.column();
    switch (role) {
    case FeeRowDelegate::KindRole:
        // MenuColumn is index 5, which only the six-column Overdue layout reaches.
        return int(column == MemberColumn ? Kind::Person : column == MenuColumn ? Kind::Menu : Kind::Text);
    case Qt::DisplayRole: return text(index.row(), column);
    case Qt::AccessibleTextRole: {
        QStringList parts;
        // The loop stops at MenuColumn and at columnCount, so both reports join cells 0 to 4.
        for (int c = IdColumn; c < columnCount() && c < MenuColumn; ++c)
            parts << text(index.row(), c);
        return parts.join(QStringLiteral(", "));
    }
    case Qt::ForegroundRole:
        // Only a known late count is coloured: green for 0 ("Clear"), red for any other number. An
        // unknown count keeps the default colour.
        if (m_report == Report::Overdue && column == LateColumn) {
            const std::optional<int> late = m_lateMonths.at(index.row());
            if (late)
                return *late == 0 ? Theme::successGreen : Theme::alertRed;
        }
        return {};
    case FeeRowDelegate::SubtitleRole: return s.father_name;
    // ServiceClient::imageUrl turns a stored path into the photo URL; an empty path gives no
    // photo.
    case FeeRowDelegate::PhotoUrlRole: return s.image_url.isEmpty() ? QString() : ServiceClient::imageUrl(s.image_url);
    default: return {};
    }
}

QVariant DueMembersModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    static const QStringList today{QStringLiteral("ID"), QStringLiteral("Member"), QStringLiteral("Due Date"),
                                   QStringLiteral("Last Fee Date"), QString()};
    static const QStringList overdue{
        QStringLiteral("ID"),       QStringLiteral("Member"),         QStringLiteral("Last Fee Date"),
        QStringLiteral("Due Date"), QStringLiteral("Late By Months"), QString()};
    // Weights are checked against this report's columnCount, so Today never returns the menu
    // column's weight.
    static const int weights[] = {1, 3, 2, 2, 2, 1};
    if (role == Qt::DisplayRole)
        return (m_report == Report::Today ? today : overdue).value(section);
    if (role == FeeRowDelegate::WeightRole && section >= 0 && section < columnCount())
        return weights[section];
    return {};
}
