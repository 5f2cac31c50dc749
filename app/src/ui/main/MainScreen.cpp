#include "ui/main/MainScreen.h"

#include <QLabel>
#include <QVBoxLayout>

MainScreen::MainScreen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MainScreen"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("MainScreen"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
