#pragma once

#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <functional>

// The grey column titles above a list drawn by a delegate. The titles are laid out with the
// rows' own column function, so they always line up with the rows below, whose view leaves room
// for a scroll bar at the right.
class ColumnHeadings : public QWidget
{
    Q_OBJECT
public:
    using Columns = std::function<QList<QRect>(const QRect& row)>;

    ColumnHeadings(QStringList titles, Columns columns, QWidget* parent = nullptr);

    QStringList titles() const { return m_titles; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList m_titles;
    Columns m_columns;
};
