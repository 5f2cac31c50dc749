/*
 * Handles a gym's expenses over three routes. Adding and deleting each run a single statement
 * through Transaction's one-statement helpers, which also record which table is written. Listing
 * reads the rows of one month number and year, ordered by id. Every statement is bound by gym id,
 * so one gym never sees or changes another's rows.
 */
#include "ExpensesApi.h"

#include "ApiError.h"
#include "ApiRequest.h"
#include "Database.h"
#include "Router.h"
#include "ServiceContext.h"
#include "Transaction.h"
#include "WireDate.h"

ExpensesApi::ExpensesApi(ServiceContext& context)
    : m_context(context)
{}

void ExpensesApi::addRoutes(Router& router)
{
    using M = Router::Method;
    // Route names are kept spelled as the clients send them, "Expence" included.
    router.add(M::Get, QStringLiteral("addExpence"), [this](auto& r, auto& g) { return addExpence(r, g); });
    router.addList(QStringLiteral("getExpences"), Table::Expenses,
                   [this](auto& r, auto& g) { return getExpences(r, g); });
    router.add(M::Get, QStringLiteral("deleteExpence"), [this](auto& r, auto& g) { return deleteExpence(r, g); });
}

ApiReply ExpensesApi::addExpence(const ApiRequest& request, const QString& gymId)
{
    const QString name = request.required("name");
    // required covers a missing parameter; this rejects one sent empty.
    if (name.isEmpty())
        throw ApiError(400, QStringLiteral("Parameter name cannot be empty"));
    const QString amount = request.digits("amount");
    const QString month = request.month("month");
    const QString year = request.year("year");
    const QString date = request.date("date");
    // month_no is derived from the month name so getExpences can filter by number whatever month
    // text was sent. The returned id is sent back to the client.
    const qint64 id = Transaction::insertAlone(
        m_context.db(), gymId, TableWrite::adds(Table::Expenses),
        QStringLiteral("INSERT INTO expenses (gym_id, name, amount, date, month, month_no, year) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING id"),
        {gymId, name, amount, date, month, WireDate::monthNumber(month), year});
    return ApiReply::message(200, QStringLiteral("Expence Successfully added"),
                             {{QStringLiteral("id"), QString::number(id)}});
}

ApiReply ExpensesApi::getExpences(const ApiRequest& request, const QString& gymId)
{
    // Filters on month_no, so the stored month text does not have to match the spelling of the
    // request.
    const int monthNo = WireDate::monthNumber(request.month("month"));
    return ApiReply::list(
        m_context.listRows(QStringLiteral("SELECT id, name, amount, date, month, year FROM expenses "
                                          "WHERE gym_id = ? AND month_no = ? AND year = ? ORDER BY id"),
                           {gymId, monthNo, request.year("year")}));
}

ApiReply ExpensesApi::deleteExpence(const ApiRequest& request, const QString& gymId)
{
    // gym_id in the WHERE clause means an id belonging to another gym changes nothing and is
    // answered with 404.
    const int changed = Transaction::changeAlone(m_context.db(), gymId, TableWrite::changes(Table::Expenses),
                                                 QStringLiteral("DELETE FROM expenses WHERE gym_id = ? AND id = ?"),
                                                 {gymId, request.number("id")});
    // Zero rows changed means no such expense for this gym.
    if (changed == 0)
        return ApiReply::message(404, QStringLiteral("Expence not found"));
    return ApiReply::message(200, QStringLiteral("DATA DELTED SUCCESSFULLY"));
}
