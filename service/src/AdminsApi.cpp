/*
 * Serves the gym's admin accounts through four routes: a listing, adding, deleting, and changing
 * the super-admin's own credentials. Each handler receives the request and the gym id from the
 * router, and every query is filtered by gym_id, so one gym never sees or changes another's
 * admins. Passwords are stored sealed by the context's secrets. The listing opens them again, and
 * the credential change checks them with matches(). Each write runs in a Transaction on the gym,
 * is recorded against the admins table through TableWrite, and is committed only after every check
 * has passed; an early return never reaches commit().
 */
#include "AdminsApi.h"

#include "ApiError.h"
#include "ApiRequest.h"
#include "Database.h"
#include "Router.h"
#include "SecretBox.h"
#include "ServiceContext.h"
#include "Transaction.h"

#include <QJsonArray>

AdminsApi::AdminsApi(ServiceContext& context)
    : m_context(context)
{}

void AdminsApi::addRoutes(Router& router)
{
    using M = Router::Method;
    // Only the listing is registered with the table it reads, through addRead; the three changes
    // are plain GET routes added with add.
    router.addRead(QStringLiteral("getAllAdmins"), Table::Admins,
                   [this](auto& r, auto& g) { return getAllAdmins(r, g); });
    router.add(M::Get, QStringLiteral("addAdmin"), [this](auto& r, auto& g) { return addAdmin(r, g); });
    router.add(M::Get, QStringLiteral("deleteAdmin"), [this](auto& r, auto& g) { return deleteAdmin(r, g); });
    router.add(M::Get, QStringLiteral("updateSuperAdminLogin"),
               [this](auto& r, auto& g) { return updateSuperAdminLogin(r, g); });
}

// required() fetches the parameter; on top of that, an empty value fails with a 400 ApiError that
// names the parameter.
static QString nonEmpty(const ApiRequest& request, const char* name)
{
    const QString v = request.required(name);
    if (v.isEmpty())
        throw ApiError(400, QStringLiteral("Parameter %1 cannot be empty").arg(QLatin1String(name)));
    return v;
}

ApiReply AdminsApi::getAllAdmins(const ApiRequest&, const QString& gymId)
{
    QJsonArray out;
    const QJsonArray rows = m_context.db().rows(
        QStringLiteral("SELECT id, gym_id AS subscriber_id, name, type, username, password_enc FROM admins "
                       "WHERE gym_id = ? ORDER BY id"),
        {gymId});
    // Each row keeps its columns except password_enc, which take() removes so the sealed text is
    // never sent. A sealed value that cannot be opened comes back as an empty password.
    for (const auto& value : rows) {
        QJsonObject admin = value.toObject();
        // The list's "Show Password" needs the password back, so it is sealed, not hashed.
        admin.insert(
            QStringLiteral("password"),
            m_context.secrets().open(admin.take(QStringLiteral("password_enc")).toString()).value_or(QString()));
        out.append(admin);
    }
    return ApiReply::list(out);
}

ApiReply AdminsApi::addAdmin(const ApiRequest& request, const QString& gymId)
{
    const QString name = nonEmpty(request, "name");
    const QString username = nonEmpty(request, "username");
    const QString password = nonEmpty(request, "password");
    // The desk only ever creates plain admins; a "type" sent by anyone else is not trusted.
    Database& db = m_context.db();
    Transaction tx(db, gymId);
    // The duplicate check and the insert share one transaction. A username already used in this
    // gym answers 200 with a message and writes nothing.
    if (db.row(QStringLiteral("SELECT id FROM admins WHERE gym_id = ? AND username = ?"), {gymId, username}))
        return ApiReply::message(200, QStringLiteral("Admin Already found"));
    // RETURNING id gives the new row's id, which is sent back as a string in the "id" field.
    const qint64 id = tx.insert(TableWrite::adds(Table::Admins),
                                QStringLiteral("INSERT INTO admins (gym_id, name, type, username, password_enc) "
                                               "VALUES (?, ?, '0', ?, ?) RETURNING id"),
                                {gymId, name, username, m_context.secrets().seal(password)});
    tx.commit();
    return ApiReply::message(200, QStringLiteral("Admin Successfully added"),
                             {{QStringLiteral("id"), QString::number(id)}});
}

ApiReply AdminsApi::deleteAdmin(const ApiRequest& request, const QString& gymId)
{
    // This uses required() rather than nonEmpty(), so an empty username is simply looked up and
    // ends in the 404 when no admin has it.
    const QString username = request.required("username");
    Database& db = m_context.db();
    Transaction tx(db, gymId);
    const auto admin
        = db.row(QStringLiteral("SELECT id, type FROM admins WHERE gym_id = ? AND username = ?"), {gymId, username});
    if (!admin)
        return ApiReply::message(404, QStringLiteral("Admin not found"));
    // Without a super-admin nobody could manage the gym's staff any more.
    if (admin->value(QStringLiteral("type")).toString() == QLatin1String("1"))
        return ApiReply::message(403, QStringLiteral("The Super-Admin cannot be deleted"));
    tx.change(TableWrite::changes(Table::Admins), QStringLiteral("DELETE FROM admins WHERE gym_id = ? AND id = ?"),
              {gymId, admin->value(QStringLiteral("id")).toString().toLongLong()});
    tx.commit();
    return ApiReply::message(200, QStringLiteral("DATA DELTED SUCCESSFULLY"));
}

ApiReply AdminsApi::updateSuperAdminLogin(const ApiRequest& request, const QString& gymId)
{
    const QString oldUsername = request.required("oldUsername");
    const QString oldPassword = request.required("oldPassword");
    const QString newUsername = nonEmpty(request, "newUsername");
    const QString newPassword = nonEmpty(request, "newpassword");
    // The old password is a sign-in of its own: guessed attempts slow down like sign-ins do
    // (their answers are held back, never the transaction, which holds the database's writer).
    const QString address = request.remoteAddress();
    SignInGuard& guard = m_context.signIns();
    // admit() is called before the Transaction is opened, so whatever it does for this address
    // happens outside the transaction.
    guard.admit(address, gymId);
    Database& db = m_context.db();
    Transaction tx(db, gymId);
    const auto admin = db.row(QStringLiteral("SELECT id, password_enc FROM admins WHERE gym_id = ? AND username = ? "
                                             "AND type = '1'"),
                              {gymId, oldUsername});
    // Only a row of type '1' is read. When no such row exists, matches() gets an empty sealed
    // value, so an unknown username and a wrong password take the same path, give the same answer
    // and both count as a failure.
    if (!m_context.secrets().matches(admin ? admin->value(QStringLiteral("password_enc")).toString() : QString(),
                                     oldPassword)) {
        guard.failed(address, gymId);
        return ApiReply::message(200, QStringLiteral("Incorrect Username and Password"));
    }
    guard.succeeded(address);
    const qint64 id = admin->value(QStringLiteral("id")).toString().toLongLong();
    // The "id <> ?" condition lets the super-admin keep the same username and change only the
    // password.
    if (db.row(QStringLiteral("SELECT id FROM admins WHERE gym_id = ? AND username = ? AND id <> ?"),
               {gymId, newUsername, id}))
        return ApiReply::message(200, QStringLiteral("Username already taken"));
    tx.change(TableWrite::changes(Table::Admins),
              QStringLiteral("UPDATE admins SET username = ?, password_enc = ? WHERE gym_id = ? AND id = ?"),
              {newUsername, m_context.secrets().seal(newPassword), gymId, id});
    tx.commit();
    return ApiReply::message(200, QStringLiteral("data Updated Successfully"));
}
