/*
 * The staff sign-in screen: it builds a username and a password input on the shared sign-in layout
 * and binds each to a value held by the controller. On Login it checks both values in form order
 * and reports only the first empty one in an error snackbar. Otherwise it starts the controller's
 * admin sign-in, passing a callback that navigates to the main screen.
 */
#include "ui/signin/AdminLoginScreen.h"

#include "controllers/Adminlogincontroller.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "core/Feedback.h"
#include "ui/shell/Navigator.h"

AdminLoginScreen::AdminLoginScreen(QWidget* parent)
    : SignInPage(QStringLiteral("Admin Login \U0001F44B"),
                 QStringLiteral("Please enter your details to sign in to your account."), parent)
    , m_controller(ControllerRegistry::findOrPut<Adminlogincontroller>())
{
    setObjectName(QStringLiteral("AdminLoginScreen"));
    // Added before finishForm, so Login sits under the inputs and the tab order and first focus
    // include them.
    addInput(QStringLiteral("Username"), QStringLiteral("Enter your username"), m_controller->usernameController(),
             QStringLiteral("usernameInput"));
    addPasswordInput(m_controller->passwordController());
    finishForm();
}

void AdminLoginScreen::login()
{
    using Style = Feedback::SnackbarStyle;
    Feedback& feedback = Feedback::instance();
    // A value made only of spaces is not empty and passes.
    if (m_controller->usernameController().value().isEmpty()) {
        feedback.showSnackbar(QStringLiteral("Username"), QStringLiteral("Username cannot be empty!"), Style::Error);
        return;
    }
    if (m_controller->passwordController().value().isEmpty()) {
        feedback.showSnackbar(QStringLiteral("Password"), QStringLiteral("Password cannot be empty!"), Style::Error);
        return;
    }
    // Not waited for: the operation reports its own outcome and failures.
    m_controller->adminLoginFunc([] { Navigator::instance().go(Navigator::Destination::MainScreen); });
}
