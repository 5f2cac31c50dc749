/*
 * Paints each fee history row as a rounded card, with period, amount, submission date and receiver
 * in weighted columns, then a paid badge and, when enabled, a menu button. It static_casts the
 * index's model to FeeHistoryModel to read the record directly. paint and menuRegion both derive
 * the menu area from menuRect, so the drawn dots and the reported region coincide. Narrow rows
 * stack values under their labels, and the tooltip shows the row's display text whole.
 */
#include "ui/fees/FeeHistoryDelegate.h"

#include "records/StudentFee.h"
#include "ui/fees/FeeHistoryModel.h"
#include "ui/shell/Theme.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// Right-hand space kept for the menu; the button drawn inside it is a 32-px square.
constexpr int kMenuWidth = 48;
// Space kept for the paid badge; the badge box itself is 12 px narrower.
constexpr int kBadgeWidth = 72;

} // namespace

FeeHistoryDelegate::FeeHistoryDelegate(bool withMenu, QAbstractItemView* view)
    : RowDelegate(view)
    , m_withMenu(withMenu)
    , m_badge(QStringLiteral(":/lib/assets/icons/paidpurplebox.svg"))
{}

QSize FeeHistoryDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The least width a row is drawn in (a narrow one puts values under their labels); the list
    // stretches its rows over a wider viewport, and a wider hint would scroll sideways as soon as
    // a scroll bar narrows the list.
    return {420, kRowHeight};
}

QRect FeeHistoryDelegate::menuRect(const QRect& row) const
{
    // Example: a row whose right edge is 600 puts the 32x32 button from x 560 to 591, centred
    // vertically.
    return QRect(row.right() - kMenuWidth + 8, row.center().y() - 16, 32, 32);
}

QRect FeeHistoryDelegate::menuRegion(const QRect& row, const QModelIndex&) const
{
    // An empty rect is returned when the delegate was built without a menu.
    return m_withMenu ? menuRect(row) : QRect();
}

void FeeHistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = static_cast<const FeeHistoryModel*>(index.model());
    const StudentFee& r = model->recordAt(index.row());
    // The 4-px inset at top and bottom leaves a gap between neighbouring cards.
    const QRect row = option.rect.adjusted(0, 4, 0, -4);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(Theme::cardLine, 1));
    painter->setBrush(Qt::white);
    // The half-pixel inset puts the 1-px border on pixel centres, so antialiasing draws it crisp.
    painter->drawRoundedRect(QRectF(row).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    if (showsFocus(option)) {
        painter->setPen(QPen(Theme::accent, 1.5));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(row).adjusted(1, 1, -1, -1), 10, 10);
    }

    // Without a menu, an 8-px margin replaces the menu width. Example: a 600-px row with a menu
    // leaves 600 - 120 - 16 = 464 px for the four columns, weighted 2, 3, 3, 3.
    const int reserved = kBadgeWidth + (m_withMenu ? kMenuWidth : 8);
    // The columns: period, amount, submitted at, received by.
    const QList<QRect> cols
        = weightedColumns(QRect(row.left() + 16, row.top(), row.width() - reserved - 16, row.height()), {2, 3, 3, 3});
    const QColor& ink = Theme::grey900;
    const QColor& grey = Theme::grey600;
    const QFont semiBold = Theme::font(15, 600);
    const QFont regular = Theme::font(13, 400);
    const QFont medium = Theme::font(13, 500);

    // Period: the month and, after a small gap, the year; or "Admission Fee".
    painter->setPen(ink);
    painter->setFont(semiBold);
    const QString month = r.month.value_or(QString());
    // A record with no month is shown as an admission fee.
    if (month.isEmpty()) {
        painter->drawText(cols[0], Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Admission Fee"));
    } else {
        const QFontMetrics m(semiBold);
        const QFontMetrics ym(regular);
        const QString year = r.year.value_or(QString());
        // One line needs the month, an 8-px gap and the year to fit in the column less 4 px.
        if (m.horizontalAdvance(month) + 8 + ym.horizontalAdvance(year) <= cols[0].width() - 4) {
            painter->drawText(cols[0], Qt::AlignVCenter | Qt::AlignLeft, month);
            painter->setFont(regular);
            painter->drawText(cols[0].adjusted(m.horizontalAdvance(month) + 8, 0, 0, 0),
                              Qt::AlignVCenter | Qt::AlignLeft, year);
        } else {
            // A narrow window puts the year under the month rather than cutting the month.
            const int top = cols[0].center().y() - (m.height() + ym.height()) / 2;
            // Month and year are centred as a two-line block around the column's middle.
            const QRect monthRect(cols[0].left(), top, cols[0].width() - 4, m.height());
            painter->drawText(monthRect, Qt::AlignVCenter | Qt::AlignLeft,
                              m.elidedText(month, Qt::ElideRight, monthRect.width()));
            painter->setFont(regular);
            painter->drawText(QRect(cols[0].left(), monthRect.bottom() + 1, cols[0].width() - 4, ym.height()),
                              Qt::AlignVCenter | Qt::AlignLeft, year);
        }
    }

    const auto labelled = [&](const QRect& col, const QString& label, const QString& value) {
        const QFontMetrics lm(regular);
        const QFontMetrics vm(medium);
        const int labelWidth = lm.horizontalAdvance(label);
        // Label and value side by side when they fit; in a narrow window the value goes under its
        // label rather than being cut.
        const bool oneLine = labelWidth + vm.horizontalAdvance(value) <= col.width() - 8;
        const int lines = lm.height() + vm.height();
        // Side by side, the value starts right after the label's measured width; stacked, label
        // and value form a two-line block centred on the column.
        const QRect labelRect
            = oneLine ? col : QRect(col.left(), col.center().y() - lines / 2, col.width() - 8, lm.height());
        const QRect valueRect = oneLine ? col.adjusted(labelWidth, 0, -8, 0)
                                        : QRect(col.left(), labelRect.bottom() + 1, col.width() - 8, vm.height());
        painter->setFont(regular);
        painter->setPen(grey);
        painter->drawText(labelRect, Qt::AlignVCenter | Qt::AlignLeft,
                          oneLine ? label : lm.elidedText(label.trimmed(), Qt::ElideRight, labelRect.width()));
        painter->setFont(medium);
        painter->setPen(ink);
        painter->drawText(valueRect, Qt::AlignVCenter | Qt::AlignLeft,
                          vm.elidedText(value, Qt::ElideRight, qMax(0, valueRect.width())));
    };
    labelled(cols[1], QStringLiteral("Amount Recieved: "), FeeHistoryModel::amountText(r));
    labelled(cols[2], QStringLiteral("Submitted at: "), r.recieve_date.value_or(QString()));
    labelled(cols[3], QStringLiteral("Recieved by: "), r.takenBy.value_or(QString()));

    const int badgeRight = m_withMenu ? row.right() - kMenuWidth : row.right() - 8;
    // Example: with a menu and a right edge of 600, the badge box runs from x 488 to 547 and is 28
    // px tall.
    const QRect badge(badgeRight - kBadgeWidth + 8, row.center().y() - 14, kBadgeWidth - 12, 28);
    // A badge SVG that failed to load is skipped, and the rest of the row still paints.
    if (m_badge.isValid()) {
        QSizeF size = m_badge.defaultSize();
        // The SVG keeps its aspect ratio and is centred in the badge box.
        size.scale(badge.size(), Qt::KeepAspectRatio);
        m_badge.render(
            painter,
            QRectF(QPointF(badge.center().x() - size.width() / 2, badge.center().y() - size.height() / 2), size));
    }

    if (m_withMenu)
        paintMenuDots(painter, menuRect(option.rect));
    painter->restore();
}

bool FeeHistoryDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    // Whatever a narrow window shortens in the row is read whole from its tooltip.
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // The text is whatever the model returns for DisplayRole. Passing option.rect lets Qt hide the
    // tip once the pointer leaves the row.
    QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view->viewport(), option.rect);
    return true;
}
