#pragma once

#include <memory>

class WidgetFeedback;

// The application root: installs the widget feedback, opens the window with the splash screen.
class MyApp
{
public:
    MyApp();
    ~MyApp();

    void show();

private:
    std::unique_ptr<WidgetFeedback> m_feedback;
};
