/*
 * Paints one result row straight from the MemberListModel behind the index: the ID, circular
 * photo, name over father name, and an accent button. photoRect and buttonRect each compute their
 * geometry once. Painting and the hit regions RowDelegate asks for (photoRegion, actionRegion)
 * both use these, so a click lands where the photo and button are drawn. The button's width comes
 * from the action text in the same font the painting uses.
 */
#include "ui/widgets/MemberSearchDelegate.h"

#include "records/Student.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/CirclePhoto.h"
#include "ui/widgets/MemberListModel.h"

#include <QPainter>

namespace {

// Width of the ID column. IDs longer than its 40 usable pixels are cut with an ellipsis.
constexpr int kIdWidth = 44;

} // namespace

MemberSearchDelegate::MemberSearchDelegate(const QString& actionText, QAbstractItemView* view)
    : RowDelegate(view)
    , m_actionText(actionText)
{
    repaintWhenPhotosArrive();
}

QSize MemberSearchDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The least width of a whole row (number, photo, a short name, the action button); rows take
    // the card's width, so a narrow window never pushes the button out of sight.
    return {300, kRowHeight};
}

QRect MemberSearchDelegate::photoRect(const QRect& row) const
{
    // The photo starts after the 8-point margin and the ID column, so x = left + 52. It is centred
    // vertically: (56 - 36) / 2 = 10 below the row's top.
    return QRect(row.left() + 8 + kIdWidth, row.top() + (row.height() - kPhotoSide) / 2, kPhotoSide, kPhotoSide);
}

QRect MemberSearchDelegate::buttonRect(const QRect& row) const
{
    // Uses the same font as the button's text in paint(), so the measured width matches the drawn
    // text.
    const QFontMetrics metrics(Theme::font(12, 500));
    const int width = metrics.horizontalAdvance(m_actionText) + 24;
    // Example: text 60 points wide gives a width of 84, ending 10 points before the row's right
    // edge. The 30-point height sits (56 - 30) / 2 = 13 below the top.
    return QRect(row.right() - 10 - width, row.top() + (row.height() - 30) / 2, width, 30);
}

QRect MemberSearchDelegate::photoRegion(const QRect& row, const QModelIndex&) const
{
    return photoRect(row);
}

QRect MemberSearchDelegate::actionRegion(const QRect& row, const QModelIndex&) const
{
    return buttonRect(row);
}

void MemberSearchDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Assumes the view's model is a MemberListModel. memberAt maps the view row through the
    // current filter.
    const auto* model = static_cast<const MemberListModel*>(index.model());
    const Student& s = model->memberAt(index.row());
    const QRect row = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool current = showsFocus(option);
    painter->fillRect(row, current ? Theme::accentTint : QColor(Qt::white));

    const QColor& ink = Theme::grey900;
    const QColor& grey = Theme::slate400;
    const QFont medium = Theme::font(13, 500);
    const QFont small = Theme::font(12, 400);

    painter->setFont(medium);
    painter->setPen(ink);
    const QFontMetrics idMetrics(medium);
    // The ID is drawn 8 points in and cut to 40 points, leaving a 4-point gap before the photo.
    painter->drawText(QRect(row.left() + 8, row.top(), kIdWidth - 4, row.height()), Qt::AlignVCenter | Qt::AlignLeft,
                      idMetrics.elidedText(s.local_id, Qt::ElideRight, kIdWidth - 4));

    const QRect photo = photoRect(row);
    painter->drawPixmap(photo, CirclePhoto::forUrl(index.data(MemberListModel::PhotoUrlRole).toString(), kPhotoSide));

    const QRect button = buttonRect(row);
    const int left = photo.right() + 10;
    // The text spans from 10 past the photo to 10 before the button, clamped at 0 so a very narrow
    // row draws only an ellipsis or nothing.
    const int width = qMax(0, button.left() - 10 - left);
    const QFontMetrics nameMetrics(medium);
    const QFontMetrics fatherMetrics(small);
    // The two text lines are stacked and the pair is centred vertically as one block.
    const int top = row.top() + (row.height() - nameMetrics.height() - fatherMetrics.height()) / 2;
    painter->drawText(QRect(left, top, width, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(s.name, Qt::ElideRight, width));
    painter->setFont(small);
    painter->setPen(grey);
    painter->drawText(QRect(left, top + nameMetrics.height(), width, fatherMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, fatherMetrics.elidedText(s.father_name, Qt::ElideRight, width));

    painter->setPen(Qt::NoPen);
    painter->setBrush(Theme::accent);
    painter->drawRoundedRect(button, 8, 8);
    painter->setPen(Qt::white);
    painter->setFont(Theme::font(12, 500));
    painter->drawText(button, Qt::AlignCenter, m_actionText);

    painter->setPen(QPen(Theme::grey200, 1));
    // A hairline at the row's bottom, inset 8 on each side, separates rows.
    painter->drawLine(row.left() + 8, row.bottom(), row.right() - 8, row.bottom());
    // Restores the painter so the pen, brush and font changes made here don't leak into other
    // rows.
    painter->restore();
}
