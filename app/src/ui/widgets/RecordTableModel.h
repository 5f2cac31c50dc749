#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>

// The texts of a record table: a header and one list of cell texts per row, ready to draw. The
// screens turn their records into rows; the last column holds the row menu's three dots.
class RecordTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Row
    {
        QStringList cells;
        QHash<int, QColor> colours; // column -> text colour where it differs from the default
    };

    static inline const QString kMenuGlyph = QStringLiteral("\u22EE"); // three vertical dots

    explicit RecordTableModel(QStringList headers, QObject* parent = nullptr);

    void setRows(QList<Row> rows);
    void removeRowAt(int row);
    const QList<Row>& rows() const { return m_rows; }
    QString cell(int row, int column) const { return m_rows.value(row).cells.value(column); }
    int menuColumn() const { return int(m_headers.size()) - 1; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_headers;
    QList<Row> m_rows;
};
