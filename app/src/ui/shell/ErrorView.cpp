/*
 * Builds a centred, word-wrapped, selectable label reading "Error: " followed by the given text,
 * laid out left to right whatever the application's direction.
 */
#include "ui/shell/ErrorView.h"

#include <QLabel>
#include <QVBoxLayout>

ErrorView::ErrorView(const QString& errorText, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("errorView"));
    setLayoutDirection(Qt::LeftToRight);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Error: ") + errorText, this);
    label->setObjectName(QStringLiteral("errorText"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
}
