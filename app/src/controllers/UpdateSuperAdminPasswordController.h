#pragma once

#include "controllers/Notice.h"
#include "core/Observable.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// The texts of the super-admin credential form and the request that replaces the super-admin's
// user name and password. One registered instance serves the whole run.
class UpdateSuperAdminPasswordController
{
public:
    static inline const QString dataUpdated = QStringLiteral("Data Updated");
    static inline const QString failed = QStringLiteral("failed");
    static inline const QString error = QStringLiteral("error");

    Observable<QString> previousUsername{QString()};
    Observable<QString> previousPassword{QString()};
    Observable<QString> newUsername{QString()};
    Observable<QString> newPassword{QString()};

    // The form's checks on the texts as they stand: the first problem, or none.
    std::optional<Notice> check() const;

    // Sends the four texts. Holds the progress indicator until the
    // answer arrives. "Data Updated" (the success dialog with the new credentials, the signed-in
    // admin's record follows them when it is the one changed, the four texts are cleared), ""
    // (wrong current credentials: their dialog; the texts stay), "failed" (status other than 200,
    // or no readable answer: "Error" with the cause) or "error" (any other message).
    QCoro::Task<QString> updateData();

    static void showPaswordDialog(const QString& username, const QString& password);
    static void showWrongUsernameDialog();

private:
    // After the service took the change: the signed-in admin, when it is the super-admin whose
    // user name was `previous`, keeps its name and id and takes the new user name, in memory and
    // in the "admins" box (which never holds a password).
    static void followSignedInAdmin(const QString& previous, const QString& username, const QString& password);
};
