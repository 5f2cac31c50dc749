/*
 * Finds a form's line edits by object name and replaces their text through simulated key events,
 * so the field reacts as it would to real typing.
 */
#include "FormTyping.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest>

QLineEdit* formField(QWidget* form, const QString& label)
{
    return form->findChild<QLineEdit*>(QStringLiteral("field_") + label);
}

void typeInto(QWidget* form, const QString& label, const QString& text)
{
    QLineEdit* field = formField(form, label);
    QVERIFY2(field, qPrintable(label));
    retype(field, text);
}

void retype(QLineEdit* field, const QString& text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    for (const QChar c : text) {
        // ASCII characters go through QTest::keyClick; any other character is sent as a bare key
        // press that carries it as text.
        if (c.unicode() < 128) {
            QTest::keyClick(field, c.toLatin1());
        } else {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(field, &press);
        }
    }
}
