#pragma once

#include "ScriptedServiceTest.h"

class QWidget;

// The base of a Qt Test class that drives screens offscreen against a scripted service: on top of
// the fresh server and recorder of ScriptedServiceTest, each test function gets a shown top-level
// `window` to parent its screens to, under the desk's application style sheet, and leaves no
// controller behind in the ControllerRegistry.
//
//   void init() { startScreens(1280, 900); }
//   void cleanup() { stopScreens(); }
class ScriptedScreenTest : public ScriptedServiceTest
{
    Q_OBJECT

protected:
    explicit ScriptedScreenTest(QObject* parent = nullptr)
        : ScriptedServiceTest(parent)
    {}

    // startService(), then a new window of that size, shown.
    void startScreens(int width, int height);
    // The window with every screen on it, then the recorder and the server, then the registered
    // controllers.
    void stopScreens();

    QWidget* window = nullptr;
};
