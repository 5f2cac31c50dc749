#pragma once

#include "ui/widgets/RowDelegate.h"

#include <QSvgRenderer>

// One fee record of the history: the month and year (or "Admission Fee"), the amount received,
// when and by whom, the paid badge and, for the super-admin, the row menu (three dots).
class FeeHistoryDelegate : public RowDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 64;

    FeeHistoryDelegate(bool withMenu, QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    QRect menuRect(const QRect& row) const;
    bool hasMenu() const { return m_withMenu; }

protected:
    QRect menuRegion(const QRect& row, const QModelIndex& index) const override;

private:
    bool m_withMenu;
    mutable QSvgRenderer m_badge; // render() is not const
};
