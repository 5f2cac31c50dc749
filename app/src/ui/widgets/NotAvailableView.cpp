#include "ui/widgets/NotAvailableView.h"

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
    card->setStyleSheet(QStringLiteral("#notAvailableCard { background: white; border-radius: 16px; }"));
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->addStretch();
    auto* heading = new HeadingTextW600(title, true, 24, 0xFF000000, card);
    heading->setObjectName(QStringLiteral("notAvailableTitle"));
    column->addWidget(heading);
    column->addSpacing(8);
    auto* text = new HeadingTextW500(QStringLiteral("Not available yet"), true, 16, 0xFF7E7E7A, card);
    text->setObjectName(QStringLiteral("notAvailableText"));
    column->addWidget(text);
    column->addStretch();
}
