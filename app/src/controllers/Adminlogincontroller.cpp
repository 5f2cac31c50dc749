/*
 * Runs two sign-ins: the gym account's, followed by a read of the gym's fee schedule, and an
 * admin's within the stored gym account. Each copies the observable form texts, sends its sign-in
 * under a ProgressWait and checks for 429 first. AnswerRules::signInRead then judges the answer,
 * and the account is written to the local store through Dbfunctions. The stored records, not the
 * answers, decide whether the Next callback opens the following screen. The admin sign-in also
 * puts the stored gym account and fee schedule and the signed-in admin into Commons.
 */
#include "controllers/Adminlogincontroller.h"

#include "controllers/AnswerRules.h"
#include "core/Commons.h"
#include "core/FailureReporter.h"
#include "core/Feedback.h"
#include "core/ProgressWait.h"
#include "records/Admin.h"
#include "records/MonthlyFee.h"
#include "records/Subscriber.h"
#include "service/ServiceClient.h"
#include "store/Dbfunctions.h"
#include "store/DiagnosticLog.h"


using namespace Qt::Literals::StringLiterals;

namespace {

const QString errorTitle = QStringLiteral("Error");
const QString somethingWrong = QStringLiteral("Something went wrong");

// The puts are not waited for (readers see the record at once); a failed write is only printed.
void reportStoreResult(const StoreResult& result)
{
    if (!result)
        DiagnosticLog::print(QStringLiteral("Store write failed: ") + result.error);
}

// Built outside the coroutines: GCC 12 cannot keep a braced list alive across co_await.
ServiceClient::Params credentials(const QString& username, const QString& password, const QString& gymId)
{
    return {{u"username"_s, username}, {u"password"_s, password}, {u"gymId"_s, gymId}};
}

ServiceClient::Params gymOnly(const QString& gymId)
{
    return {{u"gymId"_s, gymId}};
}

// The service slows down a sign-in that is being guessed and refuses the attempts beyond
// (429): that is no wrong password, so the operator reads the service's own words and waits.
bool reportedTooManyAttempts(const ServiceAnswer& answer)
{
    // Only 429 is handled here; any other status goes on to signInRead.
    if (answer.status != 429)
        return false;
    const QString said = answer.message();
    Commons::showCommonDialog(u"Too Many Attempts"_s,
                              said.isEmpty() ? u"Too many sign-in attempts, try again in a few seconds"_s : said);
    return true;
}

} // namespace

QCoro::Task<QString> Adminlogincontroller::zentaraLoginFunc(Next openAdminLogin)
{
    // Copied before the first await, so typing during the request does not change what is sent.
    const QString gymId = m_gymId.value();
    const QString username = m_username.value();
    const QString password = m_password.value();

    // Up for the sign-in itself; the fee schedule read that follows runs without it.
    ProgressWait wait;
    try {
        const ServiceAnswer answer
            = co_await ServiceClient::get(Endpoint::ZentaraLogin, credentials(username, password, gymId));
        // Closed as soon as the answer arrives, before any dialog.
        wait.close();

        if (reportedTooManyAttempts(answer))
            co_return failed;
        const AnswerRules::SignIn signIn = AnswerRules::signInRead(answer);
        if (signIn.outcome == AnswerRules::SignInOutcome::Refused) {
            Commons::showCommonDialog(u"Wrong credentials"_s, somethingWrong);
            co_return failed;
        }
        // An answer without data returns an empty text, which is neither failed nor
        // loginSuccessfully.
        if (signIn.outcome == AnswerRules::SignInOutcome::NoData) {
            Commons::showCommonDialog(errorTitle, somethingWrong);
            co_return QString();
        }
        // Anything thrown inside the try, parsing included, lands in the catch below and returns
        // failed.
        reportStoreResult(Dbfunctions::addOrUpdateSubscriber(Subscriber::fromJson(signIn.account)));
    } catch (const std::exception& error) {
        wait.close();
        FailureReporter::report(u"zentaraLoginFunc"_s, error);
        co_return failed;
    }

    // Reached only after the gym account was stored. The copied gym id is passed on because the
    // form texts are cleared later.
    co_await getGymFeeInfo(gymId, std::move(openAdminLogin));
    co_return QString();
}

