/*
 * Static helpers that build form pieces with Theme fonts and marks. field and submitOnEnter meet
 * through the input's object name, "field_" plus the label: field names the QLineEdit that way,
 * and submitOnEnter looks it up by that name. So submitOnEnter must run after the field exists
 * under form.
 */
#include "ui/widgets/FormKit.h"

#include "ui/shell/Theme.h"
#include "ui/widgets/HeadingTextW600.h"
#include "ui/widgets/TextBinding.h"
#include "ui/widgets/Textformfield1.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

Textformfield1* FormKit::field(QWidget* parent, const QString& label, Observable<QString>& text, bool readOnly,
                               std::function<void()> onTyped)
{
    auto* input = new QLineEdit;
    input->setObjectName(QStringLiteral("field_") + label);
    auto* f = new Textformfield1(label, readOnly, input, parent);
    // TextBinding links the input to the observable text, and onTyped is passed on as given.
    TextBinding::bind(input, text, std::move(onTyped));
    return f;
}

QWidget* FormKit::heading(QWidget* parent, const QString& text)
{
    // The heading is start-aligned, weight 600, size 15, in Theme::black.
    return new HeadingTextW600(text, false, 15, Theme::black.rgba(), parent);
}

QLayout* FormKit::row(std::initializer_list<QWidget*> widgets)
{
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // Stretch 1 on each widget gives them equal shares of the row's width.
    for (QWidget* w : widgets)
        layout->addWidget(w, 1);
    return layout;
}

QWidget* FormKit::card(QWidget* parent, const QString& objectName)
{
    auto* c = new QWidget(parent);
    c->setObjectName(objectName);
    c->setAttribute(Qt::WA_StyledBackground);
    Theme::mark(c, "role", QStringLiteral("card"));
    return c;
}

QWidget* FormKit::primaryButton(QWidget* parent, const QString& text, const QString& objectName)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    button->setFixedSize(300, 40);
    button->setFont(Theme::font(15, 500));
    Theme::makePrimary(button);
    return button;
}

QPushButton* FormKit::actionButton(QWidget* parent, const QString& text, const QString& objectName)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFont(Theme::font(15, 500));
    button->setFixedHeight(44);
    Theme::makePrimary(button);
    return button;
}

void FormKit::submitOnEnter(QWidget* form, const QString& label, QAbstractButton* button)
{
    // If no input with that label exists under form, nothing is connected and Enter does nothing.
    if (auto* input = form->findChild<QLineEdit*>(QStringLiteral("field_") + label))
        QObject::connect(input, &QLineEdit::returnPressed, button, &QAbstractButton::click);
}
