/*
 * Builds one vertical statistics card: a title, a PercentRing and a box of chip labels. setFigures
 * passes the fraction and text on to the ring, then rebuilds the chips from scratch. It also keeps
 * a copy of their texts for chips().
 */
#include "ui/expenses/StatCard.h"

#include "ui/expenses/PercentRing.h"
#include "ui/shell/Theme.h"

#include <QLabel>
#include <QLayoutItem>
#include <QVBoxLayout>

StatCard::StatCard(const QString& title, const QColor& colour, const QString& ringCaption, QWidget* parent)
    : QWidget(parent)
    , m_title(title)
{
    // Style sheet selectors take no blanks: "Net Income" -> "card_NetIncome".
    setObjectName(QStringLiteral("card_") + QString(title).remove(QLatin1Char(' ')));
    // A plain QWidget subclass paints a style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setAccessibleName(title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(8);
    auto* heading = new QLabel(title, this);
    heading->setFont(Theme::font(16, 700));
    Theme::mark(heading, "role", QStringLiteral("statHeading"));
    column->addWidget(heading);
    m_ring = new PercentRing(colour, ringCaption, this);
    column->addWidget(m_ring, 0, Qt::AlignHCenter);
    // The chips get their own box and layout, so rebuilding them leaves the title and the ring in
    // place.
    m_chipBox = new QWidget(this);
    m_chipLayout = new QVBoxLayout(m_chipBox);
    m_chipLayout->setContentsMargins(0, 0, 0, 0);
    m_chipLayout->setSpacing(4);
    column->addWidget(m_chipBox);
    column->addStretch();
}

void StatCard::setFigures(double fraction, const QString& percentText, const QStringList& chips)
{
    m_ring->setValue(fraction, percentText);
    m_chipTexts = chips;
    // takeAt(0) returns null once the layout is empty, which ends the loop. Both the label and its
    // layout item are deleted, so repeated calls do not pile up chips.
    while (QLayoutItem* item = m_chipLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // An empty list leaves the card with no chips.
    for (const QString& text : chips) {
        auto* chip = new QLabel(text, m_chipBox);
        chip->setObjectName(QStringLiteral("chip"));
        chip->setAlignment(Qt::AlignCenter);
        chip->setFont(Theme::font(13, 600));
        chip->setMinimumHeight(26);
        m_chipLayout->addWidget(chip);
    }
}