QCoro::Task<QString> Adminlogincontroller::getGymFeeInfo(QString gymId, Next openAdminLogin)
{
    try {
        const ServiceAnswer answer = co_await ServiceClient::get(Endpoint::GetGymFeeInfo, gymOnly(gymId));

        const AnswerRules::SignIn read = AnswerRules::signInRead(answer);
        if (read.outcome == AnswerRules::SignInOutcome::Refused) {
            Commons::showCommonDialog(errorTitle, somethingWrong);
            co_return failed;
        }
        if (read.outcome == AnswerRules::SignInOutcome::NoData) {
            Commons::showCommonDialog(errorTitle, somethingWrong);
            co_return QString();
        }
        reportStoreResult(Dbfunctions::addOrUpdateMonthlyFee(MonthlyFee::fromJson(read.account)));
    } catch (const std::exception& error) {
        FailureReporter::report(u"getGymFeeInfo"_s, error);
        co_return failed;
    }

    // Cleared only after the schedule write was attempted; a failed read or refusal keeps the
    // typed texts.
    m_username.set(QString());
    m_password.set(QString());
    m_gymId.set(QString());

    // The store is checked, not the answers. If either list is empty the next screen stays closed,
    // yet loginSuccessfully is still returned.
    if (!Dbfunctions::getAllSubscribers().isEmpty() && !Dbfunctions::getAllMonthlyFee().isEmpty()) {
        if (openAdminLogin)
            openAdminLogin();
    } else {
        Commons::showCommonDialog(errorTitle, u"Data not saved"_s);
    }
    co_return loginSuccessfully;
}

QCoro::Task<QString> Adminlogincontroller::adminLoginFunc(Next openMainScreen)
{
    const QString username = m_username.value();
    const QString password = m_password.value();
    ProgressWait wait;
    // The gym id comes from the first stored gym account, not from the form.
    const QList<Subscriber> subscribers = Dbfunctions::getAllSubscribers();
    if (subscribers.isEmpty()) {
        // Only reachable when the gym account vanished from under the program.
        wait.close();
        Commons::showCommonDialog(errorTitle, u"No gym account is stored"_s);
        co_return failed;
    }
    const QString gymId = subscribers.first().id;

    // Declared outside the try so the parsed admin is still there for the store write and Commons.
    Admin admin;
    try {
        const ServiceAnswer answer
            = co_await ServiceClient::get(Endpoint::AdminLogin, credentials(username, password, gymId));
        wait.close();

        if (reportedTooManyAttempts(answer))
            co_return failed;
        const AnswerRules::SignIn signIn = AnswerRules::signInRead(answer);
        if (signIn.outcome == AnswerRules::SignInOutcome::Refused) {
            Commons::showCommonDialog(u"Wrong Username OR Password"_s,
                                      u"The Username or password you entered is wrong"_s);
            co_return failed;
        }
        if (signIn.outcome == AnswerRules::SignInOutcome::NoData) {
            Commons::showCommonDialog(errorTitle, somethingWrong);
            co_return QString();
        }
        admin = Admin::fromJson(signIn.account);
    } catch (const std::exception& error) {
        wait.close();
        FailureReporter::report(u"adminLoginFunc"_s, error);
        co_return failed;
    }

    // Written only after a successful parse; a failed write is printed and the sign-in goes on.
    reportStoreResult(Dbfunctions::addOrUpdateAdmins(admin));

    Commons::setSubscriber(Dbfunctions::getAllSubscribers().first());
    Commons::setAdmin(admin);
    // A gym account whose fee schedule read failed has none: the fee screens ask for it then.
    const QList<MonthlyFee> fees = Dbfunctions::getAllMonthlyFee();
    if (!fees.isEmpty())
        Commons::setMonthlyFee(fees.first());

    m_username.set(QString());
    m_password.set(QString());

    // As with the gym sign-in, the stored admins decide whether the main screen opens.
    if (!Dbfunctions::getAllAdmins().isEmpty()) {
        if (openMainScreen)
            openMainScreen();
    } else {
        Commons::showCommonDialog(errorTitle, u"Data not saved"_s);
    }
    co_return loginSuccessfully;
}
