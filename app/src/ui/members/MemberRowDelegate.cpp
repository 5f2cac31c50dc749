#include "ui/members/MemberRowDelegate.h"

#include "records/Student.h"
#include "ui/shell/Theme.h"
#include "ui/widgets/CirclePhoto.h"
#include "ui/widgets/MemberListModel.h"
#include "ui/widgets/NetworkImageLoader.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

MemberRowDelegate::MemberRowDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
    // A photo that arrives repaints the rows; the view draws only what is visible.
    connect(&NetworkImageLoader::instance(), &NetworkImageLoader::imageReady, this,
            [this](const QString&, bool) { m_view->viewport()->update(); });
}

QList<QRect> MemberRowDelegate::columns(const QRect& row)
{
    static constexpr int weights[] = {1, 3, 2, 2, 1};
    const int available = row.width() - kMenuWidth;
    QList<QRect> rects;
    int x = row.left();
    int used = 0;
    for (int i = 0; i < 5; ++i) {
        used += weights[i];
        const int right = row.left() + available * used / 9;
        rects.append(QRect(x, row.top(), right - x, row.height()));
        x = right;
    }
    rects.append(QRect(x, row.top(), row.right() - x + 1, row.height()));
    return rects;
}

QRect MemberRowDelegate::photoRect(const QRect& row)
{
    const QRect member = columns(row).at(1);
    return QRect(member.left() + 8, member.top() + (member.height() - 40) / 2, 40, 40);
}

QRect MemberRowDelegate::menuRect(const QRect& row)
{
    const QRect menu = columns(row).at(5);
    return QRect(menu.center().x() - 16, menu.center().y() - 16, 32, 32);
}

QSize MemberRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {600, kRowHeight};
}

void MemberRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = static_cast<const MemberListModel*>(index.model());
    const Student& s = model->memberAt(index.row());
    const QRect row = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(row, index.row() % 2 == 0 ? Theme::background : QColor(Qt::white));
    if (option.state & QStyle::State_HasFocus && m_view->hasFocus()) {
        painter->setPen(QPen(Theme::accent, 1));
        painter->drawRect(row.adjusted(0, 0, -1, -1));
    }

    const QList<QRect> cols = columns(row);
    const QFont regular = Theme::font(14, 400);
    const QFont medium = Theme::font(14, 500);
    const QColor& ink = Theme::grey900;
    const QColor& grey = Theme::slate400;

    painter->setFont(medium);
    painter->setPen(ink);
    painter->drawText(cols[0].adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      QStringLiteral("  ") + s.local_id + QStringLiteral(": "));

    // Photo: the cached copy, else the placeholder while it loads or when it cannot be had.
    const QPixmap photo = CirclePhoto::forUrl(index.data(MemberListModel::PhotoUrlRole).toString(), 40);
    const QRect photoArea = photoRect(row);
    painter->drawPixmap(photoArea, photo);

    const QRect names = cols[1].adjusted(photoArea.right() - cols[1].left() + 10, 0, -6, 0);
    const QFontMetrics nameMetrics(medium);
    const QFontMetrics fatherMetrics(regular);
    const int top = row.top() + (row.height() - nameMetrics.height() - fatherMetrics.height()) / 2;
    painter->drawText(QRect(names.left(), top, names.width(), nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(s.name, Qt::ElideRight, names.width()));
    painter->setFont(regular);
    painter->setPen(grey);
    painter->drawText(QRect(names.left(), top + nameMetrics.height(), names.width(), fatherMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      fatherMetrics.elidedText(s.father_name, Qt::ElideRight, names.width()));

    // A value too wide for its column (a long package, a phone at 1024 wide) takes two lines where
    // it has a space to break at; only a value that cannot be broken is elided (the tooltip has it whole).
    const auto drawFitting = [painter, &fatherMetrics](const QRect& cell, const QString& text) {
        if (fatherMetrics.horizontalAdvance(text) <= cell.width()) {
            painter->drawText(cell, Qt::AlignCenter, text);
            return;
        }
        const int wrap = Qt::AlignCenter | Qt::TextWordWrap;
        const QRect wrapped = fatherMetrics.boundingRect(cell, wrap, text);
        if (wrapped.width() <= cell.width() && wrapped.height() <= cell.height())
            painter->drawText(cell, wrap, text);
        else
            painter->drawText(cell, Qt::AlignCenter, fatherMetrics.elidedText(text, Qt::ElideRight, cell.width()));
    };
    painter->setPen(ink);
    drawFitting(cols[2].adjusted(4, 0, -4, 0), s.package);
    painter->setPen(s.isActiveMember() ? ink : Theme::alertRed);
    painter->drawText(cols[3], Qt::AlignCenter, s.statusText());
    painter->setPen(ink);
    drawFitting(cols[4].adjusted(2, 0, -2, 0), s.phone);

    // The row menu: three vertical dots.
    const QRect menu = menuRect(row);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Theme::grey700);
    for (int i = -1; i <= 1; ++i)
        painter->drawEllipse(QPointF(menu.center().x() + 0.5, menu.center().y() + 0.5 + i * 6), 2.2, 2.2);
    painter->restore();
}

bool MemberRowDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QPoint pos = mouse->position().toPoint();
    if (photoRect(option.rect).contains(pos)) {
        emit photoClicked(index);
        return true;
    }
    if (menuRect(option.rect).adjusted(-8, -8, 8, 8).contains(pos)) {
        emit menuClicked(index, m_view->viewport()->mapToGlobal(menuRect(option.rect).bottomLeft()));
        return true;
    }
    return false;
}
