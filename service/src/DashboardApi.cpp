/*
 * Serves the dashboard figures and the gym's notifications. addRoutes registers four handlers with
 * the Router, the reads and the list naming the tables they depend on. Each handler gets the gym
 * id and touches only that gym's rows. The dashboard combines a member count kept through keptRows
 * with one statement over attendance, admins and gyms, and clearAllNotifications deletes through
 * Transaction::changeAlone, declaring a write to notifications.
 */
#include "DashboardApi.h"

#include "ApiRequest.h"
#include "Database.h"
#include "Router.h"
#include "ServiceContext.h"
#include "Transaction.h"
#include "WireDate.h"

DashboardApi::DashboardApi(ServiceContext& context)
    : m_context(context)
{}

void DashboardApi::addRoutes(Router& router)
{
    using M = Router::Method;
    router.addRead(QStringLiteral("dashboardApi"), Table::Members | Table::Attendance | Table::Admins | Table::Gyms,
                   [this](auto& r, auto& g) { return dashboardApi(r, g); });
    router.addRead(QStringLiteral("getNotificationsCount"), Table::Notifications,
                   [this](auto& r, auto& g) { return getNotificationsCount(r, g); });
    router.addList(QStringLiteral("getNotifications"), Table::Notifications,
                   [this](auto& r, auto& g) { return getNotifications(r, g); });
    router.add(M::Get, QStringLiteral("clearAllNotifications"),
               [this](auto& r, auto& g) { return clearAllNotifications(r, g); });
}

int DashboardApi::count(const QString& sql, const QVariantList& values)
{
    const auto row = m_context.db().row(sql, values);
    // The "n" column is read as text and converted: a missing row, or text that is not a number,
    // gives 0.
    return row ? row->value(QStringLiteral("n")).toString().toInt() : 0;
}

ApiReply DashboardApi::dashboardApi(const ApiRequest& request, const QString& gymId)
{
    const QString date = request.date("date");
    // The parsed day gives the month and year for added_this_month, while the attendance match
    // uses the date text as sent.
    const QDate day = WireDate::parse(date);
    // The member counts read every member row of the gym: they are kept apart from the rest, which
    // changes with every attendance mark, so marking attendance does not count the members again.
    // On PostgreSQL each statement is a round trip: the rest is one statement.
    const auto members = m_context.keptRows().row(
        m_context.db(), gymId, Table::Members,
        QStringLiteral("SELECT COUNT(*) AS total_students, "
                       "COUNT(CASE WHEN join_month = ? AND join_year = ? THEN 1 END) AS added_this_month "
                       "FROM members WHERE gym_id = ?"),
        {day.month(), day.year(), gymId});
    auto row = m_context.db().row(
        QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM attendance WHERE gym_id = ? AND date = ?) AS total_students_present, "
            "(SELECT COUNT(*) FROM admins WHERE gym_id = ?) AS total_admins, "
            "gym_id AS id, android_link AS android_app_link, ios_link AS ios_app_link "
            "FROM gyms WHERE gym_id = ?"),
        {gymId, date, gymId, gymId});
    // The member counts are merged only when both rows exist; for an unknown gym the second row is
    // empty and nothing is merged.
    if (row && members) {
        row->insert(QStringLiteral("total_students"), members->value(QStringLiteral("total_students")));
        row->insert(QStringLiteral("added_this_month"), members->value(QStringLiteral("added_this_month")));
    }
    // With no gym row, found is empty, all four numbers are 0 and qr_Data is an empty object.
    const QJsonObject found = row.value_or(QJsonObject{});
    // Each value is converted from text with toString().toInt(); a value that is not a numeric
    // string becomes 0.
    const auto number = [&](const char* key) { return found.value(QLatin1String(key)).toString().toInt(); };
    // The dashboard reads these four as JSON numbers.
    QJsonObject body{
        {QStringLiteral("total_students"), number("total_students")},
        {QStringLiteral("total_students_present"), number("total_students_present")},
        {QStringLiteral("added_this_month"), number("added_this_month")},
        {QStringLiteral("total_admins"), number("total_admins")},
    };
    QJsonObject links;
    if (row) {
        // The id and the two app links are copied only when the gym row exists.
        for (const char* key : {"id", "android_app_link", "ios_app_link"})
            links.insert(QLatin1String(key), found.value(QLatin1String(key)));
    }
    body.insert(QStringLiteral("qr_Data"), links);
    return ApiReply::message(200, QStringLiteral("DATA FETCHED SUCCESSFULLY"), body);
}

ApiReply DashboardApi::getNotificationsCount(const ApiRequest&, const QString& gymId)
{
    return ApiReply::message(
        200, QStringLiteral("DATA FETCHED SUCCESSFULLY"),
        {{QStringLiteral("count"),
          count(QStringLiteral("SELECT COUNT(*) AS n FROM notifications WHERE gym_id = ?"), {gymId})}});
}

ApiReply DashboardApi::getNotifications(const ApiRequest&, const QString& gymId)
{
    // The notifications come in id order.
    return ApiReply::list(m_context.listRows(
        QStringLiteral("SELECT id, title, message, date_time FROM notifications WHERE gym_id = ? ORDER BY id"),
        {gymId}));
}

ApiReply DashboardApi::clearAllNotifications(const ApiRequest&, const QString& gymId)
{
    // The reply is the same whether or not any notification existed; the number of rows deleted is
    // not checked.
    Transaction::changeAlone(m_context.db(), gymId, TableWrite::changes(Table::Notifications),
                             QStringLiteral("DELETE FROM notifications WHERE gym_id = ?"), {gymId});
    return ApiReply::message(200, QStringLiteral("Notifications Cleared"));
}
