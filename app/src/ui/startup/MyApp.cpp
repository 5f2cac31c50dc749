/*
 * Owns the widget feedback for the whole application and installs it as the global Feedback. show
 * pushes the splash screen and then opens the window.
 */
#include "ui/startup/MyApp.h"

#include "core/Feedback.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/WidgetFeedback.h"
#include "ui/startup/SplashScreen.h"

#include <QWidget>

MyApp::MyApp()
    : m_feedback(std::make_unique<WidgetFeedback>())
{
    Feedback::install(m_feedback.get());
}

MyApp::~MyApp()
{
    // The destructor body runs before m_feedback is destroyed, so the global is cleared while the
    // object still exists.
    Feedback::install(nullptr);
}

void MyApp::show()
{
    auto& navigator = Navigator::instance();
    navigator.push([] { return new SplashScreen; });
    navigator.showWindow();
}
