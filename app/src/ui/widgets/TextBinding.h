#pragma once

#include "core/Observable.h"

#include <QString>

#include <functional>

class QLineEdit;

// Ties an input field to a controller's observable text both ways: typing sets the text (then
// runs `onTyped`), and setting the text from code shows in the field.
class TextBinding
{
public:
    static void bind(QLineEdit* field, Observable<QString>& text, std::function<void()> onTyped = {});
};
