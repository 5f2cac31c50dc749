/*
 * Draws one left-menu entry itself: a rounded card filled according to selection, the icon chosen
 * by currentIcon, and a label that shrinks in half-point steps down to 12 points to fit the width.
 * setSelected repaints only when the state really changes. The focus handlers record whether focus
 * came from Tab or Shift+Tab, so paintEvent draws the ring only for keyboard focus.
 * minimumSizeHint reserves room for the label at its smallest size, using the same left and right
 * offsets as the text rectangle in paintEvent.
 */
#include "ui/main/MenuEntry.h"

#include "ui/shell/Theme.h"
#include "ui/widgets/AssetIcon.h"

#include <QFocusEvent>
#include <QPainter>

MenuEntry::MenuEntry(int index, const QString& label, const Icon& selectedIcon, const Icon& idleIcon, QWidget* parent)
    : QAbstractButton(parent)
    , m_index(index)
    , m_selectedIcon(selectedIcon)
    , m_idleIcon(idleIcon)
{
    setObjectName(QStringLiteral("menuEntry%1").arg(index));
    setText(label);
    setAccessibleName(label);
    setCheckable(false);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFont(Theme::font(16, 400));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MenuEntry::setSelected(bool selected)
{
    // An unchanged value returns early, so there is no repaint and no repeated accessibility
    // update.
    if (selected == m_selected)
        return;
    m_selected = selected;
    setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
    update();
}

void MenuEntry::focusInEvent(QFocusEvent* event)
{
    // Only Tab or Backtab counts as keyboard focus; focus from a click or from the window's first
    // activation leaves the ring off.
    m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

void MenuEntry::focusOutEvent(QFocusEvent* event)
{
    m_keyboardFocus = false;
    QAbstractButton::focusOutEvent(event);
}

QSize MenuEntry::sizeHint() const
{
    return {200, 48};
}

namespace {
// 16 + 22 + 14 = 52, the same left edge paintEvent reaches from the icon rectangle's right side
// (38) plus its 14-pixel gap.
constexpr int kTextLeft = 16 + 22 + 14; // icon margin, icon, gap
constexpr int kTextRight = 8;
constexpr qreal kSmallestPoint = 12;
} // namespace

QSize MenuEntry::minimumSizeHint() const
{
    // Room for the whole label at the smallest size it may take.
    QFont small = font();
    small.setPointSizeF(kSmallestPoint);
    // Example: a label 100 px wide at 12 points gives 52 + 100 + 8 + 2 = 162 px of width, at the
    // fixed height of 48.
    return {kTextLeft + QFontMetrics(small).horizontalAdvance(text()) + kTextRight + 2, 48};
}

QFont MenuEntry::fittingFont(int room) const
{
    QFont fitting = font();
    // Tries each size from the widget font downwards, e.g. 16, 15.5, … 12.5; if none fits, the
    // font is set to 12 points even when the label still overflows.
    for (qreal size = fitting.pointSizeF(); size > kSmallestPoint; size -= 0.5) {
        fitting.setPointSizeF(size);
        if (QFontMetrics(fitting).horizontalAdvance(text()) <= room)
            return fitting;
    }
    fitting.setPointSizeF(kSmallestPoint);
    return fitting;
}

void MenuEntry::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The half-pixel inset keeps the antialiased edge inside the widget.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_selected ? Theme::accent : Theme::background);
    painter.drawRoundedRect(card, 7, 7);
    if (hasFocus() && m_keyboardFocus) {
        // The 2-px ring sits 1 px inside the card; on the accent-filled selected card it uses the
        // deeper accent so it stays visible.
        painter.setPen(QPen(m_selected ? Theme::accentDeep : Theme::accent, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), 6, 6);
    }
    const int iconSide = 22;
    const QRectF iconRect(16, (height() - iconSide) / 2.0, iconSide, iconSide);
    AssetIcon::paint(painter, currentIcon().path, iconRect, currentIcon().tint);
    // Starts at 38 + 14 = 52 and ends 8 px before the right edge, matching kTextLeft and
    // kTextRight.
    const QRectF textRect(iconRect.right() + 14, 0, width() - iconRect.right() - 14 - kTextRight, height());
    painter.setFont(fittingFont(int(textRect.width())));
    painter.setPen(m_selected ? QColor(Qt::white) : QColor(Qt::black));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
}
