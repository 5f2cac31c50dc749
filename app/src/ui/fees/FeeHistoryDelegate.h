#pragma once

#include <QStyledItemDelegate>
#include <QSvgRenderer>

class QAbstractItemView;

// One fee record of the history: the month and year (or "Admission Fee"), the amount received,
// when and by whom, the paid badge and, for the super-admin, the row menu (three dots).
class FeeHistoryDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 64;

    FeeHistoryDelegate(bool withMenu, QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    QRect menuRect(const QRect& row) const;
    bool hasMenu() const { return m_withMenu; }

signals:
    void menuClicked(const QModelIndex& index, const QPoint& globalPos);

private:
    bool m_withMenu;
    QAbstractItemView* m_view;
    mutable QSvgRenderer m_badge; // render() is not const
};
