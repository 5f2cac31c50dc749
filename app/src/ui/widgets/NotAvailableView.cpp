/*
 * Builds a card that fills the view except for a 24 px gap on the right and bottom. The title and
 * a caption line sit between two stretches, which centre them vertically.
 */
#include "ui/widgets/NotAvailableView.h"

#include "ui/shell/Theme.h"
#include "ui/widgets/HeadingTextW500.h"
#include "ui/widgets/HeadingTextW600.h"

#include <QFrame>
#include <QVBoxLayout>

NotAvailableView::NotAvailableView(const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_title(title)
{
    setObjectName(QStringLiteral("notAvailableView"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 24, 24);
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("notAvailableCard"));
    Theme::mark(card, "role", QStringLiteral("card"));
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->addStretch();
    auto* heading = new HeadingTextW600(title, true, 24, Theme::black.rgba(), card);
    heading->setObjectName(QStringLiteral("notAvailableTitle"));
    column->addWidget(heading);
    column->addSpacing(8);
    // The caption uses the theme's caption colour at size 16, against the title's 24.
    auto* text = new HeadingTextW500(QStringLiteral("Not available yet"), true, 16, Theme::captionText.rgba(), card);
    text->setObjectName(QStringLiteral("notAvailableText"));
    column->addWidget(text);
    column->addStretch();
}
