#pragma once

#include <QString>
#include <QStyledItemDelegate>

class QAbstractItemView;

// One row of the member search's result card: the member ID, the photo in a 36-point circle, the
// name over the father name in grey (each one line, cut with an ellipsis) and the action button
// at the right. Clicks on the photo and on the button become signals.
class MemberSearchDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 56;
    static constexpr int kPhotoSide = 36;

    MemberSearchDelegate(const QString& actionText, QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    QRect photoRect(const QRect& row) const;
    QRect buttonRect(const QRect& row) const;

signals:
    void photoClicked(const QModelIndex& index);
    void actionClicked(const QModelIndex& index);

private:
    QString m_actionText;
    QAbstractItemView* m_view;
};
