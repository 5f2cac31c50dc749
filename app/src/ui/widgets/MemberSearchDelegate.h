#pragma once

#include "ui/widgets/RowDelegate.h"

#include <QString>

// One row of the member search's result card: the member ID, the photo in a 36-point circle, the
// name over the father name in grey (each one line, cut with an ellipsis) and the action button
// at the right. Clicks on the photo and on the button become photoClicked and actionClicked.
class MemberSearchDelegate : public RowDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 56;
    static constexpr int kPhotoSide = 36;

    MemberSearchDelegate(const QString& actionText, QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QRect photoRect(const QRect& row) const;
    QRect buttonRect(const QRect& row) const;

protected:
    QRect photoRegion(const QRect& row, const QModelIndex& index) const override;
    QRect actionRegion(const QRect& row, const QModelIndex& index) const override;

private:
    QString m_actionText;
};
