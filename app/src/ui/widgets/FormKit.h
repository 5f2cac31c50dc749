#pragma once

#include "core/Observable.h"

#include <QString>

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QPushButton;
class QLayout;
class QLineEdit;
class QWidget;
class Textformfield1;

// Building blocks the registration and edit forms share, so both look and bind alike.
class FormKit
{
public:
    // A labelled field bound to `text`; `onTyped` runs after each typed change. The input is named
    // after the label ("Member Name" -> "field_Member Name") for tests and screen readers alike.
    static Textformfield1* field(QWidget* parent, const QString& label, Observable<QString>& text,
                                 bool readOnly = false, std::function<void()> onTyped = {});
    // A section heading over a box (weight 600, size 15).
    static QWidget* heading(QWidget* parent, const QString& text);
    // Widgets side by side with equal widths.
    static QLayout* row(std::initializer_list<QWidget*> widgets);
    // The white rounded card a screen's form or list sits in.
    static QWidget* card(QWidget* parent, const QString& objectName);
    // The purple button centred under a form, 300 by 40.
    static QWidget* primaryButton(QWidget* parent, const QString& text, const QString& objectName);
    // The purple button that acts on what a screen's pickers chose, 44 high, as wide as its place.
    static QPushButton* actionButton(QWidget* parent, const QString& text, const QString& objectName);
    // Enter in the input of `form` labelled `label` presses `button`, as in every form whose last
    // field is typed into.
    static void submitOnEnter(QWidget* form, const QString& label, QAbstractButton* button);
};
