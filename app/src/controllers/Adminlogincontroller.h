#pragma once

#include "core/Observable.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

// The sign-in requests of both sign-in screens. One instance lives in the ControllerRegistry; both
// screens show its user name and password, so what one screen clears the other shows cleared.
class Adminlogincontroller
{
public:
    // What a screen does once the sign-in has been stored (it opens the next screen). Passed in
    // by the screen because controllers know no widgets.
    using Next = std::function<void()>;

    static inline const QString failed = QStringLiteral("failed");
    static inline const QString loginSuccessfully = QStringLiteral("Login Successfully");

    Observable<QString>& gymIdController() { return m_gymId; }
    Observable<QString>& usernameController() { return m_username; }
    Observable<QString>& passwordController() { return m_password; }

    // Gym account sign-in with the three texts as typed. Holds the progress
    // indicator until the answer arrives. "failed" or "".
    QCoro::Task<QString> zentaraLoginFunc(Next openAdminLogin);
    // Reads and stores the gym's fee schedule, empties the inputs and calls `openAdminLogin`.
    // "failed", "" or "Login Successfully".
    QCoro::Task<QString> getGymFeeInfo(QString gymId, Next openAdminLogin);
    // Admin sign-in for the stored gym account. "failed", "" or "Login Successfully".
    QCoro::Task<QString> adminLoginFunc(Next openMainScreen);

private:
    Observable<QString> m_gymId{QString()};
    Observable<QString> m_username{QString()};
    Observable<QString> m_password{QString()};
};
