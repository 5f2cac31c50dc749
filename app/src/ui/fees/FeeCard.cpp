/*
 * Builds the card each fee list screen draws on, plus the small widgets their top rows reuse. The
 * constructor gives the screen a margined vertical layout holding only the card, so the screen
 * must not have a layout yet. It also gives the card an inner column for content. The static
 * helpers make captioned controls, primary buttons and muted labels with fixed fonts. addAtRightOf
 * rebuilds one entry of the column into a horizontal line.
 */
#include "ui/fees/FeeCard.h"

#include "ui/shell/Theme.h"
#include "ui/widgets/HeadingTextW600.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FeeCard::FeeCard(QWidget* screen)
    : QWidget(screen)
{
    setObjectName(QStringLiteral("feeCard"));
    setAttribute(Qt::WA_StyledBackground);
    Theme::mark(this, "role", QStringLiteral("card"));
    // This outer layout belongs to `screen`, not to the card.
    auto* outer = new QVBoxLayout(screen);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->addWidget(this);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(20, 20, 20, 12);
    m_column->setSpacing(10);
}

QWidget* FeeCard::captioned(QWidget* parent, const QString& caption, QWidget* control)
{
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(new HeadingTextW600(caption, false, 15, Theme::black.rgba(), column));
    // The control is reparented into the caption column, so the caller may create it without a
    // parent.
    control->setParent(column);
    layout->addWidget(control);
    return column;
}

QPushButton* FeeCard::actionButton(QWidget* parent, const QString& text, const QString& objectName)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFont(Theme::font(15, 500));
    button->setFixedHeight(44);
    button->setMinimumWidth(140);
    Theme::makePrimary(button);
    return button;
}

QLabel* FeeCard::countLabel(QWidget* parent, const QString& objectName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFont(Theme::font(14, 500));
    Theme::mark(label, "tone", QStringLiteral("muted"));
    return label;
}

void FeeCard::addAtRightOf(QWidget* left, QWidget* right)
{
    auto* line = new QWidget(this);
    // replaceWidget puts the new line where `left` stood and returns the old layout item, which is
    // deleted. `left` itself survives and is re-added to the line below.
    delete m_column->replaceWidget(left, line);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(left);
    // The stretch pushes `right` to the far end, however wide the card is.
    layout->addStretch();
    layout->addWidget(right);
}
