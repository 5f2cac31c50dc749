/*
 * Paints a button tile as a rounded card whose highlight comes from a shared Observable<QString>
 * rather than from its own hover state. Pointer enter and leave write the tile's key, or "0", into
 * that observable. Each subscribed tile compares the new value with its own key and repaints only
 * when its highlight flips. paintEvent draws the card, a focus ring, then the icon and text in the
 * layout chosen by Style::look.
 */
#include "ui/widgets/HoverTile.h"

#include "ui/shell/Theme.h"
#include "ui/widgets/AssetIcon.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

HoverTile::HoverTile(const QString& key, const QString& text, const QString& highlightedIcon, const QString& idleIcon,
                     const Style& style, std::shared_ptr<Observable<QString>> hoverKey, QWidget* parent)
    : QAbstractButton(parent)
    , m_key(key)
    , m_highlightedIcon(highlightedIcon)
    , m_idleIcon(idleIcon)
    , m_style(style)
    , m_hoverKey(std::move(hoverKey))
{
    setObjectName(QStringLiteral("tile") + key);
    setText(text);
    // A title laid out on two lines is still one name for a screen reader.
    setAccessibleName(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFont(Theme::font(style.fontSize, 500));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Since the tiles of a menu share the key, one tile taking the highlight makes every other
    // tile drop it.
    m_hoverKey->subscribe(this, [this](const QString& current) {
        const bool highlighted = current == m_key;
        if (highlighted != m_highlighted) {
            m_highlighted = highlighted;
            update();
        }
    });
}

QSize HoverTile::sizeHint() const
{
    return m_style.look == Look::IconColumn ? QSize(240, 200) : QSize(360, 100);
}

QSize HoverTile::minimumSizeHint() const
{
    return m_style.look == Look::IconColumn ? QSize(120, 100) : QSize(160, 56);
}

void HoverTile::enterEvent(QEnterEvent* event)
{
    m_hoverKey->set(m_key);
    QAbstractButton::enterEvent(event);
}

void HoverTile::leaveEvent(QEvent* event)
{
    // Leaving writes "0", so no tile with another key stays highlighted.
    m_hoverKey->set(QStringLiteral("0"));
    QAbstractButton::leaveEvent(event);
}

void HoverTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The card is inset by half a pixel so the 1 px border falls on whole pixels instead of
    // blurring across two.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(m_highlighted ? QPen(Theme::accent, 1) : QPen(m_style.border, 1));
    painter.setBrush(m_highlighted ? Theme::accent : QColor(Qt::white));
    painter.drawRoundedRect(card, 16, 16);
    // The focus ring is drawn only on the white card, because an accent ring would not show on the
    // accent fill.
    if (hasFocus() && !m_highlighted) {
        painter.setPen(QPen(Theme::accent, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), 15, 15);
    }

    const QColor textColor = m_highlighted ? QColor(Qt::white) : m_style.idleText;
    painter.setFont(font());
    painter.setPen(textColor);
    const QString icon = currentIcon();

    switch (m_style.look) {
    case Look::IconColumn: {
        const QFontMetricsF metrics(font());
        // The text height counts the title's lines. With iconSize 29, a 24 px line height and one
        // line break: 29 + 12 + 48 = 89 px, so in a 200 px tall tile the top is 55.5.
        const qreal textHeight = metrics.height() * (text().count(QLatin1Char('\n')) + 1);
        const qreal total = m_style.iconSize + 12 + textHeight;
        const qreal top = (height() - total) / 2;
        AssetIcon::paint(painter, icon,
                         QRectF((width() - m_style.iconSize) / 2.0, top, m_style.iconSize, m_style.iconSize));
        painter.setPen(textColor);
        painter.drawText(QRectF(8, top + m_style.iconSize + 12, width() - 16, textHeight), Qt::AlignCenter, text());
        break;
    }
    case Look::BadgeRow: {
        // The badge circle is 24 px wider than the icon, for example 53 px for the default 29, and
        // sits 24 px from the right edge, centred vertically.
        const qreal badge = m_style.iconSize + 24;
        const QRectF badgeRect(width() - 24 - badge, (height() - badge) / 2, badge, badge);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_highlighted ? QColor(Qt::white) : m_style.idleBadge);
        painter.drawEllipse(badgeRect);
        AssetIcon::paint(painter, icon,
                         QRectF(badgeRect.center().x() - m_style.iconSize / 2.0,
                                badgeRect.center().y() - m_style.iconSize / 2.0, m_style.iconSize, m_style.iconSize));
        painter.setPen(textColor);
        // Text runs from x 28 up to 12 px before the badge.
        painter.drawText(QRectF(28, 0, badgeRect.left() - 40, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        break;
    }
    case Look::ArrowRow: {
        const qreal side = m_style.iconSize;
        // The arrow icon is drawn at iconSize with no badge, 24 px from the right edge; the text
        // stops 12 px before it.
        const QRectF arrow(width() - 24 - side, (height() - side) / 2, side, side);
        AssetIcon::paint(painter, icon, arrow);
        painter.setPen(textColor);
        painter.drawText(QRectF(32, 0, arrow.left() - 44, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        break;
    }
    }
}
