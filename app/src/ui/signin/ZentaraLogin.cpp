/*
 * The gym sign-in screen: it builds ID, username and password inputs on the shared sign-in layout,
 * each bound to a value held by the controller. The controller is obtained from the registry by
 * the same call the admin sign-in screen makes. On Login the three values are checked in form
 * order and only the first empty one is reported in an error snackbar. When all three are filled,
 * the controller's gym sign-in is started with a callback that navigates to the admin sign-in.
 */
#include "ui/signin/ZentaraLogin.h"

#include "controllers/Adminlogincontroller.h"
#include "core/Commons.h"
#include "core/ControllerRegistry.h"
#include "core/Feedback.h"
#include "ui/shell/Navigator.h"

ZentaraLogin::ZentaraLogin(QWidget* parent)
    : SignInPage(QStringLiteral("Zentara Login"), QStringLiteral("Please enter your details to use this application"),
                 parent)
    , m_controller(ControllerRegistry::findOrPut<Adminlogincontroller>())
{
    setObjectName(QStringLiteral("ZentaraLogin"));
    // Added first, so the ID input heads the tab order and takes the focus when the screen opens.
    addInput(QStringLiteral("ID"), QStringLiteral("Enter your ID"), m_controller->gymIdController(),
             QStringLiteral("idInput"));
    addInput(QStringLiteral("Username"), QStringLiteral("Enter your username"), m_controller->usernameController(),
             QStringLiteral("usernameInput"));
    addPasswordInput(m_controller->passwordController());
    // Called after the last input so that Login and the keyboard order cover all three inputs.
    finishForm();
}

void ZentaraLogin::login()
{
    using Style = Feedback::SnackbarStyle;
    Feedback& feedback = Feedback::instance();
    // Nothing is trimmed: a single space is a value.
    if (m_controller->gymIdController().value().isEmpty()) {
        feedback.showSnackbar(QStringLiteral("ID"), QStringLiteral("ID cannot be empty!"), Style::Error);
        return;
    }
    // Reached only when the ID is filled, so one click shows at most one snackbar.
    if (m_controller->usernameController().value().isEmpty()) {
        feedback.showSnackbar(QStringLiteral("Username"), QStringLiteral("Username cannot be empty!"), Style::Error);
        return;
    }
    if (m_controller->passwordController().value().isEmpty()) {
        feedback.showSnackbar(QStringLiteral("Password"), QStringLiteral("Password cannot be empty!"), Style::Error);
        return;
    }
    // Not waited for: the operation reports its own outcome and failures.
    m_controller->zentaraLoginFunc([] { Navigator::instance().go(Navigator::Destination::AdminSignIn); });
}
