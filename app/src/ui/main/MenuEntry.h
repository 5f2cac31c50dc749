#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

// One entry of the main screen's left menu: a flat card (corners rounded by 7) with its icon and
// label. Selected: purple card, white label and icon; otherwise the page's light background and
// a black label.
class MenuEntry : public QAbstractButton
{
    Q_OBJECT
public:
    struct Icon
    {
        QString path; // asset path, or an SVG document drawn in code
        QColor tint;  // invalid: drawn as it is
    };

    MenuEntry(int index, const QString& label, const Icon& selectedIcon, const Icon& idleIcon,
              QWidget* parent = nullptr);

    int index() const { return m_index; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    const Icon& currentIcon() const { return m_selected ? m_selectedIcon : m_idleIcon; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The label's font: the usual size, or smaller where the menu is too narrow for it.
    QFont fittingFont(int room) const;

    int m_index;
    Icon m_selectedIcon;
    Icon m_idleIcon;
    bool m_selected = false;
    // The focus ring is for keyboard users; a window's first focus is not theirs.
    bool m_keyboardFocus = false;
};
