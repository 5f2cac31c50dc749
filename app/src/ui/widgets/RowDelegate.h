#pragma once

#include <QList>
#include <QRect>
#include <QStyledItemDelegate>

class QAbstractItemView;

// The base of the delegates that draw a list's rows themselves. A row may have up to three hit
// regions: a photo, an action button and the three dots of its row menu; each delegate says where
// they lie in a row, and this class turns a left click in one of them into its signal (the dots
// answer a little around their drawing, so they are easy to hit). It also lays out weighted
// columns, paints the three dots and the focus frame, and repaints the rows when a photo arrives.
class RowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum class Region { None, Photo, Action, Menu };

    // How far around the dots a click still opens the menu.
    static constexpr int kMenuMargin = 8;

    explicit RowDelegate(QAbstractItemView* view);

    // The region of the row drawn in `row` for `index` that holds `pos`: the photo before the
    // action button before the menu; None where the row has no region there.
    Region regionAt(const QRect& row, const QModelIndex& index, const QPoint& pos) const;

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // `area` split from left to right into columns sharing its width by `weights`.
    static QList<QRect> weightedColumns(const QRect& area, const QList<int>& weights);
    // The 32-point square of the three dots in the middle of `area`.
    static QRect centredDots(const QRect& area);
    // The three vertical grey dots of a row menu in `dots`.
    static void paintMenuDots(QPainter* painter, const QRect& dots);

signals:
    void photoClicked(const QModelIndex& index);
    void actionClicked(const QModelIndex& index);
    // globalPos: where the menu opens, at the dots' bottom left corner.
    void menuClicked(const QModelIndex& index, const QPoint& globalPos);

protected:
    // Where a row's regions lie, in the row's coordinates; an empty rectangle where it has none.
    virtual QRect photoRegion(const QRect& row, const QModelIndex& index) const;
    virtual QRect actionRegion(const QRect& row, const QModelIndex& index) const;
    virtual QRect menuRegion(const QRect& row, const QModelIndex& index) const;

    QAbstractItemView* view() const { return m_view; }
    // Whether the row of `option` is the current one of a view that has the keyboard.
    bool showsFocus(const QStyleOptionViewItem& option) const;
    // A thin accent frame just inside `row` when showsFocus(option).
    void paintFocusRect(QPainter* painter, const QStyleOptionViewItem& option, const QRect& row) const;
    // The rows draw member photos: repaint them when one arrives.
    void repaintWhenPhotosArrive();

private:
    QAbstractItemView* m_view;
};
