/*
 * A flat table model over a list of Row values. Columns come from the headers, and the last
 * header's column holds the menu glyph. setRows resets the whole model, while removeRowAt
 * announces a single removal. data maps each role to cell text, per-cell colours, alternating
 * backgrounds and fonts.
 */
#include "ui/widgets/RecordTableModel.h"

#include "ui/shell/Theme.h"

RecordTableModel::RecordTableModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent)
    , m_headers(std::move(headers))
{}

void RecordTableModel::setRows(QList<Row> rows)
{
    // A reset, because both the row count and every row's contents may change.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void RecordTableModel::removeRowAt(int row)
{
    // Stale or out-of-range rows are ignored.
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

int RecordTableModel::rowCount(const QModelIndex& parent) const
{
    // No item has children, so any valid parent gets zero.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RecordTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows.at(index.row());
    const bool menu = index.column() == menuColumn();
    switch (role) {
    // The menu column shows the glyph whatever the row's cells hold there; a column past a row's
    // cells reads as an empty string.
    case Qt::DisplayRole: return menu ? kMenuGlyph : row.cells.value(index.column());
    case Qt::AccessibleTextRole: return menu ? QStringLiteral("Row menu") : row.cells.value(index.column());
    case Qt::ForegroundRole:
        // Checked first so an absent column falls back to the theme grey rather than an invalid
        // colour.
        if (row.colours.contains(index.column()))
            return row.colours.value(index.column());
        return Theme::grey800;
    case Qt::BackgroundRole:
        // Rows alternate, the first light grey, the second white.
        return index.row() % 2 == 0 ? Theme::slate100 : QColor(Qt::white);
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case Qt::FontRole: return menu ? Theme::font(20, 700) : Theme::font(14, 500);
    default: return {};
    }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // A section beyond the headers gives an empty heading.
    if (role == Qt::DisplayRole)
        return m_headers.value(section);
    if (role == Qt::FontRole)
        return Theme::font(14, 600);
    return {};
}
