/*
 * Holds every fetched fee record plus a list of shown record indices, so the admin filter never
 * copies or reorders records. setRecords replaces everything, folds each takenBy to lower case
 * once, and shows all rows. filterStudents rebuilds only the index list. rowCount, data, recordAt
 * and total all read through m_shown, so the table, its roles and the summed total always cover
 * the same filtered subset. Each change is wrapped in a model reset, so attached views re-read
 * everything.
 */
#include "ui/fees/CollectedFeeModel.h"

#include "core/AmountText.h"
#include "core/BidiText.h"
#include "ui/fees/FeeRowDelegate.h"

#include <numeric>

using Kind = FeeRowDelegate::CellKind;

namespace {

// Missing fields read as an empty QString, so the display, accessible and total code never tests
// optionals itself.
QString v(const std::optional<QString>& field)
{
    return field.value_or(QString());
}

} // namespace

CollectedFeeModel::CollectedFeeModel(QObject* parent)
    : QAbstractTableModel(parent)
{}

void CollectedFeeModel::setRecords(QList<StudentFee> records)
{
    beginResetModel();
    m_records = std::move(records);
    // m_lowerTakenBy stays index-parallel to m_records; filterStudents relies on that when it
    // appends a match position as a record index.
    m_lowerTakenBy.clear();
    m_lowerTakenBy.reserve(m_records.size());
    for (const StudentFee& r : std::as_const(m_records))
        m_lowerTakenBy.append(v(r.takenBy).toLower());
    m_shown.resize(m_records.size());
    // Identity mapping: with three records m_shown becomes 0, 1, 2, so every record shows in fetch
    // order.
    std::iota(m_shown.begin(), m_shown.end(), 0);
    endResetModel();
}

void CollectedFeeModel::filterStudents(const QString& admin)
{
    beginResetModel();
    m_shown.clear();
    // Exact, case-sensitive match on "All"; "all" would instead act as a substring filter on
    // takenBy.
    if (admin == QLatin1String("All")) {
        m_shown.resize(m_records.size());
        std::iota(m_shown.begin(), m_shown.end(), 0);
    } else {
        // This is a substring test: "Ali" folds to "ali" and keeps records received by "ALI KHAN"
        // or by "Wali". An empty name matches every record, since every string contains the empty
        // string.
        const QString needle = admin.toLower();
        for (int i = 0; i < m_lowerTakenBy.size(); ++i)
            if (m_lowerTakenBy.at(i).contains(needle))
                m_shown.append(i);
    }
    endResetModel();
}

qint64 CollectedFeeModel::total() const
{
    qint64 sum = 0;
    // Only shown indices are summed, in qint64, so the total follows the admin filter.
    for (int index : m_shown) {
        // An amount that is not a whole number counts 0.
        sum += AmountText::wholeNumber(v(m_records.at(index).amount)).value_or(0);
    }
    return sum;
}

QString CollectedFeeModel::totalText() const
{
    return QStringLiteral("Total Income : Rs ") + AmountText::grouped(total());
}

int CollectedFeeModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shown.size();
}

int CollectedFeeModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CollectedFeeModel::data(const QModelIndex& index, int role) const
{
    // The row bound protects recordAt, which indexes m_shown with at().
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const StudentFee& r = recordAt(index.row());
    const int column = index.column();
    switch (role) {
    // The delegate is told the member column is a Person cell; its subtitle and photo come from
    // SubtitleRole and PhotoUrlRole below. Every other column is plain text.
    case FeeRowDelegate::KindRole: return int(column == MemberColumn ? Kind::Person : Kind::Text);
    case Qt::DisplayRole:
        switch (column) {
        case IdColumn: return v(r.student_id);
        case MemberColumn: return v(r.name);
        case TakenByColumn: return v(r.takenBy);
        case AmountColumn: return v(r.amount);
        // Month and year are joined by one space; a record missing both shows a lone space.
        case MonthColumn: return v(r.month) + QLatin1Char(' ') + v(r.year);
        }
        return {};
    case Qt::AccessibleTextRole:
        // The free-text names pass through BidiText::isolate before they are spliced into the
        // sentence; ID, amount, month and year go in as they are.
        return QStringLiteral("%1: %2, %3, received by %4, %5, %6 %7")
            .arg(v(r.student_id), BidiText::isolate(v(r.name)), BidiText::isolate(v(r.father_name)),
                 BidiText::isolate(v(r.takenBy)), v(r.amount), v(r.month), v(r.year));
    case FeeRowDelegate::SubtitleRole: return v(r.father_name);
    case FeeRowDelegate::PhotoUrlRole:
        // Report rows keep the origin they were read from.
        return v(r.image_url).isEmpty() ? QString() : r.baseUrl + QStringLiteral("/Test/") + *r.image_url;
    default: return {};
    }
}

QVariant CollectedFeeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // Titles and weights follow the Column enum order. titles.value gives an empty string for an
    // out-of-range section, and weights is bounds-checked against ColumnCount below.
    static const QStringList titles{QStringLiteral("ID"), QStringLiteral("Member"), QStringLiteral("Received By"),
                                    QStringLiteral("Amount Received"), QStringLiteral("Month")};
    static const int weights[] = {1, 3, 2, 2, 2};
    if (role == Qt::DisplayRole)
        return titles.value(section);
    if (role == FeeRowDelegate::WeightRole && section >= 0 && section < ColumnCount)
        return weights[section];
    return {};
}
