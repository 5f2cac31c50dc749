/*
 * The startup page: a logo kept centred in the middle quarter of the window. On its first show it
 * starts a timer of routingDelayMs. When the timer fires, StartupRoute decides the destination,
 * and the navigator opens the gym sign-in, the admin sign-in or the main screen, sliding in from
 * the right.
 */
#include "ui/startup/SplashScreen.h"

#include "core/StartupRoute.h"
#include "ui/shell/Navigator.h"

#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTimer>

SplashScreen::SplashScreen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("splashScreen"));
    // A plain QWidget subclass paints a style-sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    auto* logo = new QSvgWidget(QStringLiteral(":/lib/assets/icons/main_icon.svg"), this);
    logo->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    m_logo = logo;
    m_logo->setObjectName(QStringLiteral("splashLogo"));
    m_logo->setAccessibleName(QStringLiteral("Zentara"));
}

void SplashScreen::resizeEvent(QResizeEvent*)
{
    // The logo is drawn into a quarter of the window's width and height, centred, scaled to fit.
    const int w = width() / 4;
    const int h = height() / 4;
    // For an 800×600 window the logo box is 200×150, placed at (300, 225).
    m_logo->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

void SplashScreen::showEvent(QShowEvent*)
{
    // Show events come again when the widget is hidden and shown, so routing is only scheduled
    // once.
    if (m_started)
        return;
    m_started = true;
    // With this widget as the timer's context, the call is dropped if the splash is destroyed
    // first.
    QTimer::singleShot(routingDelayMs, this, &SplashScreen::_loadSavedValue);
}

void SplashScreen::_loadSavedValue()
{
    auto& navigator = Navigator::instance();
    // Each destination uses the same slide-from-right transition; only the target differs.
    switch (StartupRoute::decide()) {
    case StartupDestination::GymSignIn:
        navigator.go(Navigator::Destination::ZentaraSignIn, Navigator::Transition::SlideFromRight);
        break;
    case StartupDestination::AdminSignIn:
        navigator.go(Navigator::Destination::AdminSignIn, Navigator::Transition::SlideFromRight);
        break;
    case StartupDestination::MainScreen:
        navigator.go(Navigator::Destination::MainScreen, Navigator::Transition::SlideFromRight);
        break;
    }
}
