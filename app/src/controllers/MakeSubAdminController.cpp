/*
 * Checks the add-admin form and sends the request that creates an admin for the signed-in gym. The
 * three observable texts are copied once before the request, and those copies feed both the
 * request and the success dialog. The result is one of the class's string constants or "". A
 * ProgressWait is closed on every path before any dialog is shown. Only a success clears the form.
 */
#include "controllers/MakeSubAdminController.h"

#include "controllers/AdminFormRules.h"
#include "controllers/AnswerRules.h"
#include "core/Commons.h"
#include "core/FailureReporter.h"
#include "core/Feedback.h"
#include "core/ProgressWait.h"
#include "service/ServiceClient.h"

#include <exception>

namespace {

// Parameters are name, username, password, then the signed-in gym's id.
ServiceClient::Params addParams(const QString& name, const QString& username, const QString& password)
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("username"), username},
            {QStringLiteral("password"), password},
            {QStringLiteral("gymId"), Commons::subscriber().id}};
}

} // namespace

std::optional<Notice> MakeSubAdminController::check() const
{
    // The check reads the texts as they stand now, which can differ from what a later send copies.
    return AdminFormRules::newAdminProblem(name.value(), username.value(), password.value());
}

QCoro::Task<QString> MakeSubAdminController::pleaseMakeSubAdmin()
{
    // What is sent is what the dialog shows, whatever happens to the form meanwhile.
    const QString sentName = name.value();
    const QString sentUsername = username.value();
    const QString sentPassword = password.value();
    ServiceAnswer answer;
    ProgressWait wait;
    try {
        // The answer is assigned to a variable declared before the try, so the catch can return
        // early.
        answer = co_await ServiceClient::get(Endpoint::AddAdmin, addParams(sentName, sentUsername, sentPassword));
    } catch (const std::exception& error) {
        wait.close();
        FailureReporter::report(QStringLiteral("pleaseMakeSubAdmin"), error);
        co_return somethingWentWrong;
    }
    wait.close();
    // A non-200 status shows a fixed error without reading the message.
    if (answer.status != 200) {
        Commons::showCommonDialog(QStringLiteral("Error"), somethingWentWrong);
        co_return somethingWentWrong;
    }
    const QString message = answer.message();
    if (message == QLatin1String("Admin Successfully added")) {
        // Shows the copied texts, so clearing the form next does not blank the dialog.
        showNewAdminDialog(Commons::subscriber().gym_name, sentName, sentUsername, sentPassword);
        name.set(QString());
        username.set(QString());
        password.set(QString());
        co_return added;
    }
    // The service's message is compared with alreadyFound, and that same constant is returned.
    if (message == alreadyFound) {
        showAlreadyDialog();
        co_return alreadyFound;
    }
    // Any other 200 message gives "" with nothing shown, and the texts stay.
    co_return QString();
}

void MakeSubAdminController::showNewAdminDialog(const QString& gymName, const QString& name, const QString& username,
                                                const QString& password)
{
    Feedback::RecordDialog dialog;
    dialog.title = QStringLiteral("New Admin Created");
    dialog.rows = {{QStringLiteral("Gym"), gymName},
                   {QStringLiteral("Admin Name"), name},
                   {QStringLiteral("Username"), username},
                   {QStringLiteral("Password"), password}};
    // This dialog can be dismissed by a tap outside it.
    dialog.closesOnTapOutside = true;
    // Shown, not awaited: the form is cleared while the dialog stays up.
    Feedback::instance().showRecordDialog(std::move(dialog));
}

void MakeSubAdminController::showAlreadyDialog()
{
    Commons::showCommonDialog(QStringLiteral("Admin Already Exists"), QStringLiteral("This username already exists."));
}
