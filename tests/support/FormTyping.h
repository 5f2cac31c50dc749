#pragma once
// Typing into the desk's forms as the operator does, key by key. The forms name their text fields
// "field_<label>" after the label shown above them.

#include <QString>

class QLineEdit;
class QWidget;

// The text field of `form` labelled `label`, or nullptr.
QLineEdit* formField(QWidget* form, const QString& label);

// Empties the field labelled `label` (all selected, Backspace), then types `text` into it; fails
// the running test when `form` has no such field.
void typeInto(QWidget* form, const QString& label, const QString& text);

// Empties `field` (all selected, Backspace), then types `text` into it. A character no key of
// QTest names (another script's digits, say) arrives as a key event carrying that text.
void retype(QLineEdit* field, const QString& text);
