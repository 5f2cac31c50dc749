#include "ui/signin/ZentaraLogin.h"

#include <QLabel>
#include <QVBoxLayout>

ZentaraLogin::ZentaraLogin(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ZentaraLogin"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("ZentaraLogin"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
