#pragma once

#include "core/Observable.h"

#include <QString>

#include <functional>

class QLineEdit;

// Ties an input field to a controller's observable text both ways: any change made in the field
// (typing, paste, text put in through its accessibility interface) sets the text and then runs
// `onTyped`; setting the text from code shows in the field without counting as typed.
class TextBinding
{
public:
    static void bind(QLineEdit* field, Observable<QString>& text, std::function<void()> onTyped = {});
};
