/*
 * Shows a list of expenses as a six-column table, computing each cell from the Expence at its row
 * and the column asked for. Row numbers and the alternating backgrounds come from the row
 * position, not the record. That is why removeAt must announce a change for every row below a
 * removal. indexOfId finds a row by ID for removeAt to take.
 */
#include "ui/expenses/ExpenceTableModel.h"

#include "ui/shell/Theme.h"

#include <QBrush>
#include <QColor>
#include <QFont>

ExpenceTableModel::ExpenceTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{}

void ExpenceTableModel::setExpences(QList<Expence> expences)
{
    beginResetModel();
    m_expences = std::move(expences);
    endResetModel();
}

int ExpenceTableModel::indexOfId(const QString& id) const
{
    // Linear scan, first match wins; returns -1 when no record matches.
    for (int i = 0; i < m_expences.size(); ++i)
        if (m_expences[i].id.value_or(QString()) == id)
            return i;
    return -1;
}

void ExpenceTableModel::removeAt(int row)
{
    // An out-of-range row is ignored, including the -1 that indexOfId returns.
    if (row < 0 || row >= m_expences.size())
        return;
    beginRemoveRows({}, row, row);
    m_expences.removeAt(row);
    endRemoveRows();
    // Positions and the alternating backgrounds below the removed row move up by one.
    if (row < m_expences.size())
        emit dataChanged(index(row, 0), index(int(m_expences.size()) - 1, ColumnCount - 1));
}

int ExpenceTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_expences.size());
}

int ExpenceTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ExpenceTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_expences.size())
        return {};
    const Expence& e = m_expences.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        // A 1-based position: row 0 shows "1".
        case NumberColumn: return QString::number(index.row() + 1);
        case NameColumn: return e.name.value_or(QString());
        case AmountColumn: return e.amount.value_or(QString());
        // Month and year are joined by a space; a missing part leaves only the other one plus the
        // space.
        case MonthColumn: return e.month.value_or(QString()) + QLatin1Char(' ') + e.year.value_or(QString());
        case DateColumn: return e.date.value_or(QString());
        case MenuColumn: return QStringLiteral("\u22EE"); // three vertical dots
        }
        return {};
    case Qt::AccessibleTextRole:
        // The menu cell is named for screen readers, so row 2 reads "Menu of expence 3"; other
        // cells read their display text.
        if (index.column() == MenuColumn)
            return QStringLiteral("Menu of expence ") + QString::number(index.row() + 1);
        return data(index, Qt::DisplayRole);
    // Background alternates by row parity, so it shifts for every row below a removal.
    case Qt::BackgroundRole: return QBrush(index.row() % 2 == 0 ? Theme::slate100 : QColor(Qt::white));
    case Qt::ForegroundRole: return QBrush(Theme::grey800);
    case Qt::FontRole: return index.column() == MenuColumn ? Theme::font(20, 700) : Theme::font(14, 400);
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    }
    return {};
}

QVariant ExpenceTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // The last heading is empty, over the menu column; titles.value also gives an empty string for
    // any section past the list.
    static const QStringList titles{QStringLiteral("No."),   QStringLiteral("Expence"), QStringLiteral("Amount"),
                                    QStringLiteral("Month"), QStringLiteral("Date"),    QString()};
    switch (role) {
    case Qt::DisplayRole: return titles.value(section);
    case Qt::FontRole: return Theme::font(14, 600);
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    }
    return {};
}
