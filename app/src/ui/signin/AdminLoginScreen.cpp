#include "ui/signin/AdminLoginScreen.h"

#include <QLabel>
#include <QVBoxLayout>

AdminLoginScreen::AdminLoginScreen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AdminLoginScreen"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("AdminLoginScreen"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
