/*
 * Checks the credential form through AdminFormRules and sends the old and new credentials to the
 * service. The answer is mapped to one of four result texts. Only on success does the signed-in
 * admin follow the new user name, in memory and in the store when it is kept there, and only then
 * are the texts cleared. Values are copied before waiting, so edits made during the request change
 * neither what is sent nor what is shown.
 */
#include "controllers/UpdateSuperAdminPasswordController.h"

#include "controllers/AdminFormRules.h"
#include "controllers/AnswerRules.h"
#include "core/Commons.h"
#include "core/FailureReporter.h"
#include "core/Feedback.h"
#include "core/ProgressWait.h"
#include "service/ServiceClient.h"
#include "store/Dbfunctions.h"
#include "store/DiagnosticLog.h"

#include <algorithm>
#include <exception>

namespace {

ServiceClient::Params updateParams(const QString& oldUsername, const QString& oldPassword, const QString& newUsername,
                                   const QString& newPassword)
{
    // The gym id is the signed-in subscriber's, read when the parameters are built.
    return {{QStringLiteral("oldUsername"), oldUsername},
            {QStringLiteral("oldPassword"), oldPassword},
            {QStringLiteral("newUsername"), newUsername},
            {QStringLiteral("newpassword"), newPassword},
            {QStringLiteral("gymId"), Commons::subscriber().id}};
}

} // namespace

std::optional<Notice> UpdateSuperAdminPasswordController::check() const
{
    return AdminFormRules::credentialsProblem(previousUsername.value(), previousPassword.value(), newUsername.value(),
                                              newPassword.value());
}

QCoro::Task<QString> UpdateSuperAdminPasswordController::updateData()
{
    // The old user name is copied too, because followSignedInAdmin compares against it after the
    // await.
    const QString oldUsername = previousUsername.value();
    const QString username = newUsername.value();
    const QString password = newPassword.value();
    ServiceAnswer answer;
    ProgressWait wait;
    try {
        answer = co_await ServiceClient::get(Endpoint::UpdateSuperAdminLogin,
                                             updateParams(oldUsername, previousPassword.value(), username, password));
    } catch (const std::exception& cause) {
        // The progress indicator is closed on each path before any dialog or snackbar appears.
        wait.close();
        FailureReporter::report(QStringLiteral("updateData"), cause);
        co_return failed;
    }
    wait.close();
    if (answer.status != 200) {
        Feedback::instance().showSnackbar(QStringLiteral("Failed"), QStringLiteral("Oops!, Something went wrong"),
                                          Feedback::SnackbarStyle::Default);
        co_return failed;
    }
    const QString message = answer.message();
    // Exact message match; returning "" leaves the four texts as typed so the operator can correct
    // them.
    if (message == QLatin1String("Incorrect Username and Password")) {
        showWrongUsernameDialog();
        co_return QString();
    }
    if (message == QLatin1String("data Updated Successfully")) {
        // Runs before the texts are cleared and uses the copies, not the cleared fields.
        followSignedInAdmin(oldUsername, username, password);
        showPaswordDialog(username, password);
        for (Observable<QString>* text : {&previousUsername, &previousPassword, &newUsername, &newPassword})
            text->set(QString());
        co_return dataUpdated;
    }
    // A 200 with any other message gives an error snackbar with no text.
    Feedback::instance().showSnackbar(QStringLiteral("Error"), QString(), Feedback::SnackbarStyle::Error);
    co_return error;
}

void UpdateSuperAdminPasswordController::followSignedInAdmin(const QString& previous, const QString& username,
                                                             const QString& password)
{
    // Changing the credentials of a super-admin other than the signed-in one, matched by user
    // name, leaves the signed-in record alone.
    if (!Commons::hasAdmin() || !Commons::isSuperAdmin() || Commons::admin().username != previous)
        return;
    Admin admin = Commons::admin();
    admin.username = username;
    // Only a record read from the sign-in answer holds a password in memory; keep it true.
    if (admin.password)
        admin.password = password;
    Commons::setAdmin(admin);
    // The store is updated only when it already holds this admin's id; an admin not kept there is
    // never added here.
    const QList<Admin> stored = Dbfunctions::getAllAdmins();
    const bool isStored = std::any_of(stored.begin(), stored.end(), [&](const Admin& a) { return a.id == admin.id; });
    if (!isStored)
        return;
    const StoreResult result = Dbfunctions::addOrUpdateAdmins(admin);
    // A failed store write is only logged; the record in memory already carries the new user name.
    if (!result)
        DiagnosticLog::print(QStringLiteral("Signed-in admin not updated: ") + result.error);
}

void UpdateSuperAdminPasswordController::showPaswordDialog(const QString& username, const QString& password)
{
    Feedback::RecordDialog dialog;
    dialog.title = QStringLiteral("Username Password has been updated");
    dialog.rows = {{QStringLiteral("Username"), username}, {QStringLiteral("Password"), password}};
    dialog.width = 550;
    // Not awaited: the call returns without waiting for the dialog to close.
    Feedback::instance().showRecordDialog(std::move(dialog));
}

void UpdateSuperAdminPasswordController::showWrongUsernameDialog()
{
    Commons::showCommonDialog(QStringLiteral("Wrong Username Password"),
                              QStringLiteral("Please enter correct old Username and Password to update"));
}
