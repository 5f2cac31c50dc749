#include "ui/widgets/TextBinding.h"

#include <QLineEdit>
#include <QPointer>

void TextBinding::bind(QLineEdit* field, Observable<QString>& text, std::function<void()> onTyped)
{
    QPointer<QLineEdit> guard(field);
    text.subscribe(field, [guard](const QString& value) {
        if (guard && guard->text() != value)
            guard->setText(value);
    });
    QObject::connect(field, &QLineEdit::textEdited, field, [&text, onTyped = std::move(onTyped)](const QString& value) {
        text.set(value);
        if (onTyped)
            onTyped();
    });
}
