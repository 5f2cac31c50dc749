#pragma once

#include <QObject>

// Enter and Return press the focused button, as Space does: menu entries, tiles, row menus and
// the buttons of the program's own dialogs. Check boxes and radio buttons keep their keys, and
// buttons inside a real QDialog keep that dialog's default-button rules.
class KeyboardActivation : public QObject
{
    Q_OBJECT
public:
    // Installs the rule for the whole application once; later calls do nothing.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
