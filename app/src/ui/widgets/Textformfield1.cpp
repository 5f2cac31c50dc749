/*
 * Builds a labelled form field: a heading above a 36-pixel line edit. The line edit is either the
 * one passed in, which this widget reparents, or a new one. The label is the field's accessible
 * name and buddy, and focus given to the widget goes to the field.
 */
#include "ui/widgets/Textformfield1.h"

#include "ui/shell/Theme.h"
#include "ui/widgets/HeadingTextW500.h"

#include <QLineEdit>
#include <QVBoxLayout>

Textformfield1::Textformfield1(const QString& label, bool readOnly, QLineEdit* field, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_label = new HeadingTextW500(label, false, 15, Theme::black.rgba(), this);
    // A passed field keeps its own settings, but the height, font, accessible name and role below
    // overwrite its own.
    m_field = field ? field : new QLineEdit;
    m_field->setParent(this);
    m_field->setFixedHeight(36);
    m_field->setFont(Theme::font(15, 500));
    m_field->setAccessibleName(label);
    Theme::mark(m_field, "role", QStringLiteral("formField"));
    m_label->setBuddy(m_field);
    layout->addWidget(m_label);
    layout->addWidget(m_field);
    // Called after m_field is set, since it writes to the field.
    setReadOnly(readOnly);
    setFocusProxy(m_field);
}

QString Textformfield1::label() const
{
    return m_label->text();
}

void Textformfield1::setReadOnly(bool readOnly)
{
    m_field->setReadOnly(readOnly);
    // Said aloud too: a field that cannot be typed in is not a fault of the keyboard.
    m_field->setAccessibleDescription(readOnly ? QStringLiteral("read only") : QString());
}

QString Textformfield1::validate() const
{
    // Only emptiness is checked, so a value of spaces passes.
    return m_field->text().isEmpty() ? QStringLiteral("please Enter Name") : QString();
}
