#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

// Draws one admin row across the weighted columns Admin 2, Type 2, Username 2 and the menu 1, on
// alternate light grey and white, and turns a click on the three dots into a signal.
class AdminRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 56;

    explicit AdminRowDelegate(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The four column rectangles of a row (the headings above the list use them too).
    static QList<QRect> columns(const QRect& row);
    static QRect menuRect(const QRect& row);

signals:
    void menuClicked(const QModelIndex& index, const QPoint& globalPos);

private:
    QAbstractItemView* m_view;
};
