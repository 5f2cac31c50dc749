#include "ui/widgets/TextBinding.h"

#include <QLineEdit>
#include <QPointer>

#include <memory>

void TextBinding::bind(QLineEdit* field, Observable<QString>& text, std::function<void()> onTyped)
{
    QPointer<QLineEdit> guard(field);
    // Set while the value is written into the field: that change is the value's own, not the user's.
    auto writing = std::make_shared<bool>(false);
    text.subscribe(field, [guard, writing](const QString& value) {
        if (guard && guard->text() != value) {
            *writing = true;
            guard->setText(value);
            *writing = false;
        }
    });
    // Every other change counts as typed: keys, paste, and text a screen reader or other assistive
    // tool puts in through the field's accessibility interface (which sets the text without the
    // textEdited signal of a key press).
    QObject::connect(field, &QLineEdit::textChanged, field,
                     [&text, writing, onTyped = std::move(onTyped)](const QString& value) {
                         if (*writing)
                             return;
                         text.set(value);
                         if (onTyped)
                             onTyped();
                     });
}
