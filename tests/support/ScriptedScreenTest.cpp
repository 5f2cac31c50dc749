#include "ScriptedScreenTest.h"

#include "core/ControllerRegistry.h"

#include <QWidget>

void ScriptedScreenTest::startScreens(int width, int height)
{
    startService();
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
}
