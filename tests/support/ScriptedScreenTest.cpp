#include "ScriptedScreenTest.h"

#include "core/ControllerRegistry.h"
#include "ui/shell/Theme.h"

#include <QApplication>
#include <QWidget>

void ScriptedScreenTest::startScreens(int width, int height)
{
    startService();
    // The screens in the look the desk gives them (sizes included: paddings and borders are the
    // style sheet's).
    qApp->setStyleSheet(Theme::styleSheet());
    window = new QWidget;
    window->resize(width, height);
    window->show();
}

void ScriptedScreenTest::stopScreens()
{
    delete window;
    window = nullptr;
    stopService();
    ControllerRegistry::clear();
    qApp->setStyleSheet(QString());
}
