#include "SignInApi.h"

#include "ApiRequest.h"
#include "Database.h"
#include "PasswordHasher.h"
#include "Router.h"
#include "SecretBox.h"
#include "ServiceContext.h"

#include <QJsonArray>

SignInApi::SignInApi(ServiceContext &context) : m_context(context) {}

void SignInApi::addRoutes(Router &router)
{
    using M = Router::Method;
    router.add(M::Get, QStringLiteral("zentaraLogin"), [this](auto &r, auto &g) { return zentaraLogin(r, g); });
    router.addRead(QStringLiteral("getGymFeeInfo"), [this](auto &r, auto &g) { return getGymFeeInfo(r, g); });
    router.add(M::Get, QStringLiteral("adminLogin"), [this](auto &r, auto &g) { return adminLogin(r, g); });
}

ApiReply SignInApi::zentaraLogin(const ApiRequest &request, const QString &gymId)
{
    const QString username = request.required("username");
    const QString password = request.required("password");
    auto gym = m_context.db().row(
        QStringLiteral("SELECT gym_id AS id, gym_name, owner_name, owner_phone, owner_cnic, store_name, country, "
                       "city, address, username, password_hash FROM gyms WHERE gym_id = ?"),
        {gymId});
    if (!gym || gym->value(QStringLiteral("username")).toString() != username
        || !PasswordHasher::verify(gym->value(QStringLiteral("password_hash")).toString(), password))
        return ApiReply::message(401, QStringLiteral("Wrong credentials"));
    gym->remove(QStringLiteral("password_hash"));
    return ApiReply::message(200, QStringLiteral("Login Successfully"),
                             {{QStringLiteral("data"), QJsonArray{*gym}}});
}

ApiReply SignInApi::getGymFeeInfo(const ApiRequest &, const QString &gymId)
{
    const auto fee = m_context.db().row(
        QStringLiteral("SELECT gym_id AS id, standard_fee AS standard_monthly_fee, premium_fee AS premium_monthly_fee, "
                       "admission_fee FROM gyms WHERE gym_id = ? AND standard_fee IS NOT NULL"),
        {gymId});
    if (!fee)
        return ApiReply::message(404, QStringLiteral("Fee schedule not set"));
    return ApiReply::message(200, QStringLiteral("DATA FETCHED SUCCESSFULLY"),
                             {{QStringLiteral("data"), QJsonArray{*fee}}});
}

ApiReply SignInApi::adminLogin(const ApiRequest &request, const QString &gymId)
{
    const QString username = request.required("username");
    const QString password = request.required("password");
    auto admin = m_context.db().row(
        QStringLiteral("SELECT id, gym_id AS subscriber_id, name, type, username, password_enc FROM admins "
                       "WHERE gym_id = ? AND username = ?"),
        {gymId, username});
    if (!admin || !m_context.secrets().matches(admin->value(QStringLiteral("password_enc")).toString(), password))
        return ApiReply::message(401, QStringLiteral("Wrong Username OR Password"));
    admin->remove(QStringLiteral("password_enc"));
    return ApiReply::message(200, QStringLiteral("Login Successfully"),
                             {{QStringLiteral("data"), QJsonArray{*admin}}});
}
