#pragma once

#include "core/Observable.h"
#include "ui/shell/Theme.h"

#include <QAbstractButton>
#include <QColor>
#include <QString>

#include <memory>

// One tile of a section menu. Every tile of a menu watches the menu's hover key: the pointer
// entering a tile sets the key to the tile's own, leaving sets "0", and the tile whose key
// matches is drawn highlighted (purple card, white text and badge, the highlighted icon).
class HoverTile : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Look {
        BadgeRow,   // text on the left, icon in a round badge on the right
        IconColumn, // icon above the text, both centred
        ArrowRow,   // text indented on the left, a round forward arrow on the right
    };

    struct Style
    {
        Look look = Look::BadgeRow;
        qreal fontSize = 20;
        int iconSize = 29;
        QColor idleText = Theme::captionText;
        QColor idleBadge = Theme::tileBadge;
        QColor border = Theme::slate300;
    };

    HoverTile(const QString& key, const QString& text, const QString& highlightedIcon, const QString& idleIcon,
              const Style& style, std::shared_ptr<Observable<QString>> hoverKey, QWidget* parent = nullptr);

    QString key() const { return m_key; }
    bool isHighlighted() const { return m_highlighted; }
    // The icon drawn now.
    QString currentIcon() const { return m_highlighted ? m_highlightedIcon : m_idleIcon; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_key;
    QString m_highlightedIcon;
    QString m_idleIcon;
    Style m_style;
    // Shared with the menu and its other tiles; kept alive by each of them.
    std::shared_ptr<Observable<QString>> m_hoverKey;
    bool m_highlighted = false;
};
