#include "ui/attendance/AttendanceParts.h"

#include "ui/shell/Theme.h"
#include "ui/widgets/LoadingSpinner.h"

#include <QPushButton>
#include <QVBoxLayout>

QWidget* AttendanceParts::card(QWidget* parent, const QString& objectName)
{
    auto* card = new QWidget(parent);
    card->setObjectName(objectName);
    card->setAttribute(Qt::WA_StyledBackground);
    Theme::mark(card, "role", QStringLiteral("card"));
    return card;
}

QWidget* AttendanceParts::spinnerPage(QWidget* parent, const QString& objectName, const QString& accessibleName)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    auto* spinner = new LoadingSpinner(page);
    spinner->setObjectName(objectName);
    spinner->setAccessibleName(accessibleName);
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    return page;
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
