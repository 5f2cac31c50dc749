/*
 * Answers gym sign-in, the fee schedule read and admin sign-in. Both sign-ins pass
 * SignInGuard::admit first, which may hold the answer back or refuse with 429. Afterwards they
 * report failed or succeeded so the counts move. Each one does the same password work whether or
 * not the account exists. Before the row is returned, the stored hash or sealed password is
 * removed from it.
 */
#include "SignInApi.h"

#include "ApiError.h"
#include "ApiRequest.h"
#include "Database.h"
#include "PasswordHasher.h"
#include "Router.h"
#include "SecretBox.h"
#include "ServiceContext.h"

#include <QJsonArray>

SignInApi::SignInApi(ServiceContext& context)
    : m_context(context)
{}

void SignInApi::addRoutes(Router& router)
{
    using M = Router::Method;
    // The fee read names Table::Gyms as the table it reads, so its kept answer follows that
    // table's version. Admin sign-in is a plain GET.
    router.addSignIn(QStringLiteral("zentaraLogin"), [this](auto& r, auto& g) { return zentaraLogin(r, g); });
    router.addRead(QStringLiteral("getGymFeeInfo"), Table::Gyms,
                   [this](auto& r, auto& g) { return getGymFeeInfo(r, g); });
    router.add(M::Get, QStringLiteral("adminLogin"), [this](auto& r, auto& g) { return adminLogin(r, g); });
}

ApiReply SignInApi::zentaraLogin(const ApiRequest& request, const QString& gymId)
{
    // Without credentials there is nothing to verify: an unknown gym answers 404 as everywhere.
    if (!request.value("username") || !request.value("password"))
        m_context.requireGym(gymId);
    const QString username = request.required("username");
    const QString password = request.required("password");
    const QString address = request.remoteAddress();
    SignInGuard& guard = m_context.signIns();
    // admit runs before the account lookup, so an attempt on a gym id that does not exist is still
    // counted under that id and can be held back or refused.
    guard.admit(address, gymId);
    auto gym = m_context.db().row(
        QStringLiteral("SELECT gym_id AS id, gym_name, owner_name, owner_phone, owner_cnic, store_name, country, "
                       "city, address, username, password_hash FROM gyms WHERE gym_id = ?"),
        {gymId});
    // One password verification whatever is wrong, so the time taken tells nothing.
    const bool passwordMatches = gym
        ? PasswordHasher::verify(gym->value(QStringLiteral("password_hash")).toString(), password)
        : PasswordHasher::verifyAgainstNothing(password);
    // A missing gym counts as a failure for both the address and the gym id before the 404.
    // Probing for gym ids is therefore slowed in the same way as guessing passwords.
    if (!gym) {
        guard.failed(address, gymId);
        throw ApiError(404, QStringLiteral("Gym not found"));
    }
    // The username is compared as plain text; only the password goes through the hasher. For
    // example, the right password with a wrong username still fails and is counted.
    if (gym->value(QStringLiteral("username")).toString() != username || !passwordMatches) {
        guard.failed(address, gymId);
        return ApiReply::message(401, QStringLiteral("Wrong credentials"));
    }
    // Only the address's count is cleared. The gym's count stays until it is forgotten, so a gym
    // being guessed stays slowed after one client signs in.
    guard.succeeded(address);
    // The hash is removed before the row goes out, leaving the id, names, contact and location
    // fields.
    gym->remove(QStringLiteral("password_hash"));
    return ApiReply::message(200, QStringLiteral("Login Successfully"), {{QStringLiteral("data"), QJsonArray{*gym}}});
}

ApiReply SignInApi::getGymFeeInfo(const ApiRequest&, const QString& gymId)
{
    const auto fee = m_context.db().row(
        QStringLiteral("SELECT gym_id AS id, standard_fee AS standard_monthly_fee, premium_fee AS premium_monthly_fee, "
                       "admission_fee FROM gyms WHERE gym_id = ? AND standard_fee IS NOT NULL"),
        {gymId});
    // The IS NOT NULL condition makes a gym with no standard fee answer the same 404 as an unknown
    // gym id.
    if (!fee)
        return ApiReply::message(404, QStringLiteral("Fee schedule not set"));
    return ApiReply::message(200, QStringLiteral("DATA FETCHED SUCCESSFULLY"),
                             {{QStringLiteral("data"), QJsonArray{*fee}}});
}

ApiReply SignInApi::adminLogin(const ApiRequest& request, const QString& gymId)
{
    const QString username = request.required("username");
    const QString password = request.required("password");
    const QString address = request.remoteAddress();
    SignInGuard& guard = m_context.signIns();
    guard.admit(address, gymId);
    auto admin = m_context.db().row(
        QStringLiteral("SELECT id, gym_id AS subscriber_id, name, type, username, password_enc FROM admins "
                       "WHERE gym_id = ? AND username = ?"),
        {gymId, username});
    // An absent admin passes an empty sealed text, which matches() refuses after the same work as
    // a wrong password. The response time therefore does not tell whether the username exists.
    // admin is dereferenced only past this check, where a match means the row was found.
    if (!m_context.secrets().matches(admin ? admin->value(QStringLiteral("password_enc")).toString() : QString(),
                                     password)) {
        guard.failed(address, gymId);
        return ApiReply::message(401, QStringLiteral("Wrong Username OR Password"));
    }
    guard.succeeded(address);
    // The sealed password is removed, so the reply carries only the id, gym id, name, type and
    // username.
    admin->remove(QStringLiteral("password_enc"));
    return ApiReply::message(200, QStringLiteral("Login Successfully"), {{QStringLiteral("data"), QJsonArray{*admin}}});
}
