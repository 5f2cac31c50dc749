#pragma once

#include <QWidget>

// The white page with the logo shown while the program starts. Two seconds after it is first
// shown it routes, once, to the gym sign-in, the admin sign-in or the main screen.
class SplashScreen : public QWidget
{
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);

    static constexpr int routingDelayMs = 2000;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _loadSavedValue();

    QWidget* m_logo;
    bool m_started = false;
};
