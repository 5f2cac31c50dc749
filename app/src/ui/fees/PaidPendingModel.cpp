/*
 * Table model of the paid and pending view for one month. m_members holds every member, and
 * m_shown holds the indexes of the members the current filter lets through, so each view row maps
 * to one member through it. No row shows until applyPaidRecords marks who has paid; after that,
 * each filter change rebuilds the rows. Each cell's KindRole tells FeeRowDelegate whether to draw
 * text, a member, a badge or the menu dots. m_today decides which due dates are drawn in red.
 */
#include "ui/fees/PaidPendingModel.h"

#include "core/BidiText.h"
#include "service/ServiceClient.h"
#include "ui/fees/FeeRowDelegate.h"
#include "ui/shell/Theme.h"

#include <QColor>

using Kind = FeeRowDelegate::CellKind;

PaidPendingModel::PaidPendingModel(QObject* parent)
    : QAbstractTableModel(parent)
{}

void PaidPendingModel::setMembers(QList<StudentByFeeRecord> members)
{
    beginResetModel();
    m_members = std::move(members);
    // New members show no rows until paid records are applied to them.
    m_shown.clear();
    m_applied = false;
    endResetModel();
}

ShowPendingFeeController::Counts PaidPendingModel::applyPaidRecords(const QList<StudentFee>& paidRecords)
{
    // Members are marked as paid by the controller. The counts it returns go to the caller
    // unchanged, and the filter returns to "All".
    const ShowPendingFeeController::Counts counts = ShowPendingFeeController::markPaid(m_members, paidRecords);
    m_applied = true;
    m_filter = QStringLiteral("All");
    showFiltered();
    return counts;
}

void PaidPendingModel::clearMonth()
{
    beginResetModel();
    // Clearing the month resets every paid flag and hides all rows until records are applied
    // again.
    for (StudentByFeeRecord& member : m_members)
        member.isPaid = false;
    m_shown.clear();
    m_applied = false;
    endResetModel();
}

void PaidPendingModel::setFilter(const QString& filter)
{
    m_filter = filter;
    // Before records are applied, the filter is only stored, and it takes effect at the next
    // apply. Each apply sets it back to "All".
    if (m_applied)
        showFiltered();
}

void PaidPendingModel::setToday(const QDate& today)
{
    // The reset makes views repaint, since the date decides which due dates are red.
    beginResetModel();
    m_today = today;
    endResetModel();
}

void PaidPendingModel::showFiltered()
{
    beginResetModel();
    m_shown.clear();
    m_shown.reserve(m_members.size());
    // Any filter other than "All" or "Paid" keeps the unpaid members, so "Pending" shows only
    // them.
    const bool all = m_filter == QLatin1String("All");
    const bool paid = m_filter == QLatin1String("Paid");
    for (int i = 0; i < m_members.size(); ++i)
        if (all || m_members.at(i).isPaid == paid)
            m_shown.append(i);
    endResetModel();
}

int PaidPendingModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shown.size();
}

int PaidPendingModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PaidPendingModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const StudentByFeeRecord& m = memberAt(index.row());
    const int column = index.column();
    if (role == FeeRowDelegate::KindRole) {
        // A paid row's last cell is an empty Text cell, so it draws no dots, and
        // FeeListPanel::menuColumn finds no menu for that row.
        if (column == MenuColumn) // a pending member's row has a menu (the reminders)
            return int(m.isPaid ? Kind::Text : Kind::Menu);
        return int(column == MemberColumn ? Kind::Person : column == BadgeColumn ? Kind::Badge : Kind::Text);
    }
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case IdColumn: return m.local_id.value_or(QString());
        case MemberColumn: return m.name.value_or(QString());
        case DueDateColumn: return m.coming_fee_date.value_or(QString());
        case LastFeeDateColumn: return m.last_fee_date.value_or(QString());
        case BadgeColumn: return m.isPaid ? QStringLiteral("Paid") : QStringLiteral("Pending");
        }
        return {};
    case Qt::AccessibleTextRole:
        // The row as a screen reader announces it.
        return QStringLiteral("%1: %2, %3, due %4, last fee %5, %6")
            .arg(m.local_id.value_or(QString()), BidiText::isolate(m.name.value_or(QString())),
                 BidiText::isolate(m.father_name.value_or(QString())), m.coming_fee_date.value_or(QString()),
                 m.last_fee_date.value_or(QString()), m.isPaid ? QStringLiteral("Paid") : QStringLiteral("Pending"));
    case Qt::ForegroundRole:
        // A due date is drawn in red once ShowPendingFeeController finds it passed for m_today;
        // other cells keep the delegate's default colour.
        if (column == DueDateColumn && ShowPendingFeeController::isDueDatePassed(m, m_today))
            return Theme::alertRed;
        return {};
    case FeeRowDelegate::SubtitleRole: return m.father_name.value_or(QString());
    case FeeRowDelegate::PhotoUrlRole:
        // A member without an image gives an empty URL, which the delegate draws as the
        // placeholder.
        return m.image_url.value_or(QString()).isEmpty() ? QString() : ServiceClient::imageUrl(*m.image_url);
    case FeeRowDelegate::IconRole:
        return m.isPaid ? QStringLiteral(":/lib/assets/images/paidlightgreen.svg")
                        : QStringLiteral(":/lib/assets/images/pendinglightred.svg");
    default: return {};
    }
}

QVariant PaidPendingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // Titles and weights follow column order. The last two columns have no title, so an export
    // lists the badge column as "Status" and leaves out the menu column.
    static const QStringList titles{QStringLiteral("ID"),
                                    QStringLiteral("Member"),
                                    QStringLiteral("Due Date"),
                                    QStringLiteral("Last Fee Date"),
                                    QString(),
                                    QString()};
    // The weights sum to 11, so at 1100 px the columns are 100, 300, 200, 200, 200 and 100 px
    // wide.
    static const int weights[] = {1, 3, 2, 2, 2, 1};
    if (role == Qt::DisplayRole)
        return titles.value(section);
    // An out-of-range section gives no weight, which FeeListPanel counts as 1.
    if (role == FeeRowDelegate::WeightRole && section >= 0 && section < ColumnCount)
        return weights[section];
    return {};
}
