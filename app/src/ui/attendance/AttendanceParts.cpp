#include "ui/attendance/AttendanceParts.h"

#include "ui/shell/Theme.h"

#include <QPushButton>

// Marks new widgets with Theme roles and styling so the attendance screens share one card and one
// primary-button look.
QWidget* AttendanceParts::card(QWidget* parent, const QString& objectName)
{
    auto* card = new QWidget(parent);
    card->setObjectName(objectName);
    // Without WA_StyledBackground, a plain QWidget would not paint the style-sheet background that
    // the card role selects.
    card->setAttribute(Qt::WA_StyledBackground);
    Theme::mark(card, "role", QStringLiteral("card"));
    return card;
}

QPushButton* AttendanceParts::button(QWidget* parent, const QString& text, const QString& objectName)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFont(Theme::font(15, 500));
    button->setFixedHeight(44);
    Theme::makePrimary(button);
    return button;
}
